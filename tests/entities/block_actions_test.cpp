// Breaking and placing: what each request queues for the layers, the cell and
// the held item; the queue's wear of the held tool down to its breaking.
#include <gtest/gtest.h>

#include "TileWorld.h"
#include "entities/Item.h"

namespace stratum::test {
namespace {

// Tests block changes in their two stages: destroy_block and place_block decide and put an entry
// in the player's set_block_list, and cells, slots and drops change only once the queue has been
// processed. The rule tables read that entry through queued() right after the request, without
// running a frame. The tests of effects call settle() first and then look at the world and the
// inventory. The list and is_punching outlive a request, so the tables reset both before each
// case. Two further tests call the wear methods directly, without any block.
class BlockActions : public TileWorld {
protected:
    Player* me = nullptr;

    void SetUp() override {
        TileWorld::SetUp();
        // A stone floor in row 1; the player stands on it at x = 0.
        for (std::int64_t x = -10; x <= 10; ++x) put({x, 1}, "STONE");
        // Feet at y = 50 are on the floor's top edge, in the middle of column 0, so the body takes
        // up cells {0, 0} and {0, -1}.
        me = &spawn({25.0, 50.0});
        frames(2);
        // Starts each test with an empty list, since queued() reports everything in it.
        me->set_block_list = Value::array();
    }

    void put(GridPos cell, const char* name, BlockLayer layer = BlockLayer::solid) {
        game->set_block(cell, id_of(name), layer, true);
    }

    // The held item is kept twice, in the slot and as in_hand_item_name, and the two must agree.
    // For a tool the amount is its remaining durability, not a count.
    void hold(const std::string& name, std::int64_t amount) {
        me->selected_item_grid = 0;
        me->item_bar_names[0] = name;
        me->item_bar_amounts[0] = amount;
        me->in_hand_item_name = name;
    }

    // The frame moves the requests to the queue; the queue's pass applies them.
    void settle() {
        // The order matters: run first, the pass would miss a request still waiting in the
        // player's list.
        frames(1);
        game->process_set_block_pass();
    }

    // The one entry queued, as "id layer", or "" when none was.
    std::string queued() const {
        // More than one entry gives "many", which matches no expected text, so a request queued
        // twice fails instead of passing on its first entry.
        if (me->set_block_list.size() != 1) return me->set_block_list.empty() ? "" : "many";
        const Value& e = me->set_block_list[0];
        return std::to_string(value_int(e[0])) + " " + value_string(e[2]);
    }
};

TEST_F(BlockActions, BreakingFollowsTheLayerRules) {
    struct Case {
        const char* what;
        BlockLayer set_layer;
        const char* solid;
        const char* no_reach;
        const char* back;
        // Empty means refused. The same field also settles the expected return value and whether
        // the arm swings.
        std::string expected;
    };
    // The solid layer falls through to no_reach when empty, but never to the wall: dirt at the
    // back alone gives nothing. For the back layer a stone in front blocks and a torch does not,
    // though both are solid-layer blocks. A break is queued as id 0, which is air.
    const Case cases[] = {
        {"a solid block", BlockLayer::solid, "STONE", nullptr, nullptr, "0 solid"},
        {"a trunk behind an empty solid cell", BlockLayer::solid, nullptr, "LOG_OAK", nullptr, "0 no_reach"},
        {"nothing at all", BlockLayer::solid, nullptr, nullptr, "DIRT", ""},
        {"the wall behind a stone", BlockLayer::back, "STONE", nullptr, "DIRT", ""},
        {"the wall behind an empty cell", BlockLayer::back, nullptr, nullptr, "DIRT", "0 back"},
        {"the wall behind a torch", BlockLayer::back, "TORCH", nullptr, "DIRT", "0 back"},
        {"no wall", BlockLayer::back, nullptr, nullptr, nullptr, ""},
    };
    const GridPos cell{3, -1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one cell, so each layer is emptied first or the blocks of the case
        // before would decide this one.
        for (BlockLayer l : {BlockLayer::solid, BlockLayer::no_reach, BlockLayer::back}) game->set_block(cell, 0, l, true);
        if (c.solid) put(cell, c.solid);
        if (c.no_reach) put(cell, c.no_reach, BlockLayer::no_reach);
        if (c.back) put(cell, c.back, BlockLayer::back);
        me->current_set_layer = c.set_layer;
        me->set_block_list = Value::array();
        me->is_punching = false;
        EXPECT_EQ(me->destroy_block(cell), !c.expected.empty());
        EXPECT_EQ(queued(), c.expected);
        EXPECT_EQ(me->is_punching, !c.expected.empty());
    }
    // A cell of a chunk that is not loaded queues nothing.
    me->current_set_layer = BlockLayer::solid;
    me->set_block_list = Value::array();
    EXPECT_FALSE(me->destroy_block({500, 0}));
    EXPECT_EQ(queued(), "");
}

TEST_F(BlockActions, PlacingChecksItemCellAndSupport) {
    const std::string dirt = std::to_string(id_of("DIRT"));
    struct Case {
        const char* what;
        const char* held;
        BlockLayer layer;
        GridPos cell;
        // Null for survival, otherwise creative.
        const char* creative;
        std::string expected;
        bool punch;
    };
    // Cell {3, 0} has the floor beneath it, while {3, -4} touches nothing, so dirt there needs
    // creative mode and a torch does not. Cells {0, 0} and {0, -1} hold the player, which stops a
    // solid block but not a wall. {3, 1} is the floor itself, whose stone covers the back layer.
    const Case cases[] = {
        {"an empty hand", "AIR", BlockLayer::solid, {3, 0}, nullptr, "", false},
        {"dirt on the floor", "DIRT", BlockLayer::solid, {3, 0}, nullptr, dirt + " solid", true},
        {"dirt in the air", "DIRT", BlockLayer::solid, {3, -4}, nullptr, "", false},
        {"dirt in the air, creative", "DIRT", BlockLayer::solid, {3, -4}, "creative", dirt + " solid", true},
        {"a torch clings anywhere", "TORCH", BlockLayer::solid, {3, -4}, nullptr,
         std::to_string(id_of("TORCH")) + " solid", true},
        {"seeds place their crop", "SEEDS_WHEAT", BlockLayer::solid, {3, 0}, nullptr,
         std::to_string(id_of("WHEAT_STAGE_0")) + " solid", true},
        {"a stick is no block", "STICK", BlockLayer::solid, {3, 0}, nullptr, "", false},
        {"into the player's feet", "DIRT", BlockLayer::solid, {0, 0}, nullptr, "", false},
        {"into the player's head", "DIRT", BlockLayer::solid, {0, -1}, nullptr, "", false},
        {"a wall behind the player", "DIRT", BlockLayer::back, {0, 0}, nullptr, dirt + " back", true},
        {"a wall behind stone", "DIRT", BlockLayer::back, {3, 1}, nullptr, "", false},
        {"a chunk not loaded", "DIRT", BlockLayer::solid, {500, 0}, nullptr, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hold(c.held, 5);
        // Set for every case, since the creative row would otherwise lift the support rule for the
        // rows after it.
        me->gamemode = c.creative ? "creative" : "survival";
        me->current_set_layer = c.layer;
        me->set_block_list = Value::array();
        me->is_punching = false;
        EXPECT_EQ(me->place_block(c.cell), !c.expected.empty());
        EXPECT_EQ(queued(), c.expected);
        EXPECT_EQ(me->is_punching, c.punch);
    }
    // Nothing goes into leaves, on either layer.
    put({4, 0}, "LEAVES", BlockLayer::no_reach);
    // Stops here if the leaves were not set, because the refusals below would then say nothing
    // about leaves.
    ASSERT_NE(game->get_block_id({4, 0}, BlockLayer::no_reach), 0);
    for (BlockLayer layer : {BlockLayer::solid, BlockLayer::back}) {
        hold("DIRT", 5);
        me->current_set_layer = layer;
        me->set_block_list = Value::array();
        EXPECT_FALSE(me->place_block({4, 0}));
    }
}

TEST_F(BlockActions, HoeTillsOnlyOpenGrassAndDirt) {
    const std::string farm = std::to_string(id_of("FARM_LAND")) + " solid";
    put({2, 1}, "GRASS_BLOCK");
    put({3, 1}, "DIRT");
    put({5, 1}, "GRASS_BLOCK");
    // Covers the grass below it with a full block; the torch two lines down stands on grass
    // without covering it.
    put({5, 0}, "STONE");
    put({6, 1}, "GRASS_BLOCK");
    put({6, 0}, "TORCH");
    struct Case {
        const char* what;
        BlockLayer layer;
        GridPos cell;
        std::string expected;
        // Kept apart from expected because the stone row differs: the arm swings, yet nothing is
        // queued and place_block returns false.
        bool punch;
    };
    // No case runs the queue, so {2, 1} is still grass in the last row, and its refusal there is
    // due to the back layer alone.
    const Case cases[] = {
        {"grass", BlockLayer::solid, {2, 1}, farm, true},
        {"dirt", BlockLayer::solid, {3, 1}, farm, true},
        {"stone: a stroke without effect", BlockLayer::solid, {4, 1}, "", true},
        {"grass under stone", BlockLayer::solid, {5, 1}, "", false},
        {"grass under a torch", BlockLayer::solid, {6, 1}, farm, true},
        {"the back layer", BlockLayer::back, {2, 1}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hold("WOODEN_HOE", 60);
        me->current_set_layer = c.layer;
        me->set_block_list = Value::array();
        me->is_punching = false;
        EXPECT_EQ(me->place_block(c.cell), !c.expected.empty());
        EXPECT_EQ(queued(), c.expected);
        EXPECT_EQ(me->is_punching, c.punch);
    }
}

TEST_F(BlockActions, ABreakWearsTheToolUntilItBreaks) {
    put({2, 0}, "STONE");
    put({3, 0}, "STONE");
    // Two uses left: the first break takes it to 1, the second to 0, which destroys it.
    hold("WOODEN_PICKAXE", 2);
    EXPECT_TRUE(me->destroy_block({2, 0}));
    settle();
    EXPECT_EQ(game->get_block_id({2, 0}, BlockLayer::solid), 0);
    EXPECT_EQ(me->item_bar_amounts[0], 1);
    EXPECT_EQ(me->item_bar_names[0], "WOODEN_PICKAXE");

    // Drops the sounds of the first break, so that the count at the end covers only the second.
    heard.clear();
    EXPECT_TRUE(me->destroy_block({3, 0}));
    settle();
    EXPECT_EQ(me->item_bar_names[0], "AIR");
    EXPECT_EQ(me->item_bar_amounts[0], 0);
    // The slot is already AIR, so the tool's name is kept here for the break still to be shown.
    EXPECT_EQ(me->breaking_tool, "WOODEN_PICKAXE");
    // A broken pickaxe causes no pause; the next test shows that swords do.
    EXPECT_EQ(me->sword_breaking_timer, 0.0);
    // The next sound step shows the break once.
    frames(2);
    // The idle value is the text "null", not an empty string. Going back to it is what keeps the
    // break from being shown again.
    EXPECT_EQ(me->breaking_tool, "null");
    const auto names = heard_names();
    // Two frames have run since the break, and the sound must still have been asked for exactly
    // once.
    EXPECT_EQ(std::count(names.begin(), names.end(), "random/tool_break"), 1);
}

TEST_F(BlockActions, WearToBreakingSetsTheSwordPause) {
    struct Case {
        const char* tool;
        std::int64_t durability, damage;
        std::int64_t left;
        double pause;
    };
    // Wear stops at zero: 2 less 5 leaves 0, not -3. Both swords set a pause, 0.5 for gold and 1.0
    // for iron, while an axe breaks without one. Dirt is not a tool, so its stack of 10 is
    // untouched.
    const Case cases[] = {
        {"GOLDEN_SWORD", 1, 1, 0, 0.5},
        {"IRON_SWORD", 2, 5, 0, 1.0},
        {"STONE_AXE", 1, 1, 0, 0.0},
        {"STONE_AXE", 10, 1, 9, 0.0},
        {"DIRT", 10, 1, 10, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        hold(c.tool, c.durability);
        // The call leaves these two as they are when nothing breaks, so values from the case
        // before would show up in this one.
        me->sword_breaking_timer = 0.0;
        me->breaking_tool = "null";
        me->wear_and_update_in_hand_tool(c.damage, false);
        EXPECT_EQ(me->item_bar_amounts[0], c.left);
        EXPECT_EQ(me->item_bar_names[0], c.left > 0 ? c.tool : "AIR");
        EXPECT_EQ(me->breaking_tool, c.left > 0 ? "null" : c.tool);
        EXPECT_DOUBLE_EQ(me->sword_breaking_timer, c.pause);
    }
}

TEST_F(BlockActions, ReplayedWearTakesOnlySlotsAndPositiveDamage) {
    me->item_bar_names[12] = "STONE_SHOVEL";
    me->item_bar_amounts[12] = 5;
    // Slots run from 0 to 35, so 36 and -1 are the first indices outside. Damage must be above
    // zero: subtracting -40 would raise the amount from 5 to 45. The last two have a slot given as
    // text and a missing damage.
    const Value forged[] = {
        Value::array({36, 1}), Value::array({-1, 1}), Value::array({12, 0}), Value::array({12, -40}),
        Value::array({"12", 1}), Value::array({12}),
    };
    for (const Value& args : forged) me->wear_inventory_amount(args);
    EXPECT_EQ(me->item_bar_amounts[12], 5);
    // The same slot with a well-formed list loses 2 of its 5, so the lists above were refused for
    // their content and not because the slot cannot wear.
    me->wear_inventory_amount(Value::array({12, 2}));
    EXPECT_EQ(me->item_bar_amounts[12], 3);
    // A slot already empty stays empty and breaks nothing.
    me->wear_inventory_amount(Value::array({20, 3}));
    EXPECT_EQ(me->item_bar_names[20], "AIR");
    EXPECT_EQ(me->item_bar_amounts[20], 0);
    EXPECT_EQ(me->breaking_tool, "null");
}

TEST_F(BlockActions, PlacingUsesOneOfTheSlotAndBreakingDropsTheBlock) {
    // A single block, so that placing it uses up the slot and the change to AIR can be seen as
    // well.
    hold("DIRT", 1);
    ASSERT_TRUE(me->place_block({3, 0}));
    settle();
    EXPECT_EQ(game->get_block_id({3, 0}, BlockLayer::solid), id_of("DIRT"));
    EXPECT_EQ(me->item_bar_names[0], "AIR");
    EXPECT_EQ(me->item_bar_amounts[0], 0);

    // Far from the player, so that nobody picks the drop up.
    put({-8, 0}, "DIRT");
    // Chosen explicitly, as destroy_block works on the layer currently set.
    me->current_set_layer = BlockLayer::solid;
    ASSERT_TRUE(me->destroy_block({-8, 0}));
    settle();
    EXPECT_EQ(game->get_block_id({-8, 0}, BlockLayer::solid), 0);
    int drops = 0;
    // The items node is searched by type and name, so other nodes and other drops do not count.
    // Exactly one dirt may lie there, which also shows that the placing above dropped nothing.
    for (Node* n : game->items->get_children())
        if (auto* item = dynamic_cast<Item*>(n); item && item->item_name == "DIRT") ++drops;
    EXPECT_EQ(drops, 1);
}

}  // namespace
}  // namespace stratum::test
