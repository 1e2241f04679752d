/*
 * Checks how items are put into and taken out of an inventory held as two parallel lists, names
 * and amounts, with one entry per slot. A short layout naming just the filled slots is expanded to
 * full lists for both the input and the expected result, so a stray change in any slot fails a
 * case. The calls under test take the lists and return new ones with a count of what was left over
 * or removed. Adding is also compared with its dry run, which must report the same leftover.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "calc/GameCalculator.h"

namespace stratum {
namespace {

using Calc = GameCalculator;
using Names = std::vector<std::string>;
using Amounts = std::vector<std::int64_t>;
// slot -> (name, amount); every other slot is empty.
using Layout = std::map<int, std::pair<std::string, std::int64_t>>;

// An empty slot is the name AIR together with amount 0, and both lists must agree on that for the
// comparisons to hold.
struct Slots {
    Names names = Names(36, "AIR");
    Amounts amounts = Amounts(36, 0);
};

// Layout keys must lie in 0 to 35, because the lists are indexed without a check.
Slots make(const Layout& layout) {
    Slots s;
    for (const auto& [slot, item] : layout) {
        s.names[slot] = item.first;
        s.amounts[slot] = item.second;
    }
    return s;
}

// A full hotbar of stone, backpack empty.
Layout full_hotbar() {
    Layout l;
    for (int i = 0; i < 9; ++i) l[i] = {"STONE", 64};
    return l;
}

Layout full_inventory() {
    Layout l;
    for (int i = 0; i < 36; ++i) l[i] = {"STONE", 64};
    return l;
}

TEST(GetItem, FillRules) {
    struct Case {
        const char* what;
        Layout before;
        std::string name;
        std::int64_t amount;
        // The range is half open: 0 to 9 is the hotbar, 9 to 36 the backpack.
        int begin, end;
        bool durable;
        std::int64_t max_amount;
        int selected;
        // What found no room. It is the whole amount when nothing could be placed.
        std::int64_t left;
        // True when the selected slot itself gained something, whether by a top-up or by a new
        // stack.
        bool selected_received;
        Layout after;
    };
    // Matching stacks are topped up before empty slots are used, both from the lowest slot. With
    // 60 in slot 5, adding 10 puts 4 there and 6 in slot 0. In the case that leaves a rest, slot 0
    // takes 14 and slot 1 takes 64, so 100 - 78 = 22 remain. A durable item's amount is not split
    // by the stack size: 250 goes whole into one empty slot despite a limit of 1, and never joins
    // another of its kind.
    const Case cases[] = {
        {"empty inventory", {}, "DIRT", 10, 0, 36, false, 64, 0, 0, true, {{0, {"DIRT", 10}}}},
        {"tops up a stack before an earlier empty slot", {{5, {"DIRT", 60}}}, "DIRT", 10, 0, 36, false,
         64, 5, 0, true, {{0, {"DIRT", 6}}, {5, {"DIRT", 64}}}},
        {"full stacks are passed over", {{0, {"DIRT", 64}}}, "DIRT", 5, 0, 36, false, 64, 0, 0, false,
         {{0, {"DIRT", 64}}, {1, {"DIRT", 5}}}},
        {"other items are not stacked on", {{0, {"STONE", 3}}}, "DIRT", 5, 0, 36, false, 64, 1, 0, true,
         {{0, {"STONE", 3}}, {1, {"DIRT", 5}}}},
        {"stack size 16", {}, "EGG", 40, 0, 36, false, 16, 2, 0, true,
         {{0, {"EGG", 16}}, {1, {"EGG", 16}}, {2, {"EGG", 8}}}},
        {"more than fits leaves the rest", {{0, {"DIRT", 50}}}, "DIRT", 100, 0, 2, false, 64, 3, 22, false,
         {{0, {"DIRT", 64}}, {1, {"DIRT", 64}}}},
        {"an emptied slot with a stale name is empty", {{0, {"STONE", 1}}, {1, {"DIRT", 0}}}, "SAND", 3, 0, 36,
         false, 64, 1, 0, true, {{0, {"STONE", 1}}, {1, {"SAND", 3}}}},
        {"hotbar range", {}, "DIRT", 70, 0, 9, false, 64, 1, 0, true, {{0, {"DIRT", 64}}, {1, {"DIRT", 6}}}},
        {"hotbar full", full_hotbar(), "DIRT", 70, 0, 9, false, 64, 0, 70, false, full_hotbar()},
        {"backpack range skips the hotbar", {}, "DIRT", 70, 9, 36, false, 64, 0, 0, false,
         {{9, {"DIRT", 64}}, {10, {"DIRT", 6}}}},
        {"backpack range does not stack onto the hotbar", {{2, {"DIRT", 1}}}, "DIRT", 5, 9, 36, false, 64, 2,
         0, false, {{2, {"DIRT", 1}}, {9, {"DIRT", 5}}}},
        {"whole inventory tops up the backpack", {{30, {"DIRT", 63}}}, "DIRT", 1, 0, 36, false, 64, 0, 0,
         false, {{30, {"DIRT", 64}}}},
        {"whole inventory full", full_inventory(), "DIRT", 1, 0, 36, false, 64, 0, 1, false, full_inventory()},
        {"durable takes one empty slot whole", {{0, {"IRON_PICKAXE", 100}}}, "IRON_PICKAXE", 250, 0, 36, true,
         1, 1, 0, true, {{0, {"IRON_PICKAXE", 100}}, {1, {"IRON_PICKAXE", 250}}}},
        {"durable without an empty slot is left whole", full_hotbar(), "BOW", 384, 0, 9, true, 1, 0, 384,
         false, full_hotbar()},
        {"selected slot elsewhere", {}, "DIRT", 3, 0, 36, false, 64, 7, 0, false, {{0, {"DIRT", 3}}}},
        {"air is never taken", {}, "AIR", 5, 0, 36, false, 64, 0, 5, false, {}},
        {"nothing to take", {}, "DIRT", 0, 0, 36, false, 64, 0, 0, false, {}},
    };
    for (const Case& c : cases) {
        const Slots s = make(c.before);
        const auto got = Calc::get_item(c.name, c.amount, c.begin, c.end, s.names, s.amounts, c.durable,
                                        c.max_amount, c.selected);
        const Slots want = make(c.after);
        EXPECT_EQ(got.left, c.left) << c.what;
        EXPECT_EQ(got.selected_received, c.selected_received) << c.what;
        EXPECT_EQ(got.names, want.names) << c.what;
        EXPECT_EQ(got.amounts, want.amounts) << c.what;
        // The dry run answers the same without the selected slot.
        EXPECT_EQ(Calc::if_get_item_left(c.name, c.amount, c.begin, c.end, s.names, s.amounts, c.durable,
                                         c.max_amount),
                  c.left)
            << c.what;
    }
}

TEST(GetItem, OddRangesAndShortListsStayInside) {
    struct Case {
        int begin, end;
        std::size_t slots;
        std::int64_t left;
    };
    // 64 * 36 are offered, enough to fill 36 slots, so the leftover tells how many slots were
    // used. From 30 to 50 there are 6 real slots, which leaves 64 * 30.
    const Case cases[] = {
        {30, 50, 36, 64 * 30},  // end past the last slot: slots 30..35
        {-5, 3, 36, 64 * 33},   // begin before the first: slots 0..2
        {20, 10, 36, 64 * 36},  // empty range
        {0, 36, 4, 64 * 32},    // a list of four slots
    };
    for (const Case& c : cases) {
        const Names names(c.slots, "AIR");
        const Amounts amounts(c.slots, 0);
        const auto got = Calc::get_item("DIRT", 64 * 36, c.begin, c.end, names, amounts, false, 64, 0);
        EXPECT_EQ(got.left, c.left) << c.begin << ".." << c.end;
        // A short list is not grown to make room.
        EXPECT_EQ(got.names.size(), c.slots);
    }
    // Lists of different lengths use the slots both have.
    const auto got = Calc::get_item("DIRT", 200, 0, 36, Names(3, "AIR"), Amounts(36, 0), false, 64, 0);
    // Three slots have both a name and an amount, so 192 of the 200 fit and 8 are left.
    EXPECT_EQ(got.left, 200 - 3 * 64);
    EXPECT_EQ(got.amounts.size(), 36u);
    // Slot 3 has an amount but no name, so it must stay untouched.
    EXPECT_EQ(got.amounts[3], 0);
}

TEST(ClearItem, RemovalRules) {
    struct Case {
        const char* what;
        Layout before;
        std::string name;
        std::int64_t amount;
        // What was really taken, which may be less than was asked: asking 64 of 5 owned removes 5.
        std::int64_t removed;
        Layout after;
    };
    // Removal goes up from the lowest slot. For 30 arrows, slot 2 gives its 5 and becomes empty,
    // then slot 20 gives 25 and keeps 39; the bow between them is passed over. A slot brought to
    // zero must read AIR again and not keep its old name.
    const Case cases[] = {
        {"part of a stack", {{3, {"ARROW", 10}}}, "ARROW", 1, 1, {{3, {"ARROW", 9}}}},
        {"a whole stack empties the slot", {{3, {"ARROW", 10}}}, "ARROW", 10, 10, {}},
        {"across slots, lowest first", {{20, {"ARROW", 64}}, {2, {"ARROW", 5}}, {8, {"BOW", 300}}}, "ARROW", 30,
         30, {{20, {"ARROW", 39}}, {8, {"BOW", 300}}}},
        {"more than owned removes what there is", {{35, {"ARROW", 5}}}, "ARROW", 64, 5, {}},
        {"none owned", {{0, {"DIRT", 5}}}, "ARROW", 1, 0, {{0, {"DIRT", 5}}}},
        {"nothing asked", {{0, {"ARROW", 5}}}, "ARROW", 0, 0, {{0, {"ARROW", 5}}}},
        {"air is never removed", {}, "AIR", 3, 0, {}},
    };
    for (const Case& c : cases) {
        const Slots s = make(c.before);
        const auto got = Calc::clear_item(c.name, c.amount, s.names, s.amounts);
        const Slots want = make(c.after);
        EXPECT_EQ(got.removed, c.removed) << c.what;
        EXPECT_EQ(got.names, want.names) << c.what;
        EXPECT_EQ(got.amounts, want.amounts) << c.what;
    }
}

}  // namespace
}  // namespace stratum
