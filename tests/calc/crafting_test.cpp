/*
 * Checks how crafting recipes are matched against a grid and what a click on the result cell then
 * does to the materials, the pointer and the list of crafted items. Cells are numbered row by row
 * on a grid three wide, y * 3 + x, and the small grid uses cells 0, 1, 3 and 4 of the same
 * numbering. The matching tests share one recipe book, while the click tests build small books of
 * their own and hand them to a SlotBoard.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "calc/CraftingRecipes.h"
#include "calc/SlotBoard.h"
#include "calc/SlotClickActions.h"

namespace stratum {
namespace {

using Grid = CraftingRecipes::Grid;

// cell index -> material; every other cell empty.
Grid grid_of(const std::map<int, std::string>& cells) {
    Grid g;
    // "AIR" marks an empty cell, so cells that a test does not name have to be filled with it.
    g.fill("AIR");
    for (const auto& [i, name] : cells) g[static_cast<std::size_t>(i)] = name;
    return g;
}

// A small book with one recipe of each shape, with distinct materials so a
// wrong cell order shows, plus two recipes that match the same grid.
CraftingRecipes fixture() {
    // The second argument is the shape and the amount made, as in "0-4": shape 0, four pieces. The
    // materials follow in the order in which the shape lists its cells, and "AIR" holds the place
    // of a cell that must be empty.
    CraftingRecipes r;
    EXPECT_TRUE(r.add("S0", "0-4", {"A"}));
    EXPECT_TRUE(r.add("S1", "1-2", {"B", "C"}));
    // The materials of S1 in the opposite order: B above C is S1, C left of B is S2.
    EXPECT_TRUE(r.add("S2", "2-1", {"C", "B"}));
    EXPECT_TRUE(r.add("S3", "3-1", {"D", "D", "E"}));
    EXPECT_TRUE(r.add("S4", "4-1", {"E", "D", "D"}));
    EXPECT_TRUE(r.add("S5", "5-1", {"F", "G", "H", "I"}));
    EXPECT_TRUE(r.add("S6", "6-1", {"J", "J", "AIR", "K", "J", "J"}));
    EXPECT_TRUE(r.add("S7", "7-1", {"L", "L", "L", "M", "AIR", "M"}));
    EXPECT_TRUE(r.add("S8", "8-1", {"N", "N", "N", "AIR", "O", "AIR", "AIR", "O", "AIR"}));
    // These two differ only in name and amount, 1 against 9, so a match tells which entry was
    // taken.
    EXPECT_TRUE(r.add("FIRST", "1-1", {"P", "P"}));
    EXPECT_TRUE(r.add("SECOND", "1-9", {"P", "P"}));
    EXPECT_TRUE(r.add("TOOL", "2-1", {"Q", "Q"}));
    return r;
}

TEST(CraftingRecipes, EachShapeMatchesItsCellsInTheListedOrder) {
    const CraftingRecipes r = fixture();
    struct Case {
        const char* what;
        std::map<int, std::string> cells;
        int size;
        std::string result;
        std::int64_t amount;
    };
    // For example, B in cell 1 and C in cell 4 stand one above the other in the middle column,
    // which is S1 with 2 pieces. No match is reported as "AIR" with the amount 0.
    const std::vector<Case> cases = {
        {"one cell", {{4, "A"}}, 3, "S0", 4},
        {"column of two", {{1, "B"}, {4, "C"}}, 3, "S1", 2},
        {"column reversed", {{1, "C"}, {4, "B"}}, 3, "AIR", 0},
        {"row of two", {{3, "C"}, {4, "B"}}, 2, "S2", 1},
        {"column of three", {{2, "D"}, {5, "D"}, {8, "E"}}, 3, "S3", 1},
        {"row of three", {{6, "E"}, {7, "D"}, {8, "D"}}, 3, "S4", 1},
        // Shape 5 lists top-left, bottom-left, top-right, bottom-right.
        {"square column by column", {{0, "F"}, {3, "G"}, {1, "H"}, {4, "I"}}, 2, "S5", 1},
        {"square read row by row fails", {{0, "F"}, {1, "G"}, {3, "H"}, {4, "I"}}, 2, "AIR", 0},
        {"two by three with a hole", {{0, "J"}, {1, "J"}, {4, "K"}, {6, "J"}, {7, "J"}}, 3, "S6", 1},
        {"three by two moved down", {{3, "L"}, {4, "L"}, {5, "L"}, {6, "M"}, {8, "M"}}, 3, "S7", 1},
        {"full three by three", {{0, "N"}, {1, "N"}, {2, "N"}, {4, "O"}, {7, "O"}}, 3, "S8", 1},
        {"a hole of the shape holding something", {{0, "N"}, {1, "N"}, {2, "N"}, {3, "A"}, {4, "O"}, {7, "O"}}, 3,
         "AIR", 0},
        {"an extra cell outside the shape", {{1, "B"}, {4, "C"}, {8, "A"}}, 3, "AIR", 0},
        {"empty grid", {}, 3, "AIR", 0},
    };
    for (const Case& c : cases) {
        const CraftingRecipes::Result got = r.match(grid_of(c.cells), c.size);
        EXPECT_EQ(got.name, c.result) << c.what;
        EXPECT_EQ(got.amount, c.amount) << c.what;
    }
}

TEST(CraftingRecipes, ARowOfTwoMatchesAtEverySixPositionsOfTheTable) {
    const CraftingRecipes r = fixture();
    int found = 0;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x) {
            // A row of two can start in column 0 or 1 of three rows, hence six places. The extra
            // cell used below, (at + 2) % 9, is never part of the pair: for at = 7 it wraps to
            // cell 0, and for the other starts it stays at 8 or less.
            const int at = y * 3 + x;
            EXPECT_EQ(r.match(grid_of({{at, "C"}, {at + 1, "B"}}), 3).name, "S2") << x << "," << y;
            found += r.match(grid_of({{at, "C"}, {at + 1, "B"}}), 3).name == "S2";
            // Any third cell holding something breaks it.
            EXPECT_EQ(r.match(grid_of({{at, "C"}, {at + 1, "B"}, {(at + 2) % 9, "A"}}), 3).name, "AIR");
        }
    // Cells 2 and 3 have neighbouring numbers but lie in different rows, so a match that only
    // added 1 to the cell number would be wrong here.
    EXPECT_EQ(found, 6);
    // Split over a row's end it is no row of two.
    EXPECT_EQ(r.match(grid_of({{2, "C"}, {3, "B"}}), 3).name, "AIR");
}

TEST(CraftingRecipes, TheSmallGridTakesOnlyItsFourShapesAndCells) {
    const CraftingRecipes r = fixture();
    // The first argument is the shape and the second the width of the grid. Shape 5 is two by two;
    // shapes 3 and 6 are three cells high.
    EXPECT_TRUE(CraftingRecipes::shape_fits_grid(5, 2));
    EXPECT_FALSE(CraftingRecipes::shape_fits_grid(3, 2));
    EXPECT_FALSE(CraftingRecipes::shape_fits_grid(6, 2));
    // A row of three would fit the table's top row, but the small grid skips shape 4.
    EXPECT_EQ(r.match(grid_of({{0, "E"}, {1, "D"}, {2, "D"}}), 2).name, "AIR");
    EXPECT_EQ(r.match(grid_of({{0, "E"}, {1, "D"}, {2, "D"}}), 3).name, "S4");
    // The column of two in the small grid's right column (cells 1 and 4).
    EXPECT_EQ(r.match(grid_of({{1, "B"}, {4, "C"}}), 2).name, "S1");
    // Cells 2, 5, 6, 7, 8 are no part of the small grid.
    EXPECT_EQ(r.match(grid_of({{1, "C"}, {2, "B"}}), 2).name, "AIR");
}

TEST(CraftingRecipes, TheFirstMatchInFileOrderWinsAndToolsShowFullDurability) {
    const CraftingRecipes r = fixture();
    EXPECT_EQ(r.match(grid_of({{0, "P"}, {3, "P"}}), 2), (CraftingRecipes::Result{"FIRST", 1}));
    // The two callbacks say which results are durable and what their full durability is. TOOL is
    // listed with the amount 1, but the match reports 60; without callbacks the listed amount
    // stands.
    auto durable = [](const std::string& n) { return n == "TOOL"; };
    auto full = [](const std::string&) -> std::int64_t { return 60; };
    EXPECT_EQ(r.match(grid_of({{0, "Q"}, {1, "Q"}}), 3, durable, full), (CraftingRecipes::Result{"TOOL", 60}));
}

TEST(CraftingRecipes, MalformedRecipesAreRefused) {
    CraftingRecipes r;
    // One rule is broken per line: a shape past 8, an amount of zero, no amount, text after the
    // amount, no dash, too few materials, and an amount too large for 64 bits.
    EXPECT_FALSE(r.add("X", "9-1", {"A"}));
    EXPECT_FALSE(r.add("X", "0-0", {"A"}));
    EXPECT_FALSE(r.add("X", "0-", {"A"}));
    EXPECT_FALSE(r.add("X", "0-1x", {"A"}));
    EXPECT_FALSE(r.add("X", "01", {"A"}));
    EXPECT_FALSE(r.add("X", "1-1", {"A"}));  // two cells, one material
    EXPECT_FALSE(r.add("X", "0-99999999999999999999", {"A"}));
    // A refused recipe must leave nothing behind in the book.
    EXPECT_TRUE(r.recipes().empty());
}

TEST(CraftingRecipes, MaxCraftsAndConsumingLookOnlyAtTheGridsCells) {
    Grid g = grid_of({{0, "A"}, {4, "B"}, {8, "C"}});
    CraftingRecipes::Amounts a{};
    a[0] = 5;
    a[4] = 3;
    a[8] = 1;
    // The scarcest material decides: the smallest of 5, 3 and 1.
    EXPECT_EQ(CraftingRecipes::max_craft_amount(g, a, 3), 1);
    EXPECT_EQ(CraftingRecipes::max_craft_amount(g, a, 2), 3);  // cell 8 is outside the small grid
    // A size that is neither of the two grids allows no craft.
    EXPECT_EQ(CraftingRecipes::max_craft_amount(g, a, 4), 0);
    // Takes three from each filled cell: 5 becomes 2, and 3 becomes 0, which turns the cell to
    // "AIR". Cell 8 held only 1 and stops at 0 instead of going negative.
    CraftingRecipes::consume(g, a, 3, 3);
    EXPECT_EQ(g[0], "A");
    EXPECT_EQ(a[0], 2);
    EXPECT_EQ(g[4], "AIR");
    EXPECT_EQ(a[4], 0);
    EXPECT_EQ(g[8], "AIR");
    EXPECT_EQ(a[8], 0);
}

// ---- result cells ----

SlotBoard::Rules rules() {
    SlotBoard::Rules r;
    // A PICK counts up to 60 and everything else up to 64; the pointer tests below depend on both
    // limits.
    r.max_amount = [](const std::string& n) -> std::int64_t { return n == "PICK" ? 60 : 64; };
    r.is_durable = [](const std::string& n) { return n == "PICK"; };
    return r;
}

TEST(CraftResult, ShiftCraftsTheLargestCountThatFits) {
    CraftingRecipes book;
    book.add("ROD", "1-4", {"WOOD", "WOOD"});
    SlotBoard b(rules(), &book);
    // Room for 13 rods: one free slot's 13 on a stack of 51, everything else full of stone.
    for (int n = 0; n < 36; ++n) b.write_slot(n, "STONE", 64);
    b.write_slot(20, "ROD", 51);
    // Cells 0 and 3 form a column of two. Five pieces of wood in each would allow 5 crafts, or 20
    // rods, so it is the space in the inventory that limits this click.
    b.write_craft_cell(2, 0, "WOOD", 5);
    b.write_craft_cell(2, 3, "WOOD", 5);
    ASSERT_EQ(b.inventory_grid.result_name, "ROD");
    // The number selects the grid: 2 is the inventory grid, 3 the table grid. The last field is
    // the shift key.
    SlotClickActions::craft_result(b, 2, {SlotClickActions::Button::left, true});
    // 13 / 4 leaves 3 whole crafts, so 51 + 12 = 63 and one place stays free. Each wood cell drops
    // from 5 to 2.
    EXPECT_EQ(b.amounts[20], 63);  // 3 crafts of 4
    EXPECT_EQ(b.inventory_grid.amounts[0], 2);
    EXPECT_EQ(b.inventory_grid.amounts[3], 2);
    EXPECT_EQ(b.inventory_grid.result_name, "ROD");  // recomputed from what is left
    EXPECT_TRUE(b.pointer_empty());
    // Three crafts in one click add a single entry.
    EXPECT_EQ(b.crafted, std::vector<std::string>{"ROD"});
}

TEST(CraftResult, PlainClicksTakeOneCraftOnlyWhenThePointerAllows) {
    CraftingRecipes book;
    book.add("CRAFTING_TABLE", "5-1", {"PLANK", "PLANK", "PLANK", "PLANK"});
    book.add("PICK", "0-1", {"STICKS"});
    SlotBoard b(rules(), &book);
    // One plank in each cell is enough for exactly one craft, so the result is gone after it.
    for (int c : {0, 1, 3, 4}) b.write_craft_cell(2, c, "PLANK", 1);
    b.set_pointer("DIRT", 3);
    SlotClickActions::craft_result(b, 2, {SlotClickActions::Button::left, false});
    EXPECT_EQ(b.pointer_name, "DIRT");  // a different item on the pointer: nothing
    EXPECT_EQ(b.inventory_grid.amounts[0], 1);
    b.set_pointer("AIR", 0);
    SlotClickActions::craft_result(b, 2, {SlotClickActions::Button::left, false});
    EXPECT_EQ(b.pointer_name, "CRAFTING_TABLE");
    EXPECT_EQ(b.inventory_grid.result_name, "AIR");
    // Awarded although the materials are gone afterwards.
    EXPECT_EQ(b.crafted, std::vector<std::string>{"CRAFTING_TABLE"});
    EXPECT_EQ(SlotClickActions::achievement_key("CRAFTING_TABLE"), "make_crafting_table");
    // The material in front of a tool's name does not show in the key, and an item without an
    // achievement gives an empty text.
    EXPECT_EQ(SlotClickActions::achievement_key("STONE_PICKAXE"), "make_pickaxe");
    EXPECT_EQ(SlotClickActions::achievement_key("IRON_SWORD"), "make_sword");
    EXPECT_EQ(SlotClickActions::achievement_key("PLANKS_OAK"), "");

    // A tool shows full durability and never stacks on the pointer.
    b.write_craft_cell(3, 4, "STICKS", 2);
    // The recipe lists 1, but the rules call a PICK durable, so the result shows its full 60.
    ASSERT_EQ(b.table_grid.result_amount, 60);
    // The pointer still holds the crafting table, which would block the next click.
    b.set_pointer("AIR", 0);
    SlotClickActions::craft_result(b, 3, {SlotClickActions::Button::left, false});
    EXPECT_EQ(b.pointer_name, "PICK");
    EXPECT_EQ(b.pointer_amount, 60);
    // The pointer already holds a PICK, so this click is refused. The first click took one of the
    // two sticks.
    SlotClickActions::craft_result(b, 3, {SlotClickActions::Button::left, false});
    EXPECT_EQ(b.table_grid.amounts[4], 1);  // the second click took nothing

    // An empty result with an empty pointer consumes nothing.
    SlotBoard e(rules(), &book);
    // A plank in a single cell matches no recipe in this book, so the result cell is empty.
    e.write_craft_cell(2, 0, "PLANK", 2);
    SlotClickActions::craft_result(e, 2, {SlotClickActions::Button::left, false});
    EXPECT_EQ(e.inventory_grid.amounts[0], 2);
    EXPECT_TRUE(e.crafted.empty());
}

TEST(CraftResult, TheSameItemOnThePointerGrowsWhileItFits) {
    CraftingRecipes book;
    book.add("PLANK", "0-4", {"LOG"});
    SlotBoard b(rules(), &book);
    b.write_craft_cell(2, 0, "LOG", 3);
    b.set_pointer("PLANK", 58);
    // One log gives 4 planks: 58 + 4 = 62 stays within 64, and the logs go from 3 to 2.
    SlotClickActions::craft_result(b, 2, {SlotClickActions::Button::left, false});
    EXPECT_EQ(b.pointer_amount, 62);
    SlotClickActions::craft_result(b, 2, {SlotClickActions::Button::right, false});
    EXPECT_EQ(b.pointer_amount, 62);  // 66 would not fit
    // Still 2, so the refused click used up no log.
    EXPECT_EQ(b.inventory_grid.amounts[0], 2);
}

}  // namespace
}  // namespace stratum
