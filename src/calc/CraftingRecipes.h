#pragma once
// The crafting recipes and the matching of a crafting grid against them.
//
// A recipe is a shape digit, a yield and one material per cell of the shape.
// Grid cells are numbered row * 3 + column in both grids; the 2 x 2 grid uses
// 0, 1, 3 and 4. A recipe matches when its shape, moved to some offset, lies
// inside the grid, each covered cell holds exactly its material, and every
// other cell is empty ("AIR"). Offsets are tried row by row (y outer, x
// inner), and the first recipe that matches anywhere, in the order the
// recipes were added, decides. There are no mirrored forms.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace stratum {

class CraftingRecipes {
public:
    using Grid = std::array<std::string, 9>;
    using Amounts = std::array<std::int64_t, 9>;

    struct Recipe {
        std::string result;
        int shape = 0;
        std::int64_t yield = 0;
        std::vector<std::string> materials;
    };
    struct Result {
        std::string name = "AIR";
        std::int64_t amount = 0;
        friend bool operator==(const Result&, const Result&) = default;
    };

    // Adds a recipe from its "<shape>-<yield>" text; returns false (and keeps
    // nothing) for an unknown shape, a yield that is not a positive number or
    // a material count that does not fit the shape.
    bool add(const std::string& result, const std::string& shape_and_yield, std::vector<std::string> materials);
    const std::vector<Recipe>& recipes() const { return recipes_; }

    // The shapes a grid of that size considers: "0", "1", "2", "5" for 2,
    // all nine for 3.
    static bool shape_fits_grid(int shape, int grid_size);
    // (column, row) of each cell of a shape, in the order its materials are listed.
    static const std::vector<std::array<int, 2>>& shape_cells(int shape);

    // The first match; a durable result shows its full durability
    // (`full_durability` gives it) instead of the recipe's yield.
    Result match(const Grid& grid, int grid_size,
                 const std::function<bool(const std::string&)>& is_durable = {},
                 const std::function<std::int64_t(const std::string&)>& full_durability = {}) const;
    // The index of the first matching recipe, -1 without one.
    int match_index(const Grid& grid, int grid_size) const;

    // The smallest amount among the grid's non-empty cells (of the cells the
    // grid has), 0 when all are empty or the size is neither 2 nor 3.
    static std::int64_t max_craft_amount(const Grid& grid, const Amounts& amounts, int grid_size);
    // Every cell of the grid loses `crafts`; a cell at 0 or below is emptied.
    static void consume(Grid& grid, Amounts& amounts, int grid_size, std::int64_t crafts);
    // The cells a grid of that size has, in row order.
    static const std::vector<int>& grid_cells(int grid_size);

private:
    std::vector<Recipe> recipes_;
};

}  // namespace stratum
