// Arrows in a small single-player world: flight, sticking, pick-up, strikes
// on players and test beings, the undead rule, fire and lifetimes, and what
// a chunk file keeps of them.
#include <cmath>
#include <limits>

#include "SinglePlayerFixture.h"
#include "TestBeing.h"
#include "entities/Arrow.h"
#include "world/WorldFiles.h"

namespace stratum::test {
namespace {

// Shoots arrows into a scene with a floor and a wall, runs a set time, and checks whether each
// arrow still exists, how it moves and whom it hit. shoot creates arrows through the player's
// summon_arrow, and being puts targets among the mobs and registers them as entities. An arrow may
// be freed while frames run, so tests copy its uuid first and look it up by that where it may be
// gone. The first suite checks the damage formula alone; the last two cover the saved record and
// the factory that rebuilds an arrow.
TEST(ArrowStrike, TheDamageOfASpeed) {
    struct Case {
        double speed;
        const char* shooter;
        double damage;
    };
    // The rows fit one point for each full 300 of speed, and a third of that for a skeleton: 2236
    // / 300 is 7.45, giving 7; 899 / 300 is just under 3, giving 2 and then 2/3. A player's 299
    // gives 0.
    const Case cases[] = {
        {2236, "player", 7},  {1118, "player", 3},        {299, "player", 0},          {224, "player", 0},
        {1825, "skeleton", 2}, {600, "skeleton", 2.0 / 3}, {899, "skeleton", 2.0 / 3}, {300, "skeleton", 1.0 / 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " " << c.shooter);
        // The same length in any direction.
        EXPECT_NEAR(Arrow::strike_damage({c.speed, 0}, c.shooter), c.damage, 1e-9);
        // 0.6 and 0.8 are the sides of a right triangle with hypotenuse 1, so the speed stays
        // c.speed while the direction changes.
        EXPECT_NEAR(Arrow::strike_damage({-c.speed * 0.6, c.speed * 0.8}, c.shooter), c.damage, 1e-9);
    }
}

class Arrows : public SinglePlayerFixture {
protected:
    void SetUp() override {
        SinglePlayerFixture::SetUp();
        // A wall three blocks high at column 5, standing on the floor.
        const std::int64_t stone = static_load().get_block_id_by_name("STONE");
        // Cells are 50 wide, so the wall's left face is at x = 250 and it spans y from -100 to 50,
        // where the floor begins.
        for (std::int64_t y = -2; y <= 0; ++y) game->set_block({5, y}, stone, BlockLayer::solid, true);
        me->position = rest;
    }

    // Rounds, because the quotient may land just below a whole number and cutting it off would
    // lose a frame.
    void play(double seconds) { frames(static_cast<int>(std::lround(seconds / kFrame))); }

    // The shooter word also picks the shooter's uuid and name: "player" credits Mira, anything
    // else a made-up skeleton.
    Arrow& shoot(Vector2 at, Vector2 v, const std::string& shooter = "player", bool undead_damage = true) {
        const std::string u = "arrow-" + std::to_string(++made_);
        Arrow* a = me->summon_arrow(Value::array({u, u, vec2(at.x, at.y), vec2(v.x, v.y), vec2(v.x, v.y), shooter,
                                                  shooter == "player" ? me->uuid : "skel-1",
                                                  shooter == "player" ? "Mira" : "skel", undead_damage}));
        EXPECT_NE(a, nullptr);
        return *a;
    }

    // The mobs node takes ownership, so the reference holds only while the being stays in the
    // scene. Arrows and beings share one counter, which keeps their uuids distinct.
    TestBeing& being(Vector2 at, const std::string& kind) {
        auto made = std::make_unique<TestBeing>(kind);
        made->uuid = "being-" + std::to_string(++made_);
        made->position = at;
        TestBeing* b = game->mobs->add_child(std::move(made));
        game->entities().add(*b);
        return *b;
    }

    bool alive(const std::string& uuid) const { return game->get_entity(uuid) != nullptr; }

    int made_ = 0;
};

TEST_F(Arrows, AnArrowSticksInAWallAndStaysThere) {
    // The wall is 130 away, under a tenth of a second at this speed, so half a second leaves ample
    // time to stick.
    Arrow& a = shoot({120, 20}, {1500, -1});
    const std::string u = a.uuid;
    play(0.5);
    ASSERT_TRUE(alive(u));
    EXPECT_TRUE(a.is_block_attached);
    EXPECT_EQ(a.velocity, Vector2(0, 0));
    EXPECT_LE(a.position.x, 250.0);
    // Together with the check above, the arrow must rest within 20 of the wall's face and not
    // inside it.
    EXPECT_GT(a.position.x, 230.0);
    // It keeps its flight angle.
    EXPECT_GT(a.current_velocity.x, 0.0);
    const Vector2 stuck = a.position;
    play(2);
    EXPECT_EQ(a.position, stuck);
    // Listed in its chunk, to be saved with it.
    const Chunk* record = game->chunks().record(a.chunk_pos);
    ASSERT_NE(record, nullptr);
}

TEST_F(Arrows, AStuckPlayerArrowIsPickedUpWhenThereIsRoomAndHarmsNobody) {
    Arrow& a = shoot({120, 20}, {1500, -1});
    const std::string u = a.uuid;
    play(0.5);
    ASSERT_TRUE(a.is_block_attached);
    // A full inventory: no room, no harm.
    for (std::size_t i = 0; i < 36; ++i) {
        me->item_bar_names[i] = "STONE";
        me->item_bar_amounts[i] = 64;
    }
    // Ten left of the arrow on the floor, so that her body covers it.
    me->position = {a.position.x - 10, rest.y};
    frames(2);
    EXPECT_TRUE(alive(u));
    EXPECT_EQ(me->health, 20);
    // Room again: she steps out and in.
    me->item_bar_names[7] = "AIR";
    me->item_bar_amounts[7] = 0;
    me->position = rest;
    frames(2);
    me->position = {a.position.x - 10, rest.y};
    frames(2);
    EXPECT_FALSE(alive(u));
    // Slot 7 was the only one freed, so the arrow can have gone nowhere else.
    EXPECT_EQ(me->item_bar_names[7], "ARROW");
    EXPECT_EQ(me->item_bar_amounts[7], 1);
    EXPECT_EQ(me->health, 20);
}

TEST_F(Arrows, AStuckSkeletonArrowIsNeverPickedUpAndVanishesAfterTenSeconds) {
    Arrow& skeleton = shoot({120, 20}, {1500, -1}, "skeleton", false);
    // Hits the same wall two rows higher, as a control: a player's arrow must outlast the
    // skeleton's.
    Arrow& players = shoot({120, -80}, {1500, -1});
    const std::string s = skeleton.uuid, p = players.uuid;
    play(0.5);
    ASSERT_TRUE(skeleton.is_block_attached);
    me->position = {skeleton.position.x - 10, rest.y};
    frames(2);
    EXPECT_TRUE(alive(s));
    me->position = rest;
    // With the 0.5 s and two frames before it, this comes to just under 10 s since the shot; the
    // 0.2 s that follows crosses the limit.
    play(9.4);
    EXPECT_TRUE(alive(s));
    play(0.2);
    EXPECT_FALSE(alive(s));
    play(10);
    EXPECT_TRUE(alive(p));
}

TEST_F(Arrows, AFullDrawStrikesAPlayerForSevenAndPushesAlongTheFlight) {
    // From the left of her, flying right.
    me->position = {-100, rest.y};
    // It has 100 to cover at 2236 a second, about 0.045 s or three frames, so four are enough for
    // the hit.
    Arrow& a = shoot({-200, rest.y - 50}, {2236, -1});
    const std::string u = a.uuid;
    frames(4);
    EXPECT_FALSE(alive(u));
    // 20 less the 7 points of a speed of 2236.
    EXPECT_EQ(me->health, 13);
    EXPECT_GT(me->velocity.x, 0.0);
}

TEST_F(Arrows, ACreativePlayerStopsAnArrowHarmlessly) {
    me->gamemode = "creative";
    me->is_flying = false;
    me->position = {-100, rest.y};
    // At this speed a player's arrow would be worth 4 points, so the unchanged health comes from
    // creative mode and not from a weak shot.
    Arrow& a = shoot({-160, rest.y - 50}, {1200, -1});
    const std::string u = a.uuid;
    frames(4);
    EXPECT_TRUE(alive(u));
    EXPECT_EQ(me->health, 20);
    EXPECT_LT(a.velocity.x, 1200.0);
}

TEST_F(Arrows, ASlowArrowPassesThroughBodies) {
    TestBeing& pig = being({-100, rest.y}, "pig");
    // 224 is below the first step of 300 and so worth no damage. In 0.4 s it covers about 90, from
    // -160 to past the pig's box, which spans -120 to -80.
    Arrow& a = shoot({-160, rest.y - 30}, {224, -1});
    const std::string u = a.uuid;
    play(0.4);
    EXPECT_TRUE(pig.hits.empty());
    EXPECT_TRUE(alive(u));
}

TEST_F(Arrows, ASkeletonsArrowPassesThroughTheUndeadAndAPlayersHarmsThem) {
    TestBeing& zombie = being({-100, rest.y}, "zombie");
    Arrow& skeleton = shoot({-160, rest.y - 30}, {1825, -1}, "skeleton", false);
    const std::string s = skeleton.uuid;
    frames(3);
    EXPECT_TRUE(zombie.hits.empty());
    // Taken out before the second shot, with a frame for the removal to happen, so that the one
    // hit counted below can only be the player's.
    skeleton.queue_free();
    frames(1);
    Arrow& player = shoot({-160, rest.y - 30}, {2236, -1});
    const std::string p = player.uuid;
    frames(3);
    ASSERT_EQ(zombie.hits.size(), 1u);
    EXPECT_EQ(value_int(zombie.hits[0][0]), 7);
    // The side names where the arrow came from, not where it is heading.
    EXPECT_EQ(zombie.hits[0][1], "left");
    EXPECT_EQ(zombie.hits[0][3], "arrow_attack");
    // The shooter is passed on as kind, uuid and name joined by dots.
    EXPECT_EQ(zombie.hits[0][4], "player." + me->uuid + ".Mira");
    EXPECT_FALSE(alive(p));
}

TEST_F(Arrows, ASkeletonsFullDrawCostsAPlayerTwo) {
    me->position = {-100, rest.y};
    shoot({-160, rest.y - 50}, {1825, -1}, "skeleton", false);
    frames(3);
    EXPECT_EQ(me->health, 18);
}

TEST_F(Arrows, ABurningArrowSetsABodyAlightForEightSeconds) {
    TestBeing& pig = being({-100, rest.y}, "pig");
    Arrow& a = shoot({-160, rest.y - 30}, {2236, -1});
    a.is_on_fire = true;
    // Differs from the 8 expected on the pig, which shows that the body gets a fixed time and not
    // what is left of the arrow's own.
    a.fire_lasting_timer = 3;
    frames(3);
    ASSERT_EQ(pig.hits.size(), 1u);
    EXPECT_TRUE(pig.is_on_fire);
    EXPECT_EQ(pig.fire_lasting_timer, 8.0);
}

TEST_F(Arrows, AnArrowThatBurnsFourSecondsBurnsAway) {
    Arrow& a = shoot({120, 20}, {1500, -1});
    const std::string u = a.uuid;
    // Longer than four seconds, so the arrow must end by burning up and not by its fire going out.
    // Only the timer is set here; is_on_fire follows from it while frames run.
    a.fire_lasting_timer = 10;
    play(3.9);
    EXPECT_TRUE(alive(u));
    EXPECT_TRUE(a.is_on_fire);
    play(0.2);
    EXPECT_FALSE(alive(u));
}

TEST_F(Arrows, AnArrowComingToRestOnTheFloorStopsSlidingAndKeepsItsAngle) {
    Arrow& a = shoot({-300, 30}, {300, 0});
    const std::string u = a.uuid;
    play(1);
    ASSERT_TRUE(alive(u));
    EXPECT_EQ(a.velocity.x, 0.0);
    // A resting arrow's velocity has no direction left to draw from. current_velocity keeps the
    // last one, so the picture must not turn in the next half second.
    const double angle = a.picture_angle;
    EXPECT_GT(a.current_velocity.x, 0.0);
    play(0.5);
    EXPECT_EQ(a.picture_angle, angle);
}

TEST_F(Arrows, OnlyAPlayersArrowIsWrittenWithItsChunk) {
    Arrow& p = shoot({120, 20}, {10, 0});
    Arrow& s = shoot({120, -20}, {10, 0}, "skeleton", false);
    const auto saved = WorldFiles::entity_record(p);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ((*saved)[0], "arrow");
    EXPECT_EQ((*saved)[5], "player");
    EXPECT_EQ((*saved)[6], me->uuid);
    // No record at all, so a skeleton's arrow is gone once its chunk is unloaded and read again.
    EXPECT_FALSE(WorldFiles::entity_record(s).has_value());
    // And a saved arrow comes back through the factory.
    EntityKindFactory factory;
    // The factory wants the kind, then the uuid, then the record without its own kind word. That
    // word lands at index 2 after the append, hence the erase.
    Value args = Value::array({"arrow", "u-9"});
    for (const Value& v : *saved) args.push_back(v);
    args.erase(2);  // the kind word of the record
    const auto made = factory.make_entity(*game, args);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->uuid, "u-9");
    EXPECT_EQ(made->get_shooter_type(), "player");
}

TEST_F(Arrows, AMalformedCreationListMakesNothing) {
    EntityKindFactory factory;
    // The first list is too short. The other two have the full ten entries and fail on one value
    // each: an infinite x, and a number where the uuid must be text.
    for (const Value& args :
         {Value::array({"arrow"}), Value::array({"arrow", "u", "u", Value::array({std::numeric_limits<double>::infinity(), 0}), Value::array({0, 0}),
                                                 Value::array({0, 0}), "player", "x", "y", true}),
          Value::array({"arrow", 5, "u", Value::array({0, 0}), Value::array({0, 0}), Value::array({0, 0}), "player",
                        "x", "y", true})}) {
        EXPECT_EQ(factory.make_entity(*game, args), nullptr) << args.dump();
    }
}

}  // namespace
}  // namespace stratum::test
