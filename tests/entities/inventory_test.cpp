// The player's inventory operations over the three ranges, counting, eating
// and the bow's draw stages.
#include <gtest/gtest.h>

#include "TileWorld.h"
#include "platform/util/ScriptedRandomSource.h"

namespace stratum::test {
namespace {

class Inventory : public TileWorld {
protected:
    Player* me = nullptr;

    // The base setup has to come first, because spawning the player needs the world it builds.
    void SetUp() override {
        TileWorld::SetUp();
        me = &spawn_on_stone_with_empty_slots();
    }

    // The range is half open: slot `to` is left alone. The comma makes both assignments one loop
    // body, so name and amount are set together.
    void fill(std::size_t from, std::size_t to, const std::string& name, std::int64_t amount) {
        for (std::size_t i = from; i < to; ++i) me->item_bar_names[i] = name, me->item_bar_amounts[i] = amount;
    }

    // By default counts all 36 slots, 0 to 8 being the hotbar and 9 to 35 the backpack. A stack
    // held by the pointer is not included.
    std::int64_t total(const std::string& name, std::size_t from = 0, std::size_t to = 36) const {
        std::int64_t n = 0;
        for (std::size_t i = from; i < to; ++i)
            if (me->item_bar_names[i] == name) n += me->item_bar_amounts[i];
        return n;
    }
};

TEST_F(Inventory, GetItemFillsOnlyItsRange) {
    struct Case {
        const char* what;
        int begin, end;
        std::int64_t amount;
        std::int64_t left;
        std::int64_t in_hotbar, in_backpack;
    };
    // `begin` and `end` are half open too, and `left` is what found no room. Nine hotbar slots
    // hold 9 * 64 = 576, so 600 leaves 24; 100 over all slots fits in the hotbar and never reaches
    // the backpack.
    const Case cases[] = {
        {"everything", 0, 36, 100, 0, 100, 0},
        {"the hotbar", 0, 9, 600, 600 - 9 * 64, 9 * 64, 0},
        {"the backpack", 9, 36, 130, 0, 0, 130},
        {"more than all slots", 0, 36, 36 * 64 + 5, 5, 9 * 64, 27 * 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fill(0, 36, "AIR", 0);
        EXPECT_EQ(me->if_get_item_left("DIRT", c.amount, c.begin, c.end), c.left);
        EXPECT_EQ(total("DIRT"), 0);  // the dry run changes nothing
        EXPECT_EQ(me->get_item(Value::array({"DIRT", c.amount, c.begin, c.end, false})), c.left);
        EXPECT_EQ(total("DIRT", 0, 9), c.in_hotbar);
        EXPECT_EQ(total("DIRT", 9, 36), c.in_backpack);
    }
    // A stack over the stack size (four crafting cells dropped as one) takes
    // as many slots as it needs.
    fill(0, 36, "AIR", 0);
    // 256 / 64 = 4 full stacks, which fill slots 0 to 3 and leave slot 4 empty.
    EXPECT_EQ(me->get_item(Value::array({"DIRT", 256, 0, 36, false})), 0);
    EXPECT_EQ(me->item_bar_amounts[3], 64);
    EXPECT_EQ(me->item_bar_names[4], "AIR");
    // A tool takes one empty slot whole, or stays out whole.
    fill(0, 36, "STONE", 64);
    // Slot 20 becomes the single free one. The first pickaxe keeps its whole amount of 250 there,
    // although that is over 64; the second finds no slot and comes back complete.
    me->item_bar_names[20] = "AIR", me->item_bar_amounts[20] = 0;
    EXPECT_EQ(me->get_item(Value::array({"IRON_PICKAXE", 250, 0, 36, false})), 0);
    EXPECT_EQ(me->item_bar_amounts[20], 250);
    EXPECT_EQ(me->get_item(Value::array({"IRON_PICKAXE", 250, 0, 36, false})), 250);
}

TEST_F(Inventory, ClearItemTakesAtMostWhatIsThere) {
    me->item_bar_names[2] = "ARROW", me->item_bar_amounts[2] = 3;
    me->item_bar_names[30] = "ARROW", me->item_bar_amounts[30] = 10;
    // The dry run reports 3 + 10 = 13 of the 20 asked for and removes nothing, as the total after
    // it shows.
    EXPECT_EQ(me->if_clear_item_amount("ARROW", 20), 13);
    EXPECT_EQ(total("ARROW"), 13);
    // Takes all 3 from slot 2, which turns to AIR, and the other 2 from slot 30, leaving 8 there.
    EXPECT_EQ(me->clear_item("ARROW", 5), 5);
    EXPECT_EQ(total("ARROW"), 8);
    EXPECT_EQ(me->item_bar_names[2], "AIR");
    EXPECT_EQ(me->clear_item("ARROW", 50), 8);
    // Empty slots carry the name AIR, yet they do not count as something to clear.
    EXPECT_EQ(me->clear_item("AIR", 5), 0);
}

TEST_F(Inventory, CountingAddsSlotsAndThePointer) {
    // Empty slots must not appear in the count, not even as an AIR entry.
    EXPECT_TRUE(Player::calculate_inventory_dict(me->inventory_value()).empty());
    me->item_bar_names[0] = "DIRT", me->item_bar_amounts[0] = 64;
    me->item_bar_names[35] = "DIRT", me->item_bar_amounts[35] = 64;
    me->mouse_item_name = "DIRT", me->mouse_item_amount = 3;
    // 64 + 64 from the first and last slot and 3 on the pointer make 131 under one name.
    EXPECT_EQ(Player::calculate_inventory_dict(me->inventory_value()), Value::object({{"DIRT", 131}}));
}

TEST_F(Inventory, EatingRestoresHungerUpToTheCap) {
    struct Case {
        std::int64_t hunger;
        std::int64_t after;
        bool still_eating;
    };
    // An apple restores 4. 18 + 4 is cut to 20, and eating stops there with an apple left; 10 + 4
    // = 14 is under the cap, so the player goes on eating.
    for (const Case c : {Case{18, 20, false}, Case{10, 14, true}}) {
        SCOPED_TRACE(c.hunger);
        me->item_bar_names[0] = "APPLE", me->item_bar_amounts[0] = 2;
        me->selected_item_grid = 0;
        me->hunger = c.hunger;
        me->is_eating = true;
        me->eat_timer = 0.0;
        // Forgets earlier sounds so that the burp counted below belongs to this case.
        heard.clear();
        // The bite comes after 1.5 s of chewing once the eat blend is up.
        seconds(1.0);
        EXPECT_EQ(me->hunger, c.hunger);
        seconds(1.2);
        EXPECT_EQ(me->hunger, c.after);
        EXPECT_EQ(me->item_bar_amounts[0], 1);
        EXPECT_EQ(me->is_eating, c.still_eating);
        const auto names = heard_names();
        EXPECT_EQ(std::count(names.begin(), names.end(), "random/burp"), 1);
        if (c.still_eating) {
            // The next apple after another 1.5 s; the slot is then empty.
            seconds(1.6);
            // 14 + 4 = 18, from the second and last apple.
            EXPECT_EQ(me->hunger, 18);
            EXPECT_EQ(me->item_bar_names[0], "AIR");
            EXPECT_EQ(me->item_bar_amounts[0], 0);
        }
        // Stops eating and lets half a second pass, so the next case does not start in the middle
        // of this one's eating.
        me->is_eating = false;
        frames(30);
    }
}

TEST_F(Inventory, EatFoodAppliesEffectsAndIgnoresOtherNames) {
    me->hunger = 5;
    // A name that is no food and a value that is no string are both passed over without changing
    // hunger.
    me->eat_food(Value::array({"STONE"}));
    me->eat_food(Value::array({42}));
    EXPECT_EQ(me->hunger, 5);
    // A draw of 0 meets every chance.
    ScriptedRandomSource scripted({0.0});
    me->eat_food(Value::array({"ROTTEN_FLESH"}));
    EXPECT_EQ(me->hunger, 9);
    // Still the full 30 seconds, because no frame has run to count the effect down.
    EXPECT_DOUBLE_EQ(value_real(me->effect_dict["hungry"]), 30.0);
}

TEST_F(Inventory, BowDrawStagesFollowTheDrawTime) {
    me->item_bar_names[0] = "BOW", me->item_bar_amounts[0] = 200;
    me->selected_item_grid = 0;
    // The item in hand follows the selected slot during a frame, so the bow is there to draw only
    // after this one.
    frames(1);
    EXPECT_EQ(me->in_hand_item_name, "BOW");
    // Held drawn: a bow let go ends its draw.
    me->is_pulling = true;
    struct Case {
        double drawn;
        const char* shown;
    };
    for (const Case c : {Case{0.5, "BOW_PULLING_0"}, Case{0.7, "BOW_PULLING_1"}, Case{1.4, "BOW_PULLING_2"},
                         Case{3.0, "BOW_PULLING_2"}}) {
        SCOPED_TRACE(c.drawn);
        me->shoot_timer = c.drawn;
        // -1 is none of the stages 0 to 2, so a stage remembered from the previous case cannot
        // stand in for this one. That matters for the last two cases, which both show stage 2.
        me->last_shoot_stage = -1;
        frames(1);
        EXPECT_EQ(me->in_hand_item_name, c.shown);
        // The case of 3.0 shows that the draw time is capped at 2 seconds.
        EXPECT_LE(me->shoot_timer, 2.0);
    }
}

TEST_F(Inventory, AnotherSlotEndsTheSwordSwing) {
    me->item_bar_names[0] = "IRON_SWORD", me->item_bar_amounts[0] = 250;
    me->item_bar_names[1] = "DIRT", me->item_bar_amounts[1] = 3;
    me->selected_item_grid = 0;
    frames(1);
    // 0.3 seconds is far longer than the one frame that follows, so reaching exactly 0 must come
    // from changing the slot and not from running out.
    me->attacking_decline_timer = 0.3;
    me->selected_item_grid = 1;
    frames(1);
    EXPECT_EQ(me->in_hand_item_name, "DIRT");
    EXPECT_EQ(me->attacking_decline_timer, 0.0);
}

TEST_F(Inventory, ThrowingMakesAStackInFront) {
    me->face_state = 1;
    // Throwing AIR or an amount of 0 must make no entity.
    me->drop_item("AIR", 3);
    me->drop_item("DIRT", 0);
    EXPECT_TRUE(game->items->get_children().empty());
    me->drop_item("DIRT", 3);
    // Three pieces thrown together become one entity, not three.
    ASSERT_EQ(game->items->get_children().size(), 1u);
}

}  // namespace
}  // namespace stratum::test
