#include "platform/physics/KinematicBody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "TileFixture.h"
#include "platform/physics/Gravity.h"

namespace stratum {
namespace {

using test::TileFixture;

// A player-sized box with its position between the feet.
constexpr BoxShape PLAYER_SHAPE{{-15, -90}, {30, 90}};
constexpr BoxShape WIDE_SHAPE{{-30, -40}, {60, 40}};

// Drives a body as the game's frame does: the intended horizontal speed (and,
// without gravity, the vertical one) is asked for again, the body moves and
// slides, then gravity acts while it is not on the floor, capped downward.
Vec2 drive(KinematicBody& body, Vec2 intended, double dt, int frames, bool gravity, bool* left_floor = nullptr) {
    Vec2 v = intended;
    for (int i = 0; i < frames; ++i) {
        v.x = intended.x;
        if (!gravity) v.y = intended.y;
        v = body.move_and_slide(v, dt);
        if (left_floor && !body.is_on_floor()) *left_floor = true;
        if (gravity && !body.is_on_floor()) v.y = std::min(v.y + GRAVITY * dt, 2000.0);
    }
    return v;
}

struct MoveCase {
    std::string name;
    std::vector<std::string> grid;
    BoxShape shape;
    Vec2 start;
    Vec2 velocity;
    bool gravity;
    double dt;
    int frames;
    Vec2 end;
    bool on_floor, on_wall, on_ceiling;
    Vec2 end_velocity;
};

// ctest lists each case by its name, not as a dump of its bytes.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class MoveAndSlide : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveAndSlide, EndsWhereTheCellsAllow) {
    const MoveCase& c = GetParam();
    TileFixture tiles{c.grid};
    KinematicBody body(c.start, c.shape);
    body.colliding_cell = tiles.query();
    drive(body, c.velocity, c.dt, c.frames, c.gravity);
    EXPECT_NEAR(body.position.x, c.end.x, 1e-6);
    EXPECT_NEAR(body.position.y, c.end.y, 1e-6);
    EXPECT_EQ(body.is_on_floor(), c.on_floor);
    EXPECT_EQ(body.is_on_wall(), c.on_wall);
    EXPECT_EQ(body.is_on_ceiling(), c.on_ceiling);
    EXPECT_NEAR(body.get_velocity().x, c.end_velocity.x, 1e-9);
    EXPECT_NEAR(body.get_velocity().y, c.end_velocity.y, 1e-9);
}

// Cells are 50 px: column c spans x 50c..50c+50, row r spans y 50r..50r+50.
const std::vector<std::string> FLOOR = {
    "..........", "..........", "..........", "..........", "##########",
};

INSTANTIATE_TEST_SUITE_P(
    TileFixtureCases, MoveAndSlide,
    ::testing::Values(
        // Dropped from two blocks up, the body settles with its feet on row 4.
        MoveCase{"landing_sets_on_floor", FLOOR, PLAYER_SHAPE, {125, 100}, {0, 0}, true, 1.0 / 60, 60,
                 {125, 200}, true, false, false, {0, 0}},
        // A walker meets a single block on the floor: stopped flush at x 300.
        MoveCase{"step_stops_a_walker",
                 {"..........", "..........", "..........", "......#...", "##########"},
                 PLAYER_SHAPE, {125, 200}, {200, 0}, true, 1.0 / 60, 90,
                 {285, 200}, true, true, false, {0, 0}},
        // Walking left into a two-block wall.
        MoveCase{"wall_stops_flush",
                 {"..........", "..........", "#.........", "#.........", "##########"},
                 PLAYER_SHAPE, {225, 200}, {-200, 0}, true, 1.0 / 60, 60,
                 {65, 200}, true, true, false, {0, 0}},
        // A 30 px body drops into a one-block gap and is held by its sides.
        MoveCase{"narrow_body_falls_into_gap",
                 {"..........", "..........", "..........", "..........", "####.#####", "##########"},
                 PLAYER_SHAPE, {125, 200}, {200, 0}, true, 1.0 / 60, 90,
                 {235, 250}, true, true, false, {0, 0}},
        // A 60 px body spans the same gap and walks on over it.
        MoveCase{"wide_body_crosses_gap",
                 {"..........", "..........", "..........", "..........", "####.#####", "##########"},
                 WIDE_SHAPE, {125, 200}, {200, 0}, true, 1.0 / 60, 60,
                 {325, 200}, true, false, false, {200, 0}},
        // A rise meets the ceiling on row 1 after 10 px.
        MoveCase{"ceiling_stops_a_rise",
                 {"..........", "##########", "..........", "..........", "##########"},
                 PLAYER_SHAPE, {125, 200}, {0, -3000}, false, 1.0 / 60, 1,
                 {125, 190}, false, false, true, {0, 0}},
        // Falling at 2000+ px/s onto one floating block: no frame may skip it.
        MoveCase{"fast_fall_onto_single_block",
                 {"..........", "..........", "..........", "..........", "..........", "..........",
                  "..........", "..........", "..........", "..........", "..#......."},
                 PLAYER_SHAPE, {125, 0}, {0, 2500}, false, 1.0 / 60, 30,
                 {125, 500}, true, false, false, {0, 0}},
        MoveCase{"very_fast_fall_in_one_long_frame",
                 {"..........", "..........", "..........", "..........", "..........", "..........",
                  "..........", "..........", "..........", "..........", "..#......."},
                 PLAYER_SHAPE, {125, 0}, {0, 100000}, false, 0.5, 1,
                 {125, 500}, true, false, false, {0, 0}},
        MoveCase{"fast_sideways_at_single_block",
                 {"..........", "..........", "..........", "..........................#"},
                 PLAYER_SHAPE, {125, 200}, {6000, 0}, false, 1.0 / 60, 60,
                 {1285, 200}, false, true, false, {0, 0}},
        // Pressing diagonally into a wall keeps the vertical part (sliding down).
        MoveCase{"slides_down_a_wall",
                 {"......#...", "......#...", "......#...", "......#...", "......#...", "......#...",
                  "......#...", "......#..."},
                 PLAYER_SHAPE, {250, 100}, {300, 400}, false, 1.0 / 60, 30,
                 {285, 300}, false, true, false, {0, 400}},
        // Pressing diagonally into the floor keeps the horizontal part.
        MoveCase{"slides_along_the_floor", FLOOR, PLAYER_SHAPE, {100, 180}, {300, 400}, false, 1.0 / 60, 30,
                 {250, 200}, true, false, false, {300, 0}}),
    [](const auto& info) { return info.param.name; });

TEST(KinematicBody, StandingStillStaysOnTheFloorEveryFrame) {
    // With no gravity added while on the floor the body does not push into it;
    // it must still count as standing, or gravity would flicker on and off.
    TileFixture tiles{FLOOR};
    KinematicBody body({125, 200}, PLAYER_SHAPE);
    body.colliding_cell = tiles.query();
    bool left_floor = false;
    drive(body, {0, 0}, 1.0 / 60, 120, true, &left_floor);
    EXPECT_FALSE(left_floor);
    EXPECT_DOUBLE_EQ(body.position.y, 200);
}

TEST(KinematicBody, MovingUpLeavesTheFloorAndNeverStandsOnAirOrAWallTop) {
    TileFixture tiles{FLOOR};
    KinematicBody body({125, 200}, PLAYER_SHAPE);
    body.colliding_cell = tiles.query();
    body.move_and_slide({0, -550}, 1.0 / 60);
    EXPECT_FALSE(body.is_on_floor());
    // Upward with the feet exactly on the floor line: not standing.
    body.position = {125, 200};
    body.move_and_slide({0, -0.0001}, 1e-9);
    EXPECT_FALSE(body.is_on_floor());
    // A body beside a wall (touching only its side) is not standing on it.
    TileFixture wall{{"......#", "......#"}};
    KinematicBody side({285, 60}, PLAYER_SHAPE);
    side.colliding_cell = wall.query();
    side.move_and_slide({0, 0}, 1.0 / 60);
    EXPECT_FALSE(side.is_on_floor());
}

TEST(KinematicBody, BodyInsideABlockCanMoveOut) {
    // A block placed into the body must not trap it: only newly entered cells stop it.
    TileFixture tiles{{"..........", "..........", "..#.......", "..#......."}};
    KinematicBody body({125, 190}, PLAYER_SHAPE);
    body.colliding_cell = tiles.query();
    EXPECT_TRUE(body.is_inside_colliding_cell());
    body.move_and_slide({-600, 0}, 0.1);
    EXPECT_NEAR(body.position.x, 65, 1e-9);
    EXPECT_FALSE(body.is_on_wall());
    EXPECT_FALSE(body.is_inside_colliding_cell());
}

TEST(KinematicBody, CornerSeamsOfNeighbouringBlocksDoNotSnag) {
    // A floor made of separate cells, walked at 2000 px/s: the seams between
    // them must never stop the body, in either direction.
    TileFixture tiles{{"....................", "####################"}};
    KinematicBody body({125, 50}, PLAYER_SHAPE);
    body.colliding_cell = tiles.query();
    body.move_and_slide({2000, 0}, 0.25);
    EXPECT_NEAR(body.position.x, 625, 1e-9);
    body.move_and_slide({-2000, 0}, 0.25);
    EXPECT_NEAR(body.position.x, 125, 1e-9);
    EXPECT_FALSE(body.is_on_wall());
    EXPECT_TRUE(body.is_on_floor());
}

TEST(KinematicBody, NegativeCellsCollideLikeAnyOther) {
    // Floor division matters left of and above the origin.
    auto query = [](std::int64_t x, std::int64_t y) { return y == -1 && x == -3; };
    KinematicBody body({-125, -200}, PLAYER_SHAPE);
    body.colliding_cell = query;
    body.move_and_slide({0, 3000}, 1.0 / 10);
    EXPECT_NEAR(body.position.y, -50, 1e-9);
    EXPECT_TRUE(body.is_on_floor());
}

TEST(KinematicBody, CorruptInputMovesNothingAndNeverHangs) {
    TileFixture tiles{FLOOR};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    KinematicBody body({125, 100}, PLAYER_SHAPE);
    body.colliding_cell = tiles.query();

    Vec2 v = body.move_and_slide({nan, inf}, 1.0 / 60);
    EXPECT_EQ(v, (Vec2{0, 0}));
    EXPECT_EQ(body.position, (Vec2{125, 100}));

    body.move_and_slide({100, 100}, nan);
    body.move_and_slide({100, 100}, -1);
    EXPECT_EQ(body.position, (Vec2{125, 100}));

    // A huge but finite speed is bounded and still stopped by the floor.
    body.move_and_slide({0, 1e300}, 1.0);
    EXPECT_NEAR(body.position.y, 200, 1e-9);

    // A position from nowhere (NaN or far outside any world) stays put.
    body.position = {nan, 0};
    body.move_and_slide({100, 0}, 1.0);
    EXPECT_TRUE(std::isnan(body.position.x));
    body.position = {1e200, 0};
    body.move_and_slide({100, 100}, 1.0);
    EXPECT_EQ(body.position, (Vec2{1e200, 0}));
    EXPECT_FALSE(body.is_on_floor());
}

TEST(KinematicBody, WithoutACellQueryNothingCollides) {
    KinematicBody body({0, 0}, PLAYER_SHAPE);
    body.move_and_slide({100, 200}, 0.5);
    EXPECT_EQ(body.position, (Vec2{50, 100}));
    EXPECT_FALSE(body.is_on_floor());
}

}  // namespace
}  // namespace stratum
