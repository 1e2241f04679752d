/*
 * Drives drags over inventory cells and checks where the items end up. A DragSpread keeps the
 * state of the drag and its member cells, while the SlotBoard passed to each call holds the stacks
 * and the pointer. A drag is armed on a cell, begins when the pointer leaves that cell, takes in
 * further cells as they are entered, and is finished by end. With the left button the starting
 * amount is shared out anew as cells join. The last test checks instead which names a creative
 * catalogue takes in.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "calc/CraftingRecipes.h"
#include "calc/CreativeCatalogue.h"
#include "calc/DragSpread.h"
#include "calc/SlotBoard.h"

namespace stratum {
namespace {

using Button = SlotClickActions::Button;
using Kind = SlotClickActions::Kind;
using Cell = SlotClickActions::Cell;

SlotBoard::Rules rules() {
    SlotBoard::Rules r;
    // The tool's limit of 60 differs from the usual 64, so a fill that ignored the per-item limit
    // would show.
    r.max_amount = [](const std::string& n) -> std::int64_t { return n == "PICK" ? 60 : 64; };
    r.is_durable = [](const std::string& n) { return n == "PICK"; };
    return r;
}

Cell slot(int n) { return {Kind::player_slot, n}; }

// Presses on the first cell, then sweeps over the others.
void sweep(DragSpread& d, SlotBoard& b, Button button, const std::vector<Cell>& cells) {
    // A failed ASSERT returns from this helper alone; the calling test goes on and its own checks
    // run.
    ASSERT_TRUE(d.arm(b, cells.front(), button));
    // Leaving the armed cell is what starts the spread, so the first cell gets its share here.
    d.leave(b, cells.front());
    for (std::size_t i = 1; i < cells.size(); ++i) {
        d.enter(b, cells[i]);
        d.leave(b, cells[i]);
    }
}

TEST(DragSpread, LeftSharesEvenlyWithTheRemainderFirst) {
    SlotBoard b(rules(), nullptr);
    b.set_pointer("DIRT", 10);
    DragSpread d;
    // 10 over 3 cells is 3 each with 1 left over, and the first cell takes it: 4, 3, 3.
    sweep(d, b, Button::left, {slot(9), slot(10), slot(11)});
    EXPECT_EQ(b.amounts[9], 4);
    EXPECT_EQ(b.amounts[10], 3);
    EXPECT_EQ(b.amounts[11], 3);
    EXPECT_TRUE(b.pointer_empty());
    // Sweeping back over a member changes nothing.
    d.enter(b, slot(10));
    EXPECT_EQ(b.amounts[10], 3);
    EXPECT_EQ(d.members().size(), 3u);
}

TEST(DragSpread, LeftTwoOverThreeLeavesTheThirdEmpty) {
    SlotBoard b(rules(), nullptr);
    b.set_pointer("DIRT", 2);
    DragSpread d;
    // 2 over 3 cells is 0 each with 2 left over, so the first two cells get one apiece.
    sweep(d, b, Button::left, {slot(9), slot(10), slot(11)});
    EXPECT_EQ(b.amounts[9], 1);
    EXPECT_EQ(b.amounts[10], 1);
    EXPECT_EQ(b.names[11], "AIR");
    // A cell that got nothing still counts as a member.
    EXPECT_EQ(d.members().size(), 3u);
}

TEST(DragSpread, LeftExcessOverFullStacksGoesBackToThePointer) {
    SlotBoard b(rules(), nullptr);
    b.write_slot(20, "DIRT", 60);
    b.write_slot(21, "DIRT", 60);
    b.set_pointer("DIRT", 64);
    DragSpread d;
    // The even share is 32 each, but each cell has room for 4, so 64 - 8 = 56 return to the
    // pointer.
    sweep(d, b, Button::left, {slot(20), slot(21)});
    EXPECT_EQ(b.amounts[20], 64);
    EXPECT_EQ(b.amounts[21], 64);
    EXPECT_EQ(b.pointer_amount, 56);
    // A cell of another item does not join.
    b.write_slot(22, "STONE", 1);
    d.enter(b, slot(22));
    EXPECT_EQ(d.members().size(), 2u);
}

TEST(DragSpread, RightPutsOneIntoEachAndPassesFullCells) {
    SlotBoard b(rules(), nullptr);
    b.write_slot(2, "DIRT", 64);
    b.set_pointer("DIRT", 3);
    DragSpread d;
    // Of the 3 held, slot 1 takes one, full slot 2 costs nothing, slots 3 and 4 take the other
    // two, and slot 5 finds the pointer empty.
    sweep(d, b, Button::right, {slot(1), slot(2), slot(3), slot(4), slot(5)});
    EXPECT_EQ(b.amounts[1], 1);
    EXPECT_EQ(b.amounts[2], 64);
    EXPECT_EQ(b.amounts[3], 1);
    EXPECT_EQ(b.amounts[4], 1);
    EXPECT_EQ(b.names[5], "AIR");
    EXPECT_TRUE(b.pointer_empty());
    EXPECT_TRUE(b.refresh.item_grid);
}

TEST(DragSpread, MiddleFillsFullStacksInCreativeOnly) {
    SlotBoard b(rules(), nullptr);
    b.set_pointer("PICK", 7);
    DragSpread d;
    // The refused arm leaves the drag usable: the same object is armed again below once the board
    // is creative.
    EXPECT_FALSE(d.arm(b, slot(9), Button::middle));  // survival
    b.creative = true;
    sweep(d, b, Button::middle, {slot(9), slot(10)});
    EXPECT_EQ(b.amounts[9], 60);
    EXPECT_EQ(b.amounts[10], 60);
    // The middle button copies, so the pointer still has its 7.
    EXPECT_EQ(b.pointer_amount, 7);

    // A tool never spreads with the left button.
    SlotBoard t(rules(), nullptr);
    t.set_pointer("PICK", 7);
    DragSpread l;
    // Arming with a tool succeeds; it is on leaving the cell that the left drag declines to begin.
    ASSERT_TRUE(l.arm(t, slot(9), Button::left));
    l.leave(t, slot(9));
    EXPECT_FALSE(l.begun());
    EXPECT_EQ(t.names[9], "AIR");
}

TEST(DragSpread, OverCraftingInputsTheResultFollows) {
    CraftingRecipes book;
    // One log makes a plank and two make a rod, so the result name shows whether the recipe was
    // looked up again after a cell joined.
    book.add("PLANK", "0-4", {"LOG"});
    book.add("ROD", "1-4", {"LOG", "LOG"});
    SlotBoard b(rules(), &book);
    b.set_pointer("LOG", 6);
    DragSpread d;
    ASSERT_TRUE(d.arm(b, {Kind::craft_input, 0, 2}, Button::left));
    d.leave(b, {Kind::craft_input, 0, 2});
    EXPECT_EQ(b.inventory_grid.amounts[0], 6);
    EXPECT_EQ(b.inventory_grid.result_name, "PLANK");
    d.enter(b, {Kind::craft_input, 3, 2});
    // The 6 logs that lay in cell 0 are divided again, 3 and 3, rather than the new cell getting
    // what the pointer has left.
    EXPECT_EQ(b.inventory_grid.amounts[0], 3);
    EXPECT_EQ(b.inventory_grid.amounts[3], 3);
    EXPECT_EQ(b.inventory_grid.result_name, "ROD");
    // The end keeps what was spread; the next entry forgets the members.
    d.end();
    EXPECT_EQ(d.state_name(), "null");
    d.enter(b, slot(0));
    EXPECT_TRUE(d.members().empty());
    EXPECT_EQ(b.inventory_grid.amounts[3], 3);
}

// Input order is kept. AIR, MISSING_TEXTURE and the BOW_PULLING names are dropped from the lists,
// and TORCH stays out of the items because it is already among the blocks.
TEST(CreativeCatalogue, MembershipAndOrder) {
    const CreativeCatalogue c = CreativeCatalogue::build(
        {"AIR", "STONE", "MISSING_TEXTURE", "DIRT", "TORCH"},
        {"AIR", "TORCH", "STICK", "BOW", "BOW_PULLING_0", "MISSING_TEXTURE", "APPLE", "BOW_PULLING_2"});
    EXPECT_EQ(c.blocks, (std::vector<std::string>{"STONE", "DIRT", "TORCH"}));
    EXPECT_EQ(c.items, (std::vector<std::string>{"STICK", "BOW", "APPLE"}));
}

}  // namespace
}  // namespace stratum
