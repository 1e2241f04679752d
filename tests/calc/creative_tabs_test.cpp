// The creative tab row's switching, darkening, draw levels and scrolling,
// and the name label's one-second rest on a fake clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/CreativeTabs.h"
#include "calc/SlotNameLabel.h"

namespace stratum {
namespace {

// Inventory stands at index 0 here, so 1 and 2 are the catalogue tabs in the tests that use this
// row.
CreativeTabs game_tabs() {
    return CreativeTabs({{"Inventory", "CRAFTING_TABLE"}, {"Blocks", "STONE_BRICKS"}, {"Items", "IRON_PICKAXE"}});
}

// The steps run in order on a single row of tabs, so a step's expectation rests on the one before
// it. "blocks again" reports no change because tab 1 is already selected, and the two bad indexes,
// 3 and -1, report no change and leave tab 2 selected.
TEST(CreativeTabs, SwitchingDarkensAndLowersEveryOtherTab) {
    struct Step {
        const char* what;
        int select;
        bool changed;
        int selected;
        bool main_rows;
    };
    const std::vector<Step> steps = {
        {"blocks", 1, true, 1, false},
        {"blocks again", 1, false, 1, false},
        {"items", 2, true, 2, false},
        {"out of range", 3, false, 2, false},
        {"negative", -1, false, 2, false},
        {"back to the inventory", 0, true, 0, true},
    };
    CreativeTabs tabs = game_tabs();
    ASSERT_EQ(tabs.selected_name(), "Inventory");
    EXPECT_TRUE(tabs.main_rows_shown());
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // The switch has to come before the reads below, which look at the state it leaves behind.
        EXPECT_EQ(tabs.switch_to(s.select), s.changed);
        EXPECT_EQ(tabs.selected(), s.selected);
        EXPECT_EQ(tabs.main_rows_shown(), s.main_rows);
        for (int i = 0; i < 3; ++i) {
            // The selected tab alone is undarkened and at level 1. The check covers the refused
            // steps too, so a bad index can't leave the row with no lit tab.
            EXPECT_EQ(tabs.darkened(i), i != s.selected) << i;
            EXPECT_EQ(tabs.draw_level(i), i == s.selected ? 1 : 0) << i;
        }
    }
}

TEST(CreativeTabs, TheInventoryTabIsChosenByNameWhereverItStands) {
    // Inventory stands last, so a constructor or a reset that simply took index 0 would fail here.
    CreativeTabs tabs({{"Blocks", "STONE"}, {"Items", "STICK"}, {"Inventory", "CRAFTING_TABLE"}});
    EXPECT_EQ(tabs.selected(), 2);
    EXPECT_TRUE(tabs.main_rows_shown());
    // Leaving the inventory tab first gives the reset something to undo.
    tabs.switch_to(0);
    tabs.reset();
    EXPECT_EQ(tabs.selected_name(), "Inventory");
}

TEST(CreativeTabs, EachCatalogueScrollsWithinItsRowsAndResetStartsThemOver) {
    CreativeTabs tabs = game_tabs();
    // 100 cells in rows of 9 are 12 rows; 7 on screen leave 5 to scroll.
    tabs.scroll(1, 100, 9, 7);
    EXPECT_EQ(tabs.scroll_row(0), 0) << "the inventory tab does not scroll";
    tabs.switch_to(1);
    // Scrolling up from the first row stays at row 0.
    tabs.scroll(-1, 100, 9, 7);
    EXPECT_EQ(tabs.scroll_row(1), 0);
    tabs.scroll(3, 100, 9, 7);
    EXPECT_EQ(tabs.scroll_row(1), 3);
    // A huge step stops at 12 - 7 = 5. The clamped row is what gets stored, so the next step of -2
    // counts from 5 and gives 3.
    tabs.scroll(1000000, 100, 9, 7);
    EXPECT_EQ(tabs.scroll_row(1), 5);
    tabs.scroll(-2, 100, 9, 7);
    EXPECT_EQ(tabs.scroll_row(1), 3);
    tabs.switch_to(2);
    // 20 cells in rows of 9 make 3 rows, fewer than the 7 on screen, so nothing is left to scroll.
    tabs.scroll(1, 20, 9, 7);
    EXPECT_EQ(tabs.scroll_row(2), 0) << "a catalogue shorter than the window stays put";
    EXPECT_EQ(tabs.scroll_row(1), 3) << "the other catalogue keeps its place";
    // The largest int as both step and cell count, with one cell per row: a sum that wrapped round
    // would not end at a positive row.
    tabs.scroll(2147483647, 2147483647, 1, 7);
    EXPECT_GT(tabs.scroll_row(2), 0);
    tabs.reset();
    EXPECT_EQ(tabs.selected_name(), "Inventory");
    EXPECT_EQ(tabs.scroll_row(1), 0);
    EXPECT_EQ(tabs.scroll_row(2), 0);
}

TEST(SlotNameLabel, ShowsAfterOneSecondOnAStackAndGoesWithThePointer) {
    SlotNameLabel label;
    label.enter("DIRT");
    // 59 ticks of 1/60 add up to about 0.983 seconds.
    for (int i = 0; i < 59; ++i) label.tick(1.0 / 60, "DIRT");
    EXPECT_FALSE(label.shown()) << "59 frames are short of a second";
    // The extra 1e-9 makes up for rounding, since sixty additions of 1/60 may land just under one
    // second.
    label.tick(1.0 / 60 + 1e-9, "DIRT");
    ASSERT_TRUE(label.shown());
    EXPECT_EQ(label.item(), "DIRT");
    EXPECT_FALSE(label.counting());
    label.tick(5, "DIRT");
    EXPECT_EQ(label.item(), "DIRT");
    label.leave();
    EXPECT_FALSE(label.shown());
    EXPECT_EQ(label.item(), "");
    // Leaving puts the timer back to the full stay time, so a later entry waits the whole second
    // again.
    EXPECT_DOUBLE_EQ(label.timer(), SlotNameLabel::STAY_TIME);
}

TEST(SlotNameLabel, EmptyCellsShortRestsAndSwapsAsATable) {
    struct Case {
        const char* what;
        const char* entered;  // what the cell holds when the pointer enters
        double rest;          // seconds resting
        const char* held;     // what the cell holds while resting
        bool leave_midway;    // the pointer leaves half-way and comes back
        const char* swapped;  // a swap leaves this in the cell ("" for none)
        bool shown;
        const char* item;
    };
    const std::vector<Case> cases = {
        {"an empty cell never shows a label", "AIR", 3, "AIR", false, "", false, ""},
        {"an item put into the hovered empty cell waits for a new entry", "AIR", 3, "DIRT", false, "", false, ""},
        {"the stack went before the second passed", "DIRT", 1.5, "AIR", false, "", false, ""},
        {"leaving restarts the second", "DIRT", 1.5, "DIRT", true, "", false, ""},
        {"a swap shows the new stack", "DIRT", 1.5, "DIRT", false, "STONE", true, "STONE"},
        {"a swap that empties the cell removes the label", "DIRT", 1.5, "DIRT", false, "AIR", false, ""},
        {"a swap before the label shows none", "DIRT", 0.5, "DIRT", false, "STONE", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new label for each row keeps the time rested in one case out of the next.
        SlotNameLabel label;
        label.enter(c.entered);
        if (c.leave_midway) {
            label.tick(0.75, c.held);
            label.leave();
            label.enter(c.held);
            // For a rest of 1.5 this tick is 1.5 - 0.75 - 0.5 = 0.25 seconds. With the 0.75 before
            // leaving it makes exactly one second, so the label would appear if leaving did not
            // restart the count.
            label.tick(c.rest - 0.75 - 0.5, c.held);
        } else {
            label.tick(c.rest, c.held);
        }
        // The swap comes after the rest, so the table can tell a swap under a label already shown
        // (1.5 seconds) from one made too early (0.5 seconds).
        if (*c.swapped) label.replace(c.swapped);
        EXPECT_EQ(label.shown(), c.shown);
        EXPECT_EQ(label.item(), c.item);
    }
}

}  // namespace
}  // namespace stratum
