// Dropped items: their start lists, merging and pick-up, attraction, the
// no-collect time, burning, the model and saving with their chunk.
#include <gtest/gtest.h>

#include "TileWorld.h"
#include "entities/Item.h"

namespace stratum::test {
namespace {

class Items : public TileWorld {
protected:
    Player* me = nullptr;

    void SetUp() override {
        TileWorld::SetUp();
        for (std::int64_t x = -20; x <= 20; ++x) game->set_block({x, 1}, id_of("STONE"), BlockLayer::solid, true);
        // The player stands far to the left unless a test moves it.
        me = &spawn({-775.0, 50.0});
        frames(2);
        for (std::size_t i = 0; i < 36; ++i) me->item_bar_names[i] = "AIR", me->item_bar_amounts[i] = 0;
    }

    Item* drop(const std::string& name, std::int64_t amount, Vector2 at, double no_collect = 0.0, double vx = 0.0) {
        Entity* e = game->create_entity(
            Value::array({"item", name, vec2(at.x, at.y), amount, vx, no_collect, random_uuid_v4()}));
        return dynamic_cast<Item*>(e);
    }

    std::vector<Item*> items() const {
        std::vector<Item*> out;
        for (Node* n : game->items->get_children())
            if (auto* i = dynamic_cast<Item*>(n); i && !i->get_is_freed()) out.push_back(i);
        return out;
    }

    // A frame of the stacks, then the merging pass, as the task runs it.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            game->merge_items();
        }
    }

    std::int64_t total(const std::string& name) const {
        std::int64_t n = 0;
        for (std::size_t i = 0; i < 36; ++i)
            if (me->item_bar_names[i] == name) n += me->item_bar_amounts[i];
        return n;
    }
};

TEST_F(Items, TheThreeStartListsMeanTheSame) {
    const auto a = Item::from_create_args(Value::array({"item", "DIRT", vec2(10, 20), 3, 500.0, 1.0, "u"}));
    const auto b = Item::from_summon_args(Value::array({"DIRT", vec2(10, 20), 3, 500.0, 1.0, "u"}));
    const auto c = Item::from_init_args(Value::array({"u", "DIRT", vec2(10, 20), 3, 1.0, 500.0}));
    for (const auto* s : {&a, &b, &c}) {
        ASSERT_TRUE(s->has_value());
        EXPECT_EQ((*s)->uuid, "u");
        EXPECT_EQ((*s)->name, "DIRT");
        EXPECT_EQ((*s)->amount, 3);
        EXPECT_DOUBLE_EQ((*s)->no_collect_time, 1.0);
        EXPECT_DOUBLE_EQ((*s)->x_velocity, 500.0);
        EXPECT_EQ((*s)->position, (Vector2{10, 20}));
    }
    // Lists of another shape make nothing.
    EXPECT_FALSE(Item::from_create_args(Value::array({"arrow", "DIRT", vec2(1, 2), 3, 0, 0, "u"})));
    EXPECT_FALSE(Item::from_create_args(Value::array({"item", "DIRT", vec2(1, 2), 0, 0, 0, "u"})));
    EXPECT_FALSE(Item::from_create_args(Value::array({"item", "AIR", vec2(1, 2), 3, 0, 0, "u"})));
    EXPECT_FALSE(Item::from_create_args(Value::array({"item", "DIRT", "x", 3, 0, 0, "u"})));
    EXPECT_FALSE(Item::from_init_args(Value::array({})));
}

TEST_F(Items, TouchingStacksMergeUpToTheStackSize) {
    struct Case {
        const char* what;
        const char* name;
        std::int64_t a, b;
        std::vector<std::int64_t> after;  // sorted, largest first
    };
    const Case cases[] = {
        {"40 + 40", "DIRT", 40, 40, {64, 16}},
        {"20 + 20", "DIRT", 20, 20, {40}},
        {"two pickaxes", "IRON_PICKAXE", 100, 100, {100, 100}},
        {"16 + 1 signs", "SIGN", 16, 1, {16, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (Item* i : items()) i->destroy_entity(Value::array());
        frames(1);
        drop(c.name, c.a, {200, 50});
        drop(c.name, c.b, {205, 50});
        step(4);
        std::vector<std::int64_t> amounts;
        for (Item* i : items()) amounts.push_back(i->item_amount);
        std::sort(amounts.rbegin(), amounts.rend());
        EXPECT_EQ(amounts, c.after);
    }
}

// The neighbour search goes by cells of the item grid: stacks on either side
// of a cell border still meet, in a compact heap and in a scene whose stacks
// lie so far apart that the grid searches instead of keeping a table of cells.
TEST_F(Items, StacksAcrossACellBorderMerge) {
    struct Case {
        const char* what;
        Vector2 a, b;
        bool merge;
        // Which one takes the other in: the first to look (the first made)
        // when each sees the other.
        bool first_keeps;
    };
    const Case cases[] = {
        {"a column border", {398, 30}, {402, 30}, true, true},
        {"the column border at 0", {-2, 30}, {2, 30}, true, true},
        {"a row border", {1200, 78}, {1200, 82}, true, true},
        {"both borders", {398, 78}, {402, 82}, true, true},
        // The sensor reaches a block's height up: only the lower one sees the
        // upper, which stands in the first row its search looks at.
        {"the top row of the reach", {1200, 38}, {1200, 100}, true, false},
        {"just out of reach", {387, 30}, {412, 30}, false, false},
    };
    for (const bool spread : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (spread ? ", stacks far apart" : ""));
            for (Item* i : items()) i->destroy_entity(Value::array());
            frames(1);
            if (spread) {
                drop("STONE", 1, {-1590, -1590});
                drop("STONE", 1, {2390, 2390});
            }
            NodeHandle<Item> a = drop("DIRT", 3, c.a);
            NodeHandle<Item> b = drop("DIRT", 4, c.b);
            step(1);
            std::int64_t total = 0, left = 0;
            for (const Item* i : items())
                if (i->item_name == "DIRT") total += i->item_amount, ++left;
            EXPECT_EQ(total, 7);
            EXPECT_EQ(left, c.merge ? 1 : 2);
            if (c.merge) {
                const NodeHandle<Item>& keeper = c.first_keeps ? a : b;
                EXPECT_EQ(keeper.get() ? keeper.get()->item_amount : 0, 7);
            }
        }
    }
}

TEST_F(Items, AMergeWeighsTheSpeeds) {
    Item* a = drop("DIRT", 20, {200, 40});
    Item* b = drop("DIRT", 20, {205, 40});
    a->velocity = {300, 0};
    b->velocity = {-100, 0};
    game->item_to_combine.claim(*a, *b);
    game->merge_items();
    EXPECT_EQ(a->item_amount, 40);
    EXPECT_TRUE(b->get_is_freed());
    EXPECT_DOUBLE_EQ(a->velocity.x, 100.0);
    EXPECT_TRUE(a->model().second_copy);
}

TEST_F(Items, ThreeStacksMergeIntoOneInOnePass) {
    Item* a = drop("DIRT", 5, {200, 50});
    Item* b = drop("DIRT", 6, {205, 50});
    Item* c = drop("DIRT", 7, {210, 50});
    // a takes b, and b had claimed c: c goes to a, which took b.
    game->item_to_combine.claim(*a, *b);
    game->item_to_combine.claim(*b, *c);
    game->merge_items();
    EXPECT_EQ(a->item_amount, 18);
    EXPECT_TRUE(b->get_is_freed());
    EXPECT_TRUE(c->get_is_freed());
    EXPECT_TRUE(game->item_to_combine.empty());
    // Claims of stacks gone are dropped.
    Item* gone = drop("DIRT", 4, {215, 50});
    game->item_to_combine.claim(*gone, *a);
    gone->destroy_entity(Value::array());
    frames(1);
    game->merge_items();
    EXPECT_EQ(a->item_amount, 18);
}

TEST_F(Items, PickUpTakesWhatFits) {
    me->position = {200, 50};
    // Room for 10: every slot full of stone but one slot with 54 dirt.
    for (std::size_t i = 0; i < 36; ++i) me->item_bar_names[i] = "STONE", me->item_bar_amounts[i] = 64;
    me->item_bar_names[7] = "DIRT", me->item_bar_amounts[7] = 54;
    NodeHandle<Item> stack = drop("DIRT", 30, {200, 50});
    step(2);
    EXPECT_EQ(total("DIRT"), 64);
    ASSERT_NE(stack.get(), nullptr);
    EXPECT_EQ(stack.get()->item_amount, 20);
    // Room for all of it: the stack goes.
    me->item_bar_names[3] = "AIR", me->item_bar_amounts[3] = 0;
    me->position = {-400, 50};
    step(2);
    me->position = {200, 50};
    step(2);
    EXPECT_EQ(total("DIRT"), 84);
    EXPECT_EQ(stack.get(), nullptr);
    EXPECT_TRUE(items().empty());
    // A stack of 1 left shows no second copy.
    Item* two = drop("DIRT", 2, {0, 50});
    two->update_item(1);
    EXPECT_FALSE(two->model().second_copy);
}

// A crowded sensor remembers every body inside it, also past the first few:
// a player standing in a heap of full stacks is met once, when it steps in,
// and not again each frame (a slot freed meanwhile takes nothing until it
// steps out and back in). Stacks of other items lie among them.
TEST_F(Items, ABodyInACrowdedSensorIsMetOnlyWhenItEnters) {
    me->position = {205, 50};
    for (std::size_t i = 0; i < 36; ++i) me->item_bar_names[i] = "STONE", me->item_bar_amounts[i] = 64;
    for (const double x : {200.0, 203.0, 206.0, 209.0}) {
        drop("DIRT", 64, {x, 50});
        drop("SAND", 64, {x + 1.0, 50});
    }
    step(3);
    ASSERT_EQ(items().size(), 8u);
    me->item_bar_names[3] = "AIR", me->item_bar_amounts[3] = 0;
    step(3);
    EXPECT_EQ(items().size(), 8u);
    EXPECT_EQ(total("DIRT") + total("SAND"), 0);
    me->position = {-400, 50};
    step(2);
    me->position = {205, 50};
    step(2);
    // One stack fills the freed slot; the rest stay.
    EXPECT_EQ(items().size(), 7u);
    EXPECT_EQ(total("DIRT") + total("SAND"), 64);
}

TEST_F(Items, AStackInAHoleJustDugIsTaken) {
    // The player stands on the floor; the stack lies in the cell dug under
    // its neighbour's feet, a block lower.
    me->position = {225, 50};
    game->set_block({5, 1}, 0, BlockLayer::solid, true);
    game->set_block({5, 2}, id_of("STONE"), BlockLayer::solid, true);
    NodeHandle<Item> stack = drop("DIRT", 1, {275, 100}, 0.0);
    step(30);
    EXPECT_EQ(stack.get(), nullptr);
    EXPECT_EQ(total("DIRT"), 1);
}

TEST_F(Items, AThrownStackWaitsItsSecondThenIsTaken) {
    me->position = {200, 50};
    NodeHandle<Item> stack = drop("DIRT", 3, {200, 50}, 1.0);
    step(30);
    EXPECT_NE(stack.get(), nullptr);
    EXPECT_EQ(total("DIRT"), 0);
    // The player has not moved; the re-armed sensors meet it again.
    step(35);
    EXPECT_EQ(stack.get(), nullptr);
    EXPECT_EQ(total("DIRT"), 3);
}

TEST_F(Items, ATimerEndingOnExactlyZeroReArmsToo) {
    me->position = {200, 50};
    NodeHandle<Item> stack = drop("DIRT", 3, {200, 50}, 2.0);
    step(2);
    // The next frame takes it to exactly 0.
    stack.get()->no_collect_timer = kFrame;
    step(2);
    EXPECT_EQ(stack.get(), nullptr);
    EXPECT_EQ(total("DIRT"), 3);
}

TEST_F(Items, AttractionGrowsAsTheStackNears) {
    struct Case {
        double distance;
        double step;
    };
    // 50 px/s at 60 px, 300 px/s at 10 px, nothing at 0.
    for (const Case c : {Case{60, 50.0 * kFrame}, Case{10, 300.0 * kFrame}, Case{0, 0.0}, Case{-60, -50.0 * kFrame}}) {
        SCOPED_TRACE(c.distance);
        Item* stack = drop("DIRT", 1, {300, 50}, 0.0);
        me->position = {300 + c.distance, 50};
        stack->attract_target = NodeHandle<PlayerEntity>(me);
        stack->update_attraction(kFrame);
        EXPECT_NEAR(stack->position.x, 300 + c.step, 1e-9);
        stack->destroy_entity(Value::array());
        frames(1);
    }
    // Never past the player.
    Item* close = drop("DIRT", 1, {300, 50}, 0.0);
    me->position = {301, 50};
    close->attract_target = NodeHandle<PlayerEntity>(me);
    close->update_attraction(1.0);
    EXPECT_DOUBLE_EQ(close->position.x, 301);
}

TEST_F(Items, ABlockDropGoesAtOnceToAPlayerBesideIt) {
    me->position = {250, 50};
    Item* near = drop("DIRT", 1, {200, 50}, 0.0);
    Item* far = drop("DIRT", 1, {100, 50}, 0.0);
    EXPECT_EQ(near->attract_target.get(), me);
    EXPECT_EQ(far->attract_target.get(), nullptr);
}

TEST_F(Items, AStackFallsAndIsBraked) {
    Item* stack = drop("DIRT", 1, {400, -100}, 2.0, 1000.0);
    step(60);
    EXPECT_NEAR(stack->position.y, 50.0, 0.5);
    EXPECT_LT(std::fabs(stack->velocity.x), 0.1);
    EXPECT_GT(stack->position.x, 400.0);
}

// The floor under a resting stack is looked at again once a block changes:
// each time its floor is broken, it falls to the next one and rests there.
TEST_F(Items, AStackFallsWhenItsFloorIsBrokenAndRestsOnTheNext) {
    for (std::int64_t x = 0; x <= 20; ++x) {
        game->set_block({x, 5}, id_of("STONE"), BlockLayer::solid, true);
        game->set_block({x, 9}, id_of("STONE"), BlockLayer::solid, true);
    }
    Item* stack = drop("DIRT", 1, {425, 50}, 2.0);
    step(20);
    EXPECT_NEAR(stack->position.y, 50.0, 0.01);
    for (const double floor : {250.0, 450.0}) {
        game->set_block({8, static_cast<std::int64_t>(floor / 50.0) - 4}, 0, BlockLayer::solid, true);
        step(60);
        EXPECT_NEAR(stack->position.y, floor, 0.5);
        step(30);
        EXPECT_NEAR(stack->position.y, floor, 0.5);
    }
}

TEST_F(Items, AStackBurnsAwayAfterFourSeconds) {
    NodeHandle<Item> stack = drop("DIRT", 1, {400, 50}, 2.0);
    stack.get()->fire_lasting_timer = 10.0;
    step(2);
    EXPECT_TRUE(stack.get()->is_on_fire);
    seconds(3.8);
    EXPECT_NE(stack.get(), nullptr);
    seconds(0.3);
    EXPECT_EQ(stack.get(), nullptr);
}

TEST_F(Items, TheModelFollowsTheItem) {
    struct Case {
        const char* name;
        std::int64_t amount;
        Item::ModelKind kind;
        const char* picture;
        bool second;
    };
    const Case cases[] = {
        {"DIRT", 2, Item::ModelKind::cube, "ModelBlocks/dirt.png", true},
        {"STICK", 1, Item::ModelKind::flat, "Items/stick.png", false},
        {"IRON_SWORD", 250, Item::ModelKind::flat, "Items/iron_sword.png", false},
        {"PIG_SPAWN_EGG", 3, Item::ModelKind::spawn_egg, "Items/spawn_egg.png", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Item* stack = drop(c.name, c.amount, {400, 50}, 2.0);
        ASSERT_NE(stack, nullptr);
        EXPECT_EQ(stack->model().kind, c.kind);
        EXPECT_EQ(stack->model().picture, c.picture);
        EXPECT_EQ(stack->model().second_copy, c.second);
    }
    const Item* egg = items().back();
    EXPECT_NE(egg->model().base_tint, Color());
}

TEST_F(Items, StacksAreSavedWithTheirChunk) {
    Item* stack = drop("DIRT", 7, {430, 50}, 2.0);
    const GridPos chunk = chunk_of_point(430, 50);
    const Chunk* record = game->chunk_record_at({8, 0});
    ASSERT_NE(record, nullptr);
    const auto& list = record->entity_list;
    EXPECT_NE(std::find(list.begin(), list.end(), stack->uuid), list.end());
    EXPECT_EQ(stack->get_item_amount(), 7);
    EXPECT_EQ(stack->get_entity_name(), "DIRT");
    (void)chunk;
}

}  // namespace
}  // namespace stratum::test
