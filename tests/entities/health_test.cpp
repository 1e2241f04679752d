// Health, hunger, falls, fire, death and respawn of a single player, driven
// frame by frame on a fixed clock.
#include <cmath>

#include "SinglePlayerFixture.h"
#include "platform/i18n/Translation.h"

namespace stratum::test {
namespace {

// The list follows the order get_damage is given everywhere here: damage, side of the blow,
// health, reason, object. The health is the player's value before the blow, so a test that hits
// several times has to pass the lowered number each time.
Value hit(double damage, const char* side, std::int64_t health, const char* reason, const char* object) {
    return Value::array({damage, side, health, reason, object});
}

// play() rounds to whole frames, so the tests below look about a tenth of a second before and
// after a threshold rather than exactly on it.
class Health : public SinglePlayerFixture {
protected:
    // Seconds of play at the fixed frame time.
    void play(double seconds) { frames(static_cast<int>(std::lround(seconds / kFrame))); }

    // A landing after falling at `speed` in the previous frame.
    void land_after(double speed) {
        // The present speed is cleared so that the fall is known from last_velocity alone; the
        // single frame then handles the landing.
        me->velocity = {0, 0};
        me->last_velocity = {0, speed};
        frames(1);
    }
};

TEST(FallDamage, ThePointsOfALandingByItsSpeed) {
    struct Case {
        double speed;
        std::int64_t points;
    };
    // The expected points fit one for each full 50 of speed above 1000: 1049 gives 0, and 1200
    // gives 200 / 50 = 4. The huge speed gives what 1e9 would, (1e9 - 1000) / 50 = 19999980, so it
    // must not overflow the integer.
    for (const Case c : {Case{900, 0}, Case{1000, 0}, Case{1049, 0}, Case{1050, 1}, Case{1200, 4}, Case{2000, 20},
                         Case{1e300, 19999980}}) {
        SCOPED_TRACE(c.speed);
        EXPECT_EQ(Player::fall_damage_for(c.speed), c.points);
    }
}

TEST_F(Health, ALandingCostsItsPointsOnceAndOnlyInSurvivalOffLadders) {
    struct Case {
        double speed;
        std::string gamemode;
        bool on_ladder;
        std::int64_t health_after;
    };
    // The deadly landing has to stay last: the loop resets health, game mode and ladder but does
    // not revive the player, so a case after it would start dead.
    const Case cases[] = {
        {1049, "survival", false, 20}, {1050, "survival", false, 19}, {1200, "survival", false, 16},
        {1200, "creative", false, 20}, {1200, "survival", true, 20},  {2000, "survival", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " " << c.gamemode << " ladder " << c.on_ladder);
        me->health = 20;
        me->gamemode = c.gamemode;
        me->is_on_ladder = c.on_ladder;
        land_after(c.speed);
        EXPECT_EQ(me->health, c.health_after);
        EXPECT_EQ(me->is_dead, c.health_after == 0);
        // The landing was consumed: the next frame costs nothing more.
        frames(1);
        EXPECT_EQ(me->health, c.health_after);
    }
}

TEST_F(Health, ASoftLandingStillFlashes) {
    // 1049 is the fastest landing in the table above that costs nothing, so the flash cannot come
    // from lost points.
    land_after(1049);
    EXPECT_EQ(me->health, 20);
    EXPECT_GT(me->blink_intensity, 0.3);
}

TEST_F(Health, AHitIsCappedAtTwentyAndCutTowardZero) {
    struct Case {
        std::int64_t health;
        double damage;
        std::int64_t after;
    };
    // 25 counts as 20 and leaves 0, not -5. 20 - 0.67 = 19.33 becomes 19, and 1 - 1.33 = -0.33
    // becomes 0, where rounding down would give -1.
    for (const Case c : {Case{20, 25, 0}, Case{20, 0.67, 19}, Case{1, 1.33, 0}, Case{20, 3, 17}, Case{5, 0, 5}}) {
        SCOPED_TRACE(testing::Message() << c.health << " - " << c.damage);
        // Revives the player after a deadly case, so that is_dead reflects this hit and not an
        // earlier one.
        me->respawn(false);
        me->health = c.health;
        me->get_damage(hit(c.damage, "null", c.health, "fall", "ground"));
        EXPECT_EQ(me->health, c.after);
        EXPECT_EQ(me->is_dead, c.after <= 0);
    }
}

TEST_F(Health, ASidePushesAwayFromTheBlowAndDownPushesNothing) {
    // The speed is cleared before each blow so that the comparison sees one push alone. Negative y
    // is upward: a blow from the left throws the player right and up.
    me->velocity = {};
    me->get_damage(hit(1, "left", 20, "player_attack", "Ann"));
    EXPECT_EQ(me->velocity, Vector2(500, -400));
    me->velocity = {};
    me->get_damage(hit(1, "right", 19, "player_attack", "Ann"));
    EXPECT_EQ(me->velocity, Vector2(-500, -400));
    me->velocity = {};
    me->get_damage(hit(1, "down", 18, "fall", "ground"));
    EXPECT_EQ(me->velocity, Vector2(0, 0));
}

TEST_F(Health, RecoveryStartsElevenAndAHalfSecondsAfterAHitAtHungerSixteen) {
    me->hunger = 16;
    me->get_damage(hit(2, "null", 20, "fall", "ground"));
    ASSERT_EQ(me->health, 18);
    // The checks fall at 11.4, 11.6, 13.0 and 13.2 seconds after the hit, so the second point
    // follows the first by roughly a second and a half, without another long wait.
    play(11.4);
    EXPECT_EQ(me->health, 18);
    play(0.2);
    EXPECT_EQ(me->health, 19);
    play(1.4);
    EXPECT_EQ(me->health, 19);
    play(0.2);
    EXPECT_EQ(me->health, 20);
}

TEST_F(Health, NoRecoveryBelowHungerSixteen) {
    me->hunger = 15;
    me->get_damage(hit(2, "null", 20, "fall", "ground"));
    play(20);
    EXPECT_EQ(me->health, 18);
}

TEST_F(Health, HungerDropsAPointEveryNinetySecondsIdleAndThriceAsFastWhenHungry) {
    // Starts the count at zero, whatever the setup frames have already added to it.
    me->hunger_timer = 0;
    play(89.9);
    EXPECT_EQ(me->hunger, 20);
    play(0.2);
    EXPECT_EQ(me->hunger, 19);

    // 100 seconds outlast the 30.1 played below, so the faster rate holds throughout the
    // measurement. The tolerance at the end allows for rounding to whole frames.
    me->effect_dict["hungry"] = 100;
    me->hunger_timer = 0;
    play(29.9);
    EXPECT_EQ(me->hunger, 19);
    play(0.2);
    EXPECT_EQ(me->hunger, 18);
    // The effect counted down meanwhile.
    EXPECT_NEAR(value_real(me->effect_dict["hungry"]), 100 - 30.1, 0.05);
}

TEST_F(Health, StarvingCostsTwoPointsEveryTwoSecondsUntilDeath) {
    me->hunger = 0;
    me->hunger_timer = 0;
    play(1.9);
    EXPECT_EQ(me->health, 20);
    play(0.2);
    EXPECT_EQ(me->health, 18);
    play(2.0);
    EXPECT_EQ(me->health, 16);
    // After 4.1 seconds 16 points are left; at two points every two seconds they last 16 more, so
    // 20 seconds are enough to die.
    play(20);
    EXPECT_TRUE(me->is_dead);
    // Must stop the test when the chat is empty, since back() on an empty list is undefined.
    ASSERT_FALSE(chat().empty());
    EXPECT_EQ(chat().back().text, "Mira" + tr("DEATH_STARVE"));
}

TEST_F(Health, CreativeNeitherHungersNorRecovers) {
    me->gamemode = "creative";
    me->is_flying = false;
    me->health = 10;
    // 100 seconds is past both the 90 of a hunger point and the wait for recovery. With hunger at
    // 20, a survival player would have healed in that time.
    play(100);
    EXPECT_EQ(me->hunger, 20);
    EXPECT_EQ(me->health, 10);
}

TEST_F(Health, AFireOfEightSecondsCostsAPointASecondFromTheFirstSecond) {
    me->fire_lasting_timer = 8;
    play(0.9);
    EXPECT_TRUE(me->is_on_fire);
    EXPECT_EQ(me->health, 20);
    play(0.2);
    EXPECT_EQ(me->health, 19);
    // By now 10.1 seconds have passed and the fire is out. It cost seven points, not eight: 20 - 7
    // = 13.
    play(9);
    EXPECT_FALSE(me->is_on_fire);
    EXPECT_EQ(me->health, 13);
}

TEST_F(Health, EveryDeathMessageWithItsKillerKinds) {
    struct Case {
        std::string reason, object, expected;
    };
    // For an arrow the object is split at its dots into kind, id and name, so "player.u-1.A.nn"
    // yields "A" and a bare "player" yields an empty name. A reason or arrow kind without a
    // message gives an empty string.
    const Case cases[] = {
        {"fall", "ground", "Mira" + tr("DEATH_FALL")},
        {"starve", "ground", "Mira" + tr("DEATH_STARVE")},
        {"fire", "self", "Mira" + tr("DEATH_FIRE")},
        {"player_attack", "Ann", "Mira" + tr("DEATH_PLAYER_KILL_1") + "Ann" + tr("DEATH_PLAYER_KILL_2")},
        {"zombie_attack", "0b1c-uuid", "Mira" + tr("DEATH_ZOMBIE_KILL")},
        {"arrow_attack", "player.u-1.Ann", "Mira" + tr("DEATH_PLAYER_ARROW_KILL_1") + "Ann" + tr("DEATH_PLAYER_ARROW_KILL_2")},
        // A name with a dot shows up to the dot.
        {"arrow_attack", "player.u-1.A.nn", "Mira" + tr("DEATH_PLAYER_ARROW_KILL_1") + "A" + tr("DEATH_PLAYER_ARROW_KILL_2")},
        {"arrow_attack", "player", "Mira" + tr("DEATH_PLAYER_ARROW_KILL_1") + tr("DEATH_PLAYER_ARROW_KILL_2")},
        {"arrow_attack", "skeleton.u-2.skel", "Mira" + tr("DEATH_SKELETON_ARROW_KILL")},
        {"arrow_attack", "zombie.u-3.z", ""},
        {"lava", "ground", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason + " " + c.object);
        EXPECT_EQ(me->get_death_messgae(c.reason, c.object), c.expected);
    }
}

TEST_F(Health, DeathShowsTheScreenAndTheMessageAndFreezesTheInput) {
    // Opened first so that the check further down can show that dying closes it.
    game->interface_state().is_inventory = true;
    me->get_damage(hit(20, "null", 20, "player_attack", "Ann"));
    ASSERT_TRUE(me->is_dead);
    const std::string message = "Mira" + tr("DEATH_PLAYER_KILL_1") + "Ann" + tr("DEATH_PLAYER_KILL_2");
    ASSERT_FALSE(chat().empty());
    EXPECT_EQ(chat().back().text, message);
    EXPECT_EQ(chat().back().color, "light_sky_blue");
    EXPECT_TRUE(game->interface().is_screen_visible(*game, "death"));
    EXPECT_EQ(game->interface().death_message(), message);
    EXPECT_TRUE(game->interface_state().is_input_frozen);
    EXPECT_FALSE(game->interface_state().is_inventory);
    // Still at its full value because no frame has run since the death.
    EXPECT_EQ(game->interface_state().die_no_press_timer, 1.0);
    // A further hit only overwrites the health.
    me->get_damage(hit(5, "left", 7, "fall", "ground"));
    // The 7 from the list is stored as it stands, without taking off the 5 damage, and the chat
    // keeps its single line: a death is announced once.
    EXPECT_EQ(me->health, 7);
    EXPECT_EQ(chat().size(), 1u);
}

TEST_F(Health, RespawnWaitsForTheChunkRecordThenRestoresEverything) {
    me->effect_dict["hungry"] = 30;
    me->hunger = 3;
    me->fire_lasting_timer = 5;
    // One frame lets the fire take hold before the death, so that the respawn has a burning state
    // to clear.
    frames(1);
    me->get_damage(hit(20, "null", 20, "fire", "self"));
    ASSERT_TRUE(me->is_dead);
    // The respawn point's chunk is not known yet on this peer.
    ASSERT_TRUE(game->chunks().erase({0, -1}));
    // The screen closes and input is released at once, but the player stays dead and frozen at the
    // respawn point until the chunk record exists.
    me->press_respawn();
    EXPECT_EQ(me->attack_timer, 0.5);
    EXPECT_FALSE(game->interface().is_screen_visible(*game, "death"));
    EXPECT_FALSE(game->interface_state().is_input_frozen);
    EXPECT_TRUE(me->is_dead);
    EXPECT_TRUE(me->is_frozen);
    EXPECT_EQ(me->position, Vector2(0, -24));
    // The loader makes the record; the player comes back in that frame.
    int waited = 0;
    // The limit of 600 frames turns a record that never comes into a failed assertion below
    // instead of an endless loop.
    while (!game->chunks().record({0, -1}) && waited < 600) {
        EXPECT_TRUE(me->is_dead);
        frames(1);
        ++waited;
    }
    ASSERT_NE(game->chunks().record({0, -1}), nullptr);
    // Without at least one waited frame the loop's check that the player is still dead would never
    // have run.
    EXPECT_GT(waited, 0);
    frames(1);
    EXPECT_FALSE(me->is_dead);
    EXPECT_FALSE(me->is_frozen);
    EXPECT_EQ(me->health, 20);
    EXPECT_EQ(me->hunger, 20);
    // The timer restarts from zero on respawn and may have run again for up to two frames by now.
    EXPECT_LE(me->hunger_timer, 2 * kFrame);
    EXPECT_EQ(value_real(me->effect_dict["hungry"]), 0);
    EXPECT_FALSE(me->is_on_fire);
    EXPECT_EQ(me->fire_lasting_timer, 0);
    EXPECT_EQ(me->model_roll, 0);
}

TEST_F(Health, ARespawnWithoutAnimationDoesNotWaitAndALivingPlayerIsNotMoved) {
    me->get_damage(hit(20, "null", 20, "fall", "ground"));
    ASSERT_TRUE(game->chunks().erase({0, -1}));
    // Unlike press_respawn in the test above, this call revives the player before it returns,
    // although the chunk record was just erased and no frame runs.
    me->respawn(false);
    EXPECT_FALSE(me->is_dead);
    EXPECT_EQ(me->health, 20);
    EXPECT_EQ(me->dissolve_intensity, -0.6);

    // The chained assignment moves the player and keeps a copy of the place to compare with after
    // the press.
    const Vector2 at = me->position = {200, -24};
    me->press_respawn();
    EXPECT_EQ(me->position, at);
}

TEST_F(Health, AFreedPlayerWaitingToRespawnResumesNothing) {
    me->get_damage(hit(20, "null", 20, "fall", "ground"));
    ASSERT_TRUE(game->chunks().erase({0, -1}));
    me->press_respawn();
    // Frees the player while the respawn is still pending. From here on the test must not touch
    // me, which may point to a destroyed object.
    me->queue_free();
    frames(1);
    // Meets the condition the respawn was waiting for; the frames after it would run any
    // continuation still held for the freed player.
    game->chunks().add({0, -1});
    frames(3);
    // Getting here without a crash is the whole check.
    SUCCEED();
}

}  // namespace
}  // namespace stratum::test
