/*
 * Keeps a list of checked recipes and finds the one that a crafting grid forms. Recipes enter
 * through add(), whose checks let the matching index shapes and materials without testing them
 * again. match_index() does the search, and match() turns its index into a name and an amount. The
 * remaining functions work out how many crafts the grid allows and take the used items away, over
 * the same cell numbering.
 */
#include "calc/CraftingRecipes.h"

#include <charconv>
#include <limits>

namespace stratum {

namespace {

using Cells = std::vector<std::array<int, 2>>;

// Indexed by the shape digit, each cell as column, then row. The order inside a shape decides
// which material belongs to which cell: shape 5 goes column by column but shape 6 row by row, so
// reordering a list changes its recipes. Each shape touches column 0 and row 0, so offsets from 0
// upward reach every placement.
const std::array<Cells, 9>& all_shapes() {
    static const std::array<Cells, 9> shapes = {{
        {{0, 0}},
        {{0, 0}, {0, 1}},
        {{0, 0}, {1, 0}},
        {{0, 0}, {0, 1}, {0, 2}},
        {{0, 0}, {1, 0}, {2, 0}},
        // Column by column: top-left, bottom-left, top-right, bottom-right.
        {{0, 0}, {0, 1}, {1, 0}, {1, 1}},
        {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}},
        {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}},
        {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}},
    }};
    return shapes;
}

bool is_empty(const std::string& name) { return name == "AIR" || name.empty(); }

}  // namespace

const std::vector<std::array<int, 2>>& CraftingRecipes::shape_cells(int shape) {
    static const Cells none;
    // An unknown shape gets an empty list, static like the table, so the returned reference stays
    // valid.
    if (shape < 0 || shape > 8) return none;
    return all_shapes()[static_cast<std::size_t>(shape)];
}

bool CraftingRecipes::shape_fits_grid(int shape, int grid_size) {
    if (grid_size == 3) return shape >= 0 && shape <= 8;
    // The other shapes are three cells long in some direction.
    if (grid_size == 2) return shape == 0 || shape == 1 || shape == 2 || shape == 5;
    return false;
}

const std::vector<int>& CraftingRecipes::grid_cells(int grid_size) {
    // The row stride stays 3 in the small grid: its bottom-right cell is 1 * 3 + 1 = 4, and cells
    // 2 and 5 are left out.
    static const std::vector<int> small = {0, 1, 3, 4};
    static const std::vector<int> large = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    static const std::vector<int> none;
    return grid_size == 2 ? small : grid_size == 3 ? large : none;
}

bool CraftingRecipes::add(const std::string& result, const std::string& shape_and_yield,
                          std::vector<std::string> materials) {
    const std::size_t dash = shape_and_yield.find('-');
    // A dash at index 1 also proves that the text has two characters or more, so reading the digit
    // and starting the yield at offset 2 stay in bounds. "5-4" is shape 5 with yield 4 and needs
    // four materials.
    if (dash != 1 || result.empty()) return false;
    const char digit = shape_and_yield[0];
    if (digit < '0' || digit > '8') return false;
    const int shape = digit - '0';
    std::int64_t yield = 0;
    const char* first = shape_and_yield.data() + 2;
    const char* last = shape_and_yield.data() + shape_and_yield.size();
    const auto [end, ec] = std::from_chars(first, last, yield);
    // The whole rest must be the number: "0-" and an overflowing yield fail in from_chars, "0-4x"
    // stops before the end, and "0-0" is not positive.
    if (ec != std::errc() || end != last || yield <= 0) return false;
    if (materials.size() != shape_cells(shape).size()) return false;
    recipes_.push_back({result, shape, yield, std::move(materials)});
    return true;
}

int CraftingRecipes::match_index(const Grid& grid, int grid_size) const {
    if (grid_size != 2 && grid_size != 3) return -1;
    const std::vector<int>& cells = grid_cells(grid_size);
    // Which cells hold something: a placement must cover every one of them.
    unsigned filled = 0;
    // One bit per cell, so a placement can be tested against the whole grid at once.
    for (int c : cells)
        if (!is_empty(grid[static_cast<std::size_t>(c)])) filled |= 1u << c;
    for (std::size_t r = 0; r < recipes_.size(); ++r) {
        const Recipe& recipe = recipes_[r];
        if (!shape_fits_grid(recipe.shape, grid_size)) continue;
        const Cells& shape = shape_cells(recipe.shape);
        for (int y = 0; y < grid_size; ++y) {
            for (int x = 0; x < grid_size; ++x) {
                bool ok = true;
                unsigned covered = 0;
                for (std::size_t i = 0; i < shape.size() && ok; ++i) {
                    const int cx = shape[i][0] + x;
                    const int cy = shape[i][1] + y;
                    // Tested before the index is computed: in the small grid, column 2 would
                    // otherwise read a cell that it does not have.
                    if (cx >= grid_size || cy >= grid_size) {
                        ok = false;
                        break;
                    }
                    const int index = cy * 3 + cx;
                    // Shape 1 moved one column right covers cells 1 and 4, bits 2 + 16 = 18. With
                    // another item in cell 8, filled is 274 and 256 remains uncovered, so the
                    // placement fails.
                    covered |= 1u << index;
                    ok = grid[static_cast<std::size_t>(index)] == recipe.materials[i];
                }
                // Cells outside the moved shape must be empty.
                if (ok && (filled & ~covered) == 0) return static_cast<int>(r);
            }
        }
    }
    return -1;
}

CraftingRecipes::Result CraftingRecipes::match(const Grid& grid, int grid_size,
                                               const std::function<bool(const std::string&)>& is_durable,
                                               const std::function<std::int64_t(const std::string&)>& full_durability) const {
    const int index = match_index(grid, grid_size);
    if (index < 0) return {};
    const Recipe& recipe = recipes_[static_cast<std::size_t>(index)];
    Result result{recipe.result, recipe.yield};
    // Replaces the yield only when both callbacks are set. A durability of 0 or less then counts
    // as no result below.
    if (is_durable && full_durability && is_durable(recipe.result)) result.amount = full_durability(recipe.result);
    if (result.amount <= 0) return {};
    return result;
}

std::int64_t CraftingRecipes::max_craft_amount(const Grid& grid, const Amounts& amounts, int grid_size) {
    std::int64_t least = std::numeric_limits<std::int64_t>::max();
    bool any = false;
    for (int c : grid_cells(grid_size)) {
        const auto i = static_cast<std::size_t>(c);
        // Cells without an item or a positive amount do not limit the count: 5 and 3 beside empty
        // cells give 3.
        if (is_empty(grid[i]) || amounts[i] <= 0) continue;
        any = true;
        if (amounts[i] < least) least = amounts[i];
    }
    return any ? least : 0;
}

void CraftingRecipes::consume(Grid& grid, Amounts& amounts, int grid_size, std::int64_t crafts) {
    for (int c : grid_cells(grid_size)) {
        const auto i = static_cast<std::size_t>(c);
        // Empty cells are reduced too and may go below zero, but the reset below brings them back
        // to 0. With amounts 5 and 3, three crafts leave 2 and an emptied cell; asking for more
        // than a cell holds also ends at 0.
        amounts[i] -= crafts;
        if (amounts[i] <= 0 || is_empty(grid[i])) {
            grid[i] = "AIR";
            amounts[i] = 0;
        }
    }
}

}  // namespace stratum
