// Matching a crafting grid against the packaged recipe file. A full 3 x 3
// grid of one material matches nothing, so every recipe is tried at every
// offset: the slowest grid a click can ask for.
#include <benchmark/benchmark.h>

#include <optional>

#include "calc/CraftingRecipes.h"
#include "platform/io/Files.h"
#include "platform/io/Value.h"
#include "world/RecipeBook.h"

namespace {

stratum::CraftingRecipes packaged_recipes() {
    // The staged asset tree beside the program.
    const std::optional<stratum::Value> file = stratum::read_json_file(stratum::asset_path("Data/recipe.json"));
    if (!file || !file->contains("crafting_recipe_dict")) return {};
    return stratum::RecipeBook::read((*file)["crafting_recipe_dict"]);
}

void BM_MatchFullTableGrid(benchmark::State& state) {
    const stratum::CraftingRecipes book = packaged_recipes();
    if (book.recipes().empty()) state.SkipWithError("no recipe file in the staged assets");
    stratum::CraftingRecipes::Grid grid;
    grid.fill("PLANKS_OAK");
    for (auto _ : state) benchmark::DoNotOptimize(book.match(grid, 3));
    state.counters["recipes"] = static_cast<double>(book.recipes().size());
}
BENCHMARK(BM_MatchFullTableGrid);

void BM_MatchPickaxe(benchmark::State& state) {
    const stratum::CraftingRecipes book = packaged_recipes();
    stratum::CraftingRecipes::Grid grid;
    grid.fill("AIR");
    grid[0] = grid[1] = grid[2] = "PLANKS_OAK";
    grid[4] = grid[7] = "STICK";
    for (auto _ : state) benchmark::DoNotOptimize(book.match(grid, 3));
}
BENCHMARK(BM_MatchPickaxe);

}  // namespace
