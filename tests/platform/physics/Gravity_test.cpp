// The gravity constant is weighed against the jump, the speed cap and fall
// damage; these tests pin the properties the movement rules rely on, at the
// frame rates a player may run.
#include "platform/physics/Gravity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TileFixture.h"
#include "platform/physics/KinematicBody.h"

namespace stratum {
namespace {

using test::TileFixture;

constexpr BoxShape PLAYER_SHAPE{{-15, -90}, {30, 90}};
constexpr double JUMP_VELOCITY = -550;
constexpr double MAX_SPEED = 2000;
constexpr double FALL_DAMAGE_SPEED = 1000;

class AtFrameRate : public ::testing::TestWithParam<int> {
protected:
    double dt() const { return 1.0 / GetParam(); }
};

// One frame in the game's order: move and slide, the jump impulse while on
// the floor, then gravity while not on the floor, capped downward.
void frame(KinematicBody& body, Vec2& v, double walk, bool jump, double dt) {
    v.x = walk;
    v = body.move_and_slide(v, dt);
    if (jump && body.is_on_floor()) v.y += JUMP_VELOCITY;
    else if (!body.is_on_floor()) v.y = std::min(v.y + GRAVITY * dt, MAX_SPEED);
}

// Walks right, jumping once, against a ledge `height` blocks tall that starts
// at x 300; returns the feet's y.
double jump_walking_against(int height, double dt) {
    std::vector<std::string> rows(8, std::string(30, '.'));
    rows.push_back(std::string(30, '#'));
    for (int h = 1; h <= height; ++h)
        for (std::size_t x = 6; x < 30; ++x) rows[static_cast<std::size_t>(8 - h)][x] = '#';
    TileFixture tiles{rows};
    KinematicBody body({285, 400}, PLAYER_SHAPE);  // flush against the wall
    body.colliding_cell = tiles.query();
    Vec2 v{};
    bool jumped = false;
    for (int i = 0; i < static_cast<int>(2.0 / dt); ++i) {
        frame(body, v, 200, !jumped, dt);
        jumped = jumped || v.y < 0;
    }
    return body.position.y;
}

TEST_P(AtFrameRate, JumpClearsOneBlockButNotTwo) {
    EXPECT_DOUBLE_EQ(jump_walking_against(1, dt()), 350) << "should stand on top of the one-block step";
    EXPECT_DOUBLE_EQ(jump_walking_against(2, dt()), 400) << "should still stand at the foot of the wall";
}

TEST_P(AtFrameRate, JumpPeaksBetweenOneAndTwoBlocks) {
    TileFixture tiles{{"..........", "..........", "..........", "..........", "##########"}};
    KinematicBody body({125, 200}, PLAYER_SHAPE);
    body.colliding_cell = tiles.query();
    Vec2 v{};
    double highest = body.position.y;
    bool jumped = false;
    for (int i = 0; i < static_cast<int>(1.0 / dt()); ++i) {
        frame(body, v, 0, !jumped, dt());
        jumped = jumped || v.y < 0;
        highest = std::min(highest, body.position.y);
    }
    const double rise = 200 - highest;
    EXPECT_GT(rise, 50);
    EXPECT_LT(rise, 100);
    EXPECT_DOUBLE_EQ(body.position.y, 200) << "lands again";
}

// The speed at which a body dropped from rest `blocks` blocks above the floor
// meets it: the velocity of the move that lands.
double landing_speed(int blocks, double dt) {
    TileFixture tiles{{".", "##########"}};
    KinematicBody body({125, 50.0 - 50.0 * blocks}, PLAYER_SHAPE);
    body.colliding_cell = tiles.query();
    Vec2 v{};
    for (int i = 0; i < static_cast<int>(5.0 / dt); ++i) {
        const Vec2 before = v;
        frame(body, v, 0, false, dt);
        if (body.is_on_floor()) return before.y;
    }
    return 0;
}

TEST_P(AtFrameRate, FallsOfFourBlocksOrMorePassTheFallDamageSpeed) {
    for (int blocks = 1; blocks <= 3; ++blocks)
        EXPECT_LE(landing_speed(blocks, dt()), FALL_DAMAGE_SPEED) << blocks << " blocks";
    for (int blocks = 4; blocks <= 20; ++blocks)
        EXPECT_GT(landing_speed(blocks, dt()), FALL_DAMAGE_SPEED) << blocks << " blocks";
    // A long fall is held at the speed cap and still lands on the floor.
    EXPECT_DOUBLE_EQ(landing_speed(40, dt()), MAX_SPEED);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, AtFrameRate, ::testing::Values(30, 60, 144),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });

TEST(Gravity, ContinuousPropertiesHold) {
    // The same properties without frame stepping, from v² = 2·g·h.
    EXPECT_GT(JUMP_VELOCITY * JUMP_VELOCITY / (2 * GRAVITY), 50);
    EXPECT_LT(JUMP_VELOCITY * JUMP_VELOCITY / (2 * GRAVITY), 100);
    EXPECT_LT(2 * GRAVITY * 150, FALL_DAMAGE_SPEED * FALL_DAMAGE_SPEED);
    EXPECT_GT(2 * GRAVITY * 200, FALL_DAMAGE_SPEED * FALL_DAMAGE_SPEED);
}

}  // namespace
}  // namespace stratum
