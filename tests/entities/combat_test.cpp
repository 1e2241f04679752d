// Punches, the sword's swing, its window and cooldowns, and the bow's draw
// and shot, against test beings that stand where a test puts them.
#include <cmath>

#include "SinglePlayerFixture.h"
#include "TestBeing.h"
#include "entities/Arrow.h"

namespace stratum::test {
namespace {

class Combat : public SinglePlayerFixture {
protected:
    void play(double seconds) { frames(static_cast<int>(std::lround(seconds / kFrame))); }

    TestBeing& being(double x, const std::string& kind = "pig") {
        auto made = std::make_unique<TestBeing>(kind);
        made->uuid = "being-" + std::to_string(++made_);
        made->position = {x, rest.y};
        TestBeing* b = game->mobs->add_child(std::move(made));
        game->entities().add(*b);
        return *b;
    }

    // Mira faces left, so her sweep area lies to the left of her feet.
    void hold(const std::string& item) {
        me->item_bar_names[0] = item;
        me->item_bar_amounts[0] = 100;
        me->selected_item_grid = 0;
        // The hand takes it this frame; the sword's timer sees it the next.
        frames(2);
    }

    void swing() {
        me->is_punching = true;
        frames(1);
    }

    int made_ = 0;
};

TEST_F(Combat, ASwordTakenInHandWaitsOutAFullCooldownGoldHalf) {
    struct Case {
        const char* sword;
        double cooldown;
    };
    for (const Case c : {Case{"IRON_SWORD", 1.0}, Case{"GOLDEN_SWORD", 0.5}}) {
        SCOPED_TRACE(c.sword);
        hold("AIR");
        play(1.1);
        hold(c.sword);
        EXPECT_NEAR(me->attack_timer, c.cooldown, 1e-9);
        frames(1);
        TestBeing& b = being(rest.x - 40);
        // Too early: the swing plays, restarts the cooldown and hits nothing.
        play(c.cooldown - 0.2);
        swing();
        EXPECT_TRUE(b.hits.empty());
        EXPECT_NEAR(me->attack_timer, c.cooldown - kFrame, 1e-9);
        play(0.5);  // the window is closed again
        play(c.cooldown);
        swing();
        ASSERT_EQ(b.hits.size(), 1u);
        b.queue_free();
        frames(1);
    }
}

TEST_F(Combat, ASwingHitsEveryBodyInTheAreaOnceWearsOnceAndCostsTenSecondsOfHungerOnce) {
    hold("IRON_SWORD");
    play(1.1);
    TestBeing& a = being(rest.x - 30);
    TestBeing& b = being(rest.x - 45);
    TestBeing& c = being(rest.x - 60);
    // A body behind her is not in the area.
    TestBeing& behind = being(rest.x + 60);
    frames(1);
    const double hunger_before = me->hunger_timer;
    swing();
    for (TestBeing* t : {&a, &b, &c}) {
        ASSERT_EQ(t->hits.size(), 1u);
        EXPECT_EQ(value_int(t->hits[0][0]), 6);
        // Each body lies left of the attacker: pushed further left.
        EXPECT_EQ(t->hits[0][1], "right");
        EXPECT_EQ(t->hits[0][3], "player_attack");
        EXPECT_EQ(t->hits[0][4], "Mira");
    }
    EXPECT_TRUE(behind.hits.empty());
    EXPECT_NEAR(me->hunger_timer - hunger_before, 10.0 + kFrame, 1e-6);
    EXPECT_EQ(me->attacking_list.size(), 3u);
}

TEST_F(Combat, TheWindowHitsANewBodyByTheFacingButNoBodyTwiceNorAfterAQuarterSecond) {
    hold("IRON_SWORD");
    play(1.1);
    TestBeing& first = being(rest.x - 40);
    TestBeing& walker = being(rest.x - 400);
    TestBeing& late = being(rest.x - 400);
    swing();
    ASSERT_EQ(first.hits.size(), 1u);
    // Re-entry within the window: out and in again.
    first.position.x = rest.x - 400;
    frames(2);
    first.position.x = rest.x - 40;
    frames(2);
    EXPECT_EQ(first.hits.size(), 1u);
    // A body walking in during the window is hit, pushed along the facing.
    walker.position.x = rest.x - 40;
    frames(1);
    ASSERT_EQ(walker.hits.size(), 1u);
    EXPECT_EQ(walker.hits[0][1], "right");
    // After the window has closed nothing more is hit.
    play(0.25);
    EXPECT_EQ(me->attacking_decline_timer, 0.0);
    EXPECT_TRUE(me->attacking_list.empty());
    late.position.x = rest.x - 40;
    frames(2);
    EXPECT_TRUE(late.hits.empty());
}

TEST_F(Combat, ABlockAtHeadHeightStopsTheSwingAndHoldsAWindowHitUntilItClears) {
    hold("IRON_SWORD");
    play(1.1);
    TestBeing& near = being(rest.x - 40);
    TestBeing& walker = being(rest.x - 400);
    TestBeing& gone = being(rest.x - 400);
    frames(1);
    me->is_up_area_colliding = true;
    swing();
    EXPECT_TRUE(near.hits.empty());
    EXPECT_GT(me->attacking_decline_timer, 0.0);
    walker.position.x = rest.x - 40;
    gone.position.x = rest.x - 40;
    frames(1);
    EXPECT_TRUE(walker.hits.empty());
    // One of the waiting bodies is freed before the head clears.
    gone.queue_free();
    frames(1);
    me->is_up_area_colliding = false;
    me->up_area_colliding_false.emit();
    // The wait resumes in the next frame, the window still open.
    frames(1);
    ASSERT_EQ(walker.hits.size(), 1u);
    EXPECT_TRUE(near.hits.empty());
}

TEST_F(Combat, AWaitingWindowHitEndsWithItsPlayer) {
    hold("IRON_SWORD");
    play(1.1);
    TestBeing& walker = being(rest.x - 400);
    me->is_up_area_colliding = true;
    swing();
    walker.position.x = rest.x - 40;
    frames(1);
    me->queue_free();
    frames(3);
    EXPECT_TRUE(walker.hits.empty());
}

TEST_F(Combat, NeitherCreativePlayersNorItemsNorTheDeadAreStruck) {
    TestBeing& dead = being(rest.x - 40);
    dead.is_dead = true;
    EXPECT_FALSE(me->is_attack_target(dead));
    EXPECT_FALSE(me->is_attack_target(*me));
    TestBeing item("item");
    item.uuid = "i";
    EXPECT_FALSE(me->is_attack_target(item));
    EXPECT_TRUE(me->is_attack_target(being(rest.x - 40, "zombie")));
}

TEST_F(Combat, APunchDealsOnePointAwayFromThePuncherWithoutWear) {
    TestBeing& left = being(rest.x - 40);
    TestBeing& right = being(rest.x + 40);
    const double hunger_before = me->hunger_timer;
    me->punch(Value::array({"entity", left.uuid}));
    me->punch(Value::array({"entity", right.uuid}));
    me->punch(Value::array({"entity", "nobody"}));
    ASSERT_EQ(left.hits.size(), 1u);
    ASSERT_EQ(right.hits.size(), 1u);
    EXPECT_EQ(value_int(left.hits[0][0]), 1);
    EXPECT_EQ(left.hits[0][1], "right");
    EXPECT_EQ(right.hits[0][1], "left");
    EXPECT_EQ(me->hunger_timer, hunger_before);
}

TEST_F(Combat, ASwordHitAtHungerZeroStarvesInTheNextFrame) {
    hold("IRON_SWORD");
    play(1.1);
    me->hunger = 0;
    me->hunger_timer = 0;
    being(rest.x - 40);
    // The swing comes before the hunger count in the frame: it starves at once.
    swing();
    EXPECT_EQ(me->health, 18);
}

TEST(BowDraw, TheArrowSpeedGrowsWithTheDrawUpToTwoSeconds) {
    struct Case {
        double draw, speed;
    };
    Player p;
    for (const Case c : {Case{0.0, 0.0}, Case{0.2, 223.6}, Case{1.0, 1118.0}, Case{2.0, 2236.1}, Case{5.0, 2236.1}}) {
        SCOPED_TRACE(c.draw);
        for (const std::int64_t facing : {1, -1}) {
            const Vector2 v = p.arrow_velocity_for(c.draw, facing);
            EXPECT_NEAR(std::hypot(v.x, v.y), c.speed, 0.1);
            EXPECT_GE(v.x * static_cast<double>(facing), 0.0);
            EXPECT_LE(v.y, 0.0);
            const Vector2 at = p.arrow_start_for(c.draw, facing);
            EXPECT_EQ(at.x, 30.0 * static_cast<double>(facing));
            EXPECT_NEAR(at.y, -52.0 - 25.0 * std::min(c.draw, 2.0) / 2.0, 1e-9);
        }
    }
}

TEST_F(Combat, TheDrawIsCappedAtTwoSecondsWhileABowIsHeld) {
    hold("BOW");
    me->is_pulling = true;
    play(3);
    EXPECT_EQ(me->shoot_timer, 2.0);
    me->is_pulling = false;
    frames(1);
    EXPECT_EQ(me->shoot_timer, 0.0);
    EXPECT_EQ(me->last_shoot_stage, -1);
}

TEST_F(Combat, AShotUsesAnArrowAndHungerInSurvivalAndNeitherInCreative) {
    hold("BOW");
    me->item_bar_names[5] = "ARROW";
    me->item_bar_amounts[5] = 2;
    struct Case {
        const char* gamemode;
        std::int64_t arrows_left;
        double hunger_cost;
    };
    std::size_t shots = 0;
    for (const Case c : {Case{"survival", 1, 10.0}, Case{"creative", 1, 0.0}}) {
        SCOPED_TRACE(c.gamemode);
        me->gamemode = c.gamemode;
        me->shoot_timer = 2.0;
        const double hunger_before = me->hunger_timer;
        me->shoot_arrow();
        ++shots;
        EXPECT_EQ(me->item_bar_amounts[5], c.arrows_left);
        EXPECT_EQ(me->hunger_timer - hunger_before, c.hunger_cost);
        ASSERT_EQ(game->arrows->get_child_count(), shots);
        auto* arrow = dynamic_cast<Arrow*>(game->arrows->get_child(shots - 1));
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->shooter_type, "player");
        EXPECT_EQ(arrow->shooter_uuid, me->uuid);
        EXPECT_EQ(arrow->shooter_name, "Mira");
        EXPECT_TRUE(arrow->is_undead_damage);
        EXPECT_EQ(arrow->entity_name, arrow->uuid);
        EXPECT_EQ(game->get_entity(arrow->uuid), arrow);
        EXPECT_NEAR(std::hypot(arrow->velocity.x, arrow->velocity.y), 2236.1, 0.1);
        EXPECT_LT(arrow->velocity.x, 0.0);  // she faces left
    }
    // Without an arrow in survival nothing is shot.
    me->gamemode = "survival";
    me->item_bar_names[5] = "AIR";
    me->item_bar_amounts[5] = 0;
    me->shoot_timer = 2.0;
    me->shoot_arrow();
    EXPECT_EQ(game->arrows->get_child_count(), shots);
}

TEST_F(Combat, TheShotStartsClearOfItsShooter) {
    hold("BOW");
    me->gamemode = "creative";
    for (const double draw : {0.2, 2.0}) {
        me->shoot_timer = draw;
        me->shoot_arrow();
    }
    me->gamemode = "survival";
    frames(3);
    EXPECT_EQ(me->health, 20);
}

}  // namespace
}  // namespace stratum::test
