// Listing 200 worlds as the world list does when it opens: the folder
// listing, each level.dat opened with the pass phrase, the two labels read
// and the icon's bytes taken, then (second benchmark) each icon decoded as
// the screen does before it makes its picture. Target: under 150 ms for the
// whole list with its icons.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "menus/WorldCatalog.h"
#include "platform/image/Png.h"
#include "platform/io/ConfigFile.h"
#include "platform/io/Files.h"
#include "world/StaticLoad.h"

namespace {

constexpr int kWorlds = 200;

// 200 worlds of level.dat and icon in a fresh temporary data folder, made once.
void prepare() {
    static bool done = [] {
        const std::filesystem::path root = std::filesystem::temp_directory_path() / "stratum_bench_world_list";
        std::filesystem::remove_all(root);
        stratum::set_data_dir_override(root.string());
        stratum::StaticLoad& sl = stratum::static_load();
        sl.console = [](const std::string&) {};
        sl.load_data_tables(stratum::asset_path("Data"));
        std::string icon;
        stratum::read_file(stratum::asset_path("Textures/GUI/default_icon.png"), icon);
        for (int i = 0; i < kWorlds; ++i) {
            const std::string folder = stratum::WorldCatalog::world_folder("World " + std::to_string(i));
            stratum::make_dirs(folder + "/regions");
            stratum::ConfigFile level;
            sl.world_store().save_level_dat(level, stratum::Value::object({{"last_modified", sl.get_last_modified_string()},
                                                                           {"version", "0.2.0"},
                                                                           {"seed", std::to_string(i)}}));
            level.save_encrypted(folder + "/level.dat", sl.CONFIG_PASSWORD);
            stratum::write_file_atomic(folder + "/icon.png", icon);
        }
        return true;
    }();
    (void)done;
}

void BM_ListWorldsWithIconBytes(benchmark::State& state) {
    prepare();
    for (auto _ : state) {
        auto worlds = stratum::WorldCatalog::list_worlds(true);
        if (worlds.size() != kWorlds) state.SkipWithError("not every world was listed");
        benchmark::DoNotOptimize(worlds);
    }
}
BENCHMARK(BM_ListWorldsWithIconBytes)->Unit(benchmark::kMillisecond);

void BM_ListWorldsAndDecodeIcons(benchmark::State& state) {
    prepare();
    for (auto _ : state) {
        auto worlds = stratum::WorldCatalog::list_worlds(true);
        for (const auto& w : worlds) {
            stratum::Image icon = stratum::decode_png(w.icon_png);
            benchmark::DoNotOptimize(icon);
        }
    }
}
BENCHMARK(BM_ListWorldsAndDecodeIcons)->Unit(benchmark::kMillisecond);

}  // namespace
