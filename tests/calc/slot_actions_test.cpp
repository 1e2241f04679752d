/*
 * Checks the inventory click rules on small boards held in memory. Each click test fills a
 * SlotBoard by hand, sends clicks through SlotClickActions, then reads the pointer, the slots, the
 * crafting grids or the refresh marks back from that same board. The gate test covers the separate
 * decision of what a mouse event leads to at all. The last tests cover bar colours and count
 * texts, and how a closing screen empties the pointer and the grids. Boards are built inside the
 * tests, so no state passes from one test to another.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "calc/CraftingRecipes.h"
#include "calc/SlotBoard.h"
#include "calc/SlotClickActions.h"
#include "calc/SlotGates.h"
#include "calc/SlotLook.h"

namespace stratum {
namespace {

using Button = SlotClickActions::Button;
using Kind = SlotClickActions::Kind;
using Click = SlotClickActions::Click;

// The limits the expected amounts are worked out from: EGG 16, PICK 60 and 64 for any other name.
// For PICK the amount is the uses left on one tool, not a number of pieces. Changing a number here
// shifts the results in the tables below.
SlotBoard::Rules rules() {
    SlotBoard::Rules r;
    r.max_amount = [](const std::string& n) -> std::int64_t {
        if (n == "PICK") return 60;
        if (n == "EGG") return 16;
        return 64;
    };
    // Durability is a rule of its own beside the limit. By the limit alone, PICK 10 and PICK 50
    // would look like two piles that add up to exactly 60, while the table expects them to swap.
    r.is_durable = [](const std::string& n) { return n == "PICK"; };
    return r;
}

// A pointer or cell as a case writes it down, with AIR and 0 for empty. The board has its own type
// for this, which the tests further down spell SlotBoard::Stack.
struct Stack {
    std::string name;
    std::int64_t amount;
};

// One click on player slot 12 (a main row) or 3 (hotbar).
TEST(SlotClicks, PlayerSlotTable) {
    // One row is a full before and after picture of a single click, so an item that is lost or
    // doubled between pointer and cell shows up as a wrong amount on one side.
    struct Case {
        const char* what;
        Button button;
        bool shift;
        bool creative;
        // False stands for a catalogue tab covering the main rows. A shift click on the hotbar
        // then has nowhere to move the stack: creative destroys it, survival leaves it alone.
        bool rows_shown;
        Stack pointer;
        Stack cell;
        int slot;
        Stack pointer_after;
        Stack cell_after;
        // What act returns, which is not the same as "something changed". A right click onto a
        // full EGG stack changes nothing and still counts, while a shift click from the hotbar to
        // the main rows moves the stack and does not.
        bool counted;
    };
    // Amounts follow from the limits. Merging 10 into 60 makes 70, so the cell stops at 64 and the
    // pointer keeps 6. Splitting 5 gives the pointer 2, half rounded down, and leaves 3 in the
    // cell; a single item would give the pointer 0, so that click does nothing. The shift rows
    // only show that the source cell empties, and the next test looks at where the stack goes.
    const std::vector<Case> cases = {
        {"left swaps different items", Button::left, false, false, true, {"DIRT", 5}, {"STONE", 7}, 12,
         {"STONE", 7}, {"DIRT", 5}, true},
        {"left puts the pointer into an empty cell", Button::left, false, false, true, {"DIRT", 5}, {"AIR", 0}, 12,
         {"AIR", 0}, {"DIRT", 5}, true},
        {"left on empty with empty pointer", Button::left, false, false, true, {"AIR", 0}, {"AIR", 0}, 12,
         {"AIR", 0}, {"AIR", 0}, false},
        {"left merges", Button::left, false, false, true, {"DIRT", 5}, {"DIRT", 7}, 12, {"AIR", 0}, {"DIRT", 12},
         true},
        {"left merges up to the stack size", Button::left, false, false, true, {"DIRT", 10}, {"DIRT", 60}, 12,
         {"DIRT", 6}, {"DIRT", 64}, true},
        {"left swaps tools instead of merging", Button::left, false, false, true, {"PICK", 10}, {"PICK", 50}, 12,
         {"PICK", 50}, {"PICK", 10}, true},
        {"right splits, the cell keeps the larger half", Button::right, false, false, true, {"AIR", 0},
         {"DIRT", 5}, 12, {"DIRT", 2}, {"DIRT", 3}, true},
        {"right splits 7 into 3 and 4", Button::right, false, false, true, {"AIR", 0}, {"DIRT", 7}, 12,
         {"DIRT", 3}, {"DIRT", 4}, true},
        {"right on a single item does nothing", Button::right, false, false, true, {"AIR", 0}, {"DIRT", 1}, 12,
         {"AIR", 0}, {"DIRT", 1}, false},
        {"right on empty with empty pointer", Button::right, false, false, true, {"AIR", 0}, {"AIR", 0}, 12,
         {"AIR", 0}, {"AIR", 0}, false},
        {"right puts one onto the same item", Button::right, false, false, true, {"DIRT", 3}, {"DIRT", 5}, 12,
         {"DIRT", 2}, {"DIRT", 6}, true},
        {"right onto a full stack does nothing", Button::right, false, false, true, {"EGG", 3}, {"EGG", 16}, 12,
         {"EGG", 3}, {"EGG", 16}, true},
        {"right puts one into an empty cell", Button::right, false, false, true, {"DIRT", 3}, {"AIR", 0}, 12,
         {"DIRT", 2}, {"DIRT", 1}, true},
        {"right never puts a tool down one by one", Button::right, false, false, true, {"PICK", 30}, {"AIR", 0},
         12, {"PICK", 30}, {"AIR", 0}, false},
        {"right swaps a tool in the cell", Button::right, false, false, true, {"DIRT", 3}, {"PICK", 9}, 12,
         {"PICK", 9}, {"DIRT", 3}, true},
        {"right with a different item does nothing", Button::right, false, false, true, {"DIRT", 3},
         {"STONE", 9}, 12, {"DIRT", 3}, {"STONE", 9}, false},
        {"middle copies a full stack in creative", Button::middle, false, true, true, {"AIR", 0}, {"DIRT", 3}, 12,
         {"DIRT", 64}, {"DIRT", 3}, true},
        {"middle copies a tool as it is", Button::middle, false, true, true, {"AIR", 0}, {"PICK", 9}, 12,
         {"PICK", 9}, {"PICK", 9}, true},
        {"middle does nothing in survival", Button::middle, false, false, true, {"AIR", 0}, {"DIRT", 3}, 12,
         {"AIR", 0}, {"DIRT", 3}, false},
        {"shift on an empty cell", Button::left, true, false, true, {"AIR", 0}, {"AIR", 0}, 3, {"AIR", 0},
         {"AIR", 0}, false},
        {"shift moves a hotbar stack to the main rows", Button::left, true, false, true, {"AIR", 0}, {"DIRT", 9}, 3,
         {"AIR", 0}, {"AIR", 0}, false},
        {"shift moves a main-row stack to the hotbar, counted always", Button::left, true, false, true, {"AIR", 0},
         {"DIRT", 9}, 12, {"AIR", 0}, {"AIR", 0}, true},
        {"shift destroys a hotbar stack behind a catalogue tab", Button::left, true, true, false, {"AIR", 0},
         {"DIRT", 9}, 3, {"AIR", 0}, {"AIR", 0}, false},
        {"shift does nothing behind a tab in survival", Button::left, true, false, false, {"AIR", 0}, {"DIRT", 9},
         3, {"AIR", 0}, {"DIRT", 9}, false},
        {"wheel does nothing", Button::wheel_up, false, false, true, {"DIRT", 3}, {"DIRT", 9}, 12, {"DIRT", 3},
         {"DIRT", 9}, false},
    };
    for (const Case& c : cases) {
        // A new board for each row, because a leftover stack in another slot could take in items
        // and change the result. There is no recipe book, as these clicks do not craft.
        SlotBoard b(rules(), nullptr);
        b.creative = c.creative;
        b.set_pointer(c.pointer.name, c.pointer.amount);
        b.write_slot(c.slot, c.cell.name, c.cell.amount);
        // Goes through act rather than player_slot, so the choice by kind is tested along with the
        // action itself.
        const bool counted = SlotClickActions::act(b, {Kind::player_slot, c.slot}, Click{c.button, c.shift, c.rows_shown});
        EXPECT_EQ(b.pointer_name, c.pointer_after.name) << c.what;
        EXPECT_EQ(b.pointer_amount, c.pointer_after.amount) << c.what;
        EXPECT_EQ(b.names[c.slot], c.cell_after.name) << c.what;
        EXPECT_EQ(b.amounts[c.slot], c.cell_after.amount) << c.what;
        EXPECT_EQ(counted, c.counted) << c.what;
    }
}

// Slots 0 to 8 are the hotbar and 9 to 35 the main rows. A stack leaving slot 2 therefore lands in
// 9, the first free main slot.
TEST(SlotClicks, ShiftMovesBetweenRowsAndKeepsWhatDoesNotFit) {
    SlotBoard b(rules(), nullptr);
    b.write_slot(2, "DIRT", 9);
    SlotClickActions::player_slot(b, 2, {Button::left, true, true});
    EXPECT_EQ(b.names[9], "DIRT");
    EXPECT_EQ(b.amounts[9], 9);
    EXPECT_TRUE(b.refresh.inventory);
    // The mark belongs to the slot the stack left. Without it the hotbar would have no sign that
    // cell 2 needs drawing again.
    EXPECT_TRUE(b.refresh.hotbar_cells.test(2));

    // Main rows full: the hotbar stack stays whole.
    SlotBoard full(rules(), nullptr);
    // Fills all 27 main slots with full stacks of another item, so there is neither an empty slot
    // nor a DIRT stack to top up.
    for (int n = 9; n < 36; ++n) full.write_slot(n, "STONE", 64);
    full.write_slot(4, "DIRT", 20);
    SlotClickActions::player_slot(full, 4, {Button::left, true, true});
    EXPECT_EQ(full.names[4], "DIRT");
    // What does not fit must stay in its source slot. Clearing the slot before knowing how much
    // was placed would lose all 20.
    EXPECT_EQ(full.amounts[4], 20);
}

// A crafting cell is a place apart from the 36 slots, and each change to it has to bring the
// result cell up to date. This is the one test that hands the board a recipe book.
TEST(SlotClicks, CraftingInputsRecomputeAndNeverTouchTheLists) {
    CraftingRecipes book;
    book.add("PLANK", "0-4", {"LOG"});
    SlotBoard b(rules(), &book);
    b.set_pointer("LOG", 3);
    // The target names the cell first and the grid size second, while write_craft_cell takes the
    // size first. Size 2 is the inventory grid and size 3 the table grid.
    SlotClickActions::act(b, {Kind::craft_input, 4, 2}, {Button::right});
    EXPECT_EQ(b.inventory_grid.names[4], "LOG");
    EXPECT_EQ(b.inventory_grid.result_name, "PLANK");
    EXPECT_EQ(b.pointer_amount, 2);
    // Cell 4 shares its number with hotbar slot 4. A click that mixed the two up would leave a LOG
    // in the slot list.
    for (const std::string& n : b.names) EXPECT_EQ(n, "AIR");
    // Shift puts the stack where some fits into the hotbar, everything first.
    b.write_slot(0, "LOG", 63);
    // Replaces the single LOG from the first click with 5. Slot 0 has room for 1, so the other 4
    // must go on to slot 1.
    b.write_craft_cell(2, 4, "LOG", 5);
    SlotClickActions::act(b, {Kind::craft_input, 4, 2}, {Button::left, true});
    EXPECT_EQ(b.amounts[0], 64);
    EXPECT_EQ(b.names[1], "LOG");
    EXPECT_EQ(b.amounts[1], 4);
    EXPECT_EQ(b.inventory_grid.names[4], "AIR");
    // With the input gone the recipe no longer matches. A result left standing here could be taken
    // without paying for it.
    EXPECT_EQ(b.inventory_grid.result_name, "AIR");
}

// The same shift click is sent twice and only the creative flag differs: survival clears the
// pointer alone, creative clears all 36 slots. The stacks in slot 0 and slot 30 put both the
// hotbar and the main rows to the test.
TEST(SlotClicks, DeleteCellDestroysThePointerOrInCreativeEverything) {
    SlotBoard b(rules(), nullptr);
    b.write_slot(0, "DIRT", 5);
    b.write_slot(30, "STONE", 5);
    b.set_pointer("DIRT", 3);
    EXPECT_TRUE(SlotClickActions::act(b, {Kind::delete_cell}, {Button::left, true}));
    EXPECT_TRUE(b.pointer_empty());
    EXPECT_EQ(b.names[0], "DIRT");  // survival: only the pointer
    b.creative = true;
    SlotClickActions::act(b, {Kind::delete_cell}, {Button::left, true});
    for (int n = 0; n < 36; ++n) EXPECT_EQ(b.names[n], "AIR") << n;
}

// A chain of clicks on one board, where each step starts from the pointer the step before left
// behind. Moving or removing a line changes what the later ones expect.
TEST(SlotClicks, CatalogueCells) {
    SlotBoard b(rules(), nullptr);
    // Survival: nothing.
    EXPECT_FALSE(SlotClickActions::catalogue(b, "DIRT", {Button::left}));
    EXPECT_TRUE(b.pointer_empty());
    b.creative = true;
    SlotClickActions::catalogue(b, "EGG", {Button::left});
    EXPECT_EQ(b.pointer_amount, 1);
    // With the first click this makes 21 clicks on EGG, five more than the stack holds.
    for (int i = 0; i < 20; ++i) SlotClickActions::catalogue(b, "EGG", {Button::left});
    EXPECT_EQ(b.pointer_amount, 16);  // counts up to the stack size and stops
    // Only throws the eggs away; the clicked DIRT is not picked up by the same click. The pointer
    // is therefore empty for the PICK click that follows.
    SlotClickActions::catalogue(b, "DIRT", {Button::left});
    EXPECT_TRUE(b.pointer_empty());  // another cell throws the stack away
    SlotClickActions::catalogue(b, "PICK", {Button::left});
    EXPECT_EQ(b.pointer_amount, 60);  // a tool at full durability
    SlotClickActions::catalogue(b, "DIRT", {Button::right});
    EXPECT_TRUE(b.pointer_empty());  // right destroys a tool
    // Middle needs the empty pointer the line before left; with something held it gives nothing,
    // as the table below shows.
    SlotClickActions::catalogue(b, "DIRT", {Button::middle});
    EXPECT_EQ(b.pointer_amount, 64);
    SlotClickActions::catalogue(b, "DIRT", {Button::right});
    EXPECT_EQ(b.pointer_amount, 63);
    // Shift sends a full stack straight to the hotbar and bypasses the pointer, which still holds
    // 63 DIRT from the step before.
    SlotClickActions::catalogue(b, "STONE", {Button::left, true});
    EXPECT_EQ(b.names[0], "STONE");
    EXPECT_EQ(b.amounts[0], 64);
}

// One release on a catalogue cell: (button, shift, mode, pointer, cell) ->
// (pointer, hotbar slot 0, counted). PICK is a tool of 60 uses, EGG stacks to 16.
TEST(SlotClicks, CatalogueTable) {
    struct Case {
        const char* what;
        Button button;
        bool shift;
        bool creative;
        Stack pointer;
        const char* cell;
        Stack pointer_after;
        Stack slot0_after;
        // In creative each left, right and middle click here counts, even one that changes
        // nothing, such as a left click on the tool already held. The wheel and the survival
        // clicks do not.
        bool counted;
    };
    const std::vector<Case> cases = {
        {"survival does nothing", Button::left, false, false, {"AIR", 0}, "DIRT", {"AIR", 0}, {"AIR", 0}, false},
        {"survival right does nothing", Button::right, false, false, {"DIRT", 5}, "DIRT", {"DIRT", 5}, {"AIR", 0},
         false},
        {"left takes one", Button::left, false, true, {"AIR", 0}, "EGG", {"EGG", 1}, {"AIR", 0}, true},
        {"left takes a whole tool", Button::left, false, true, {"AIR", 0}, "PICK", {"PICK", 60}, {"AIR", 0}, true},
        {"left counts up", Button::left, false, true, {"EGG", 7}, "EGG", {"EGG", 8}, {"AIR", 0}, true},
        {"left stops at the stack size", Button::left, false, true, {"EGG", 16}, "EGG", {"EGG", 16}, {"AIR", 0},
         true},
        {"left on another item throws the stack", Button::left, false, true, {"DIRT", 30}, "EGG", {"AIR", 0},
         {"AIR", 0}, true},
        {"left on the same tool does nothing", Button::left, false, true, {"PICK", 12}, "PICK", {"PICK", 12},
         {"AIR", 0}, true},
        {"right takes one off", Button::right, false, true, {"DIRT", 2}, "EGG", {"DIRT", 1}, {"AIR", 0}, true},
        {"right takes the last", Button::right, false, true, {"DIRT", 1}, "DIRT", {"AIR", 0}, {"AIR", 0}, true},
        {"right destroys a tool", Button::right, false, true, {"PICK", 59}, "DIRT", {"AIR", 0}, {"AIR", 0}, true},
        {"right with nothing held", Button::right, false, true, {"AIR", 0}, "DIRT", {"AIR", 0}, {"AIR", 0}, true},
        {"middle gives a full stack", Button::middle, false, true, {"AIR", 0}, "EGG", {"EGG", 16}, {"AIR", 0}, true},
        {"middle with something held", Button::middle, false, true, {"DIRT", 3}, "EGG", {"DIRT", 3}, {"AIR", 0},
         true},
        {"shift fills the hotbar", Button::left, true, true, {"DIRT", 3}, "EGG", {"DIRT", 3}, {"EGG", 16}, true},
        {"shift with a tool", Button::left, true, true, {"AIR", 0}, "PICK", {"AIR", 0}, {"PICK", 60}, true},
        {"the wheel does nothing", Button::wheel_up, false, true, {"DIRT", 3}, "EGG", {"DIRT", 3}, {"AIR", 0},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SlotBoard b(rules(), nullptr);
        b.creative = c.creative;
        b.set_pointer(c.pointer.name, c.pointer.amount);
        // A catalogue cell is known by the item name in the last field. The slot number 0 is just
        // a filler: the shift rows reach slot 0 because it is the first free hotbar slot.
        const bool counted = SlotClickActions::act(b, {Kind::catalogue, 0, 2, c.cell}, {c.button, c.shift});
        // Compares an emptied pointer as AIR with 0, so the table asks only whether the pointer is
        // empty and not which name it keeps in that state.
        EXPECT_EQ(b.pointer_empty() ? std::string("AIR") : b.pointer_name, c.pointer_after.name);
        EXPECT_EQ(b.pointer_empty() ? 0 : b.pointer_amount, c.pointer_after.amount);
        EXPECT_EQ(b.names[0], c.slot0_after.name);
        EXPECT_EQ(b.amounts[0], c.slot0_after.amount);
        EXPECT_EQ(counted, c.counted);
        // Whatever the click did, the other 35 slots must stay at 0. This catches a shift click
        // that spreads past the first hotbar slot.
        for (int n = 1; n < 36; ++n) EXPECT_EQ(b.amounts[static_cast<std::size_t>(n)], 0) << n;
    }
}

// A shift click offers 16 eggs, but the hotbar has room for only 6, in slot 4 beside eight full
// DIRT stacks. The other 10 vanish: they go neither to the empty main rows nor to the pointer.
TEST(SlotClicks, CatalogueShiftDiscardsWhatTheHotbarCannotTake) {
    SlotBoard b(rules(), nullptr);
    b.creative = true;
    for (int n = 0; n < 9; ++n) b.write_slot(n, "DIRT", 64);
    b.write_slot(4, "EGG", 10);
    SlotClickActions::act(b, {Kind::catalogue, 0, 2, "EGG"}, {Button::left, true});
    EXPECT_EQ(b.amounts[4], 16);
    for (int n = 9; n < 36; ++n) EXPECT_EQ(b.names[static_cast<std::size_t>(n)], "AIR") << "never the main rows";
    EXPECT_TRUE(b.pointer_empty());
}

// Gathering fills the held stack up to its limit and takes no more than is missing, from the
// crafting grid first and then from the slots. Three boards show the grid alone, the grid and
// slots together, and a tool.
TEST(SlotClicks, DoubleClickGathersFromTheGridThenTheSlots) {
    SlotBoard b(rules(), nullptr);
    b.set_pointer("STICK", 10);
    b.write_craft_cell(2, 1, "STICK", 60);
    SlotClickActions::gather(b, 2);
    EXPECT_EQ(b.pointer_amount, 64);
    // The pointer lacks 54 of 64, so the cell of 60 keeps 6.
    EXPECT_EQ(b.inventory_grid.amounts[1], 6);

    SlotBoard s(rules(), nullptr);
    s.set_pointer("STICK", 10);
    s.write_craft_cell(3, 0, "STICK", 20);
    s.write_slot(5, "STICK", 40);
    s.write_slot(6, "STICK", 40);
    SlotClickActions::gather(s, 3);
    EXPECT_EQ(s.pointer_amount, 64);
    EXPECT_EQ(s.table_grid.names[0], "AIR");
    // The grid's 20 bring the pointer to 30. Slot 5 gives the missing 34 and keeps 6, and slot 6
    // is never reached, which shows that slots are drained in ascending order.
    EXPECT_EQ(s.amounts[5], 6);
    EXPECT_EQ(s.amounts[6], 40);
    EXPECT_TRUE(s.refresh.crafting_inventory);

    SlotBoard t(rules(), nullptr);
    t.set_pointer("PICK", 10);
    t.write_slot(5, "PICK", 40);
    SlotClickActions::gather(t, 2);
    EXPECT_EQ(t.pointer_amount, 10);  // tools are never gathered
}

// The gate only decides and touches no board: kind and event go in, and four flags come out. An
// event at rest counts as under the pointer, not frozen and not in a drag set, so the short rows
// rely on those defaults.
TEST(SlotGates, RouteByKindPressReleaseShiftAndFreeze) {
    using E = SlotGates::Event;
    using R = SlotGates::Route;
    struct Case {
        const char* what;
        Kind kind;
        E event;
        // The flags read in order: gather, arm, end a spread, act. Empty braces mean the event is
        // ignored. Several can be set at once: a double click on a slot gathers and arms, on the
        // result cell it gathers and acts.
        R route;
    };
    // button, pressed, double, shift, frozen, under_pointer, in_drag_set
    const std::vector<Case> cases = {
        {"armour press", Kind::armour, {Button::left, true}, {}},
        {"armour release", Kind::armour, {Button::left, false}, {}},
        {"slot press arms", Kind::player_slot, {Button::left, true}, {false, true, false, false}},
        {"slot right press arms", Kind::player_slot, {Button::right, true}, {false, true, false, false}},
        {"slot shift press acts", Kind::player_slot, {Button::left, true, false, true}, {false, false, false, true}},
        {"slot shift right press arms", Kind::player_slot, {Button::right, true, false, true},
         {false, true, false, false}},
        {"slot release acts", Kind::player_slot, {Button::left, false}, {false, false, false, true}},
        {"slot release while frozen", Kind::player_slot, {Button::left, false, false, false, true}, {}},
        {"slot release elsewhere", Kind::player_slot, {Button::left, false, false, false, false, false}, {}},
        {"slot release ends a spread", Kind::player_slot, {Button::left, false, false, false, false, true, true},
         {false, false, true, false}},
        {"slot wheel", Kind::player_slot, {Button::wheel_down, false}, {}},
        {"double click gathers then arms", Kind::player_slot, {Button::left, true, true},
         {true, true, false, false}},
        {"input press arms", Kind::craft_input, {Button::left, true}, {false, true, false, false}},
        {"input shift press acts", Kind::craft_input, {Button::left, true, false, true}, {false, false, false, true}},
        {"result press acts", Kind::craft_result, {Button::left, true}, {false, false, false, true}},
        {"result shift press acts", Kind::craft_result, {Button::left, true, false, true},
         {false, false, false, true}},
        {"result release", Kind::craft_result, {Button::left, false}, {}},
        {"result press elsewhere", Kind::craft_result, {Button::left, true, false, false, false, false}, {}},
        {"result double click gathers", Kind::craft_result, {Button::left, true, true}, {true, false, false, true}},
        {"catalogue press", Kind::catalogue, {Button::left, true}, {}},
        {"catalogue release acts", Kind::catalogue, {Button::left, false}, {false, false, false, true}},
        {"catalogue release frozen", Kind::catalogue, {Button::left, false, false, true, true}, {}},
        {"delete press acts", Kind::delete_cell, {Button::left, true}, {false, false, false, true}},
        {"delete release acts", Kind::delete_cell, {Button::left, false}, {false, false, false, true}},
        {"delete wheel", Kind::delete_cell, {Button::wheel_up, true}, {}},
    };
    // The kinds differ in when they act. A slot waits for the release unless a left shift press
    // acts at once, the result cell acts on the press, the catalogue on the release and the delete
    // cell on both.
    for (const Case& c : cases) EXPECT_EQ(SlotGates::route(c.kind, c.event), c.route) << c.what;
}

// Tests both sides of each colour change, since a bound that is off by one shows only there.
TEST(SlotLook, DurabilityColourBoundsAndCounts) {
    using C = SlotLook::BarColor;
    EXPECT_EQ(SlotLook::durability_color(1000, 1000), C::green);
    EXPECT_EQ(SlotLook::durability_color(668, 1000), C::green);
    // 667 of 1000 is slightly more than two thirds and is yellow all the same, so replacing the
    // bound with an exact 2/3 would fail here.
    EXPECT_EQ(SlotLook::durability_color(667, 1000), C::yellow);
    EXPECT_EQ(SlotLook::durability_color(334, 1000), C::yellow);
    EXPECT_EQ(SlotLook::durability_color(333, 1000), C::red);
    EXPECT_EQ(SlotLook::durability_color(0, 1000), C::red);
    // A maximum of 0 leaves no ratio to work out and must still give a colour.
    EXPECT_EQ(SlotLook::durability_color(5, 0), C::red);
    EXPECT_EQ(SlotLook::count_text(1), "");
    EXPECT_EQ(SlotLook::count_text(0), "");
    EXPECT_EQ(SlotLook::count_text(2), "2");
}

// Closing a screen hands back what would otherwise be left in it. The pointer's stack comes first,
// then one entry for each name in the order the grid first shows it.
TEST(SlotBoard, ClosingAScreenSumsTheGridPerNameAfterThePointer) {
    SlotBoard b(rules(), nullptr);
    b.set_pointer("STICK", 2);
    b.write_craft_cell(2, 0, "PLANK", 5);
    b.write_craft_cell(2, 1, "LOG", 1);
    b.write_craft_cell(2, 4, "PLANK", 3);
    const std::vector<SlotBoard::Stack> out = b.take_screen_items(2);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], (SlotBoard::Stack{"STICK", 2}));
    // PLANK lies in cells 0 and 4 and adds up to 5 + 3 = 8. It stands before LOG because cell 0 is
    // read before cell 1.
    EXPECT_EQ(out[1], (SlotBoard::Stack{"PLANK", 8}));
    EXPECT_EQ(out[2], (SlotBoard::Stack{"LOG", 1}));
    EXPECT_TRUE(b.pointer_empty());
    EXPECT_TRUE(b.inventory_grid.empty());

    SlotBoard four(rules(), nullptr);
    // The small grid uses the numbering of a grid three wide, so its four cells are 0, 1, 3 and 4,
    // and 2 is skipped.
    for (int c : {0, 1, 3, 4}) four.write_craft_cell(2, c, "DIRT", 64);
    const auto stacks = four.take_screen_items(2);
    ASSERT_EQ(stacks.size(), 1u);
    // The sum is not cut at the stack size: 4 * 64 stays one entry of 256. Whoever receives the
    // list must be ready for amounts above 64.
    EXPECT_EQ(stacks[0].amount, 256);
    EXPECT_TRUE(SlotBoard(rules(), nullptr).take_screen_items(3).empty());
}

// Folding back empties the pointer and both grids into the slots and returns only what found no
// room. The slots are filled so that just 4 more DIRT fit, in slot 35.
TEST(SlotBoard, FoldBackPutsEverythingIntoTheSlotsAndReturnsTheRest) {
    SlotBoard b(rules(), nullptr);
    for (int n = 0; n < 35; ++n) b.write_slot(n, "STONE", 64);
    b.write_slot(35, "DIRT", 60);
    b.set_pointer("DIRT", 3);
    b.write_craft_cell(2, 0, "DIRT", 5);
    b.write_craft_cell(3, 8, "LOG", 2);
    const std::vector<SlotBoard::Stack> loose = b.fold_back();
    EXPECT_EQ(b.amounts[35], 64);
    ASSERT_EQ(loose.size(), 2u);
    // The pointer's 3 and the grid's 5 make 8 DIRT. Slot 35 takes 4 of them to reach 64, and 4 are
    // left over.
    EXPECT_EQ(loose[0], (SlotBoard::Stack{"DIRT", 4}));
    // LOG has no stack to join and no empty slot, so both pieces come back. They lay in the table
    // grid, which shows that the two grids are handled in one call.
    EXPECT_EQ(loose[1], (SlotBoard::Stack{"LOG", 2}));
    EXPECT_TRUE(b.pointer_empty());
    EXPECT_TRUE(b.inventory_grid.empty());
    EXPECT_TRUE(b.table_grid.empty());
}

}  // namespace
}  // namespace stratum
