/*
 * Checks how a velocity is moved towards a target velocity, one time step after another. The
 * calculation takes all it needs as arguments and hands back a new velocity, so the tests that run
 * over several frames feed each result into the next call. Single steps are compared with worked
 * numbers first; after that come steps that must change nothing, the arrival at the target, and
 * the braking of a thrown item.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calc/GameCalculator.h"

namespace stratum {
namespace {

using Calc = GameCalculator;
using V = Calc::Vec2;

constexpr double FRAME = 1.0 / 60.0;

TEST(Velocity, OneFrameOfSteering) {
    struct Case {
        const char* what;
        V velocity, target;
        double speed;
        bool flying, ladder;
        V want;
    };
    // Steps are a rate times the frame: at speed 200 that is 2000 / 60 = 33.3 sideways and 4000 /
    // 60 = 66.7 vertically. When less than a step is missing, the result is the target itself, so
    // 199 becomes 200 and not 232.3.
    const Case cases[] = {
        // 10 * move_speed per second sideways: 2000 px/s² for a walker.
        {"walk from rest, falling", {0, 300}, {200, 0}, 200, false, false, {2000 * FRAME, 300}},
        {"walk left", {0, 0}, {-200, 0}, 200, false, false, {-2000 * FRAME, 0}},
        {"run picks up from a walk", {200, 0}, {400, 0}, 200, false, false, {200 + 2000 * FRAME, 0}},
        {"knock-back eases back to the walk", {538.52, -400}, {200, 0}, 200, false, false,
         {538.52 - 2000 * FRAME, -400}},
        {"zombie gains at half the pace", {0, 0}, {100, 0}, 100, false, false, {1000 * FRAME, 0}},
        {"close to the target lands on it", {199, 0}, {200, 0}, 200, false, false, {200, 0}},
        // A vertical target counts only while flying or on a ladder.
        {"jump keeps its speed", {0, -550}, {0, 0}, 200, false, false, {0, -550}},
        {"fly up", {0, 0}, {0, -385}, 200, true, false, {0, -4000 * FRAME}},
        {"flying stops a climb", {0, -385}, {0, 0}, 200, true, false, {0, -385 + 4000 * FRAME}},
        {"ladder climb", {0, 0}, {0, -200}, 200, false, true, {0, -4000 * FRAME}},
        {"ladder catches a fall", {0, 600}, {0, 0}, 200, false, true, {0, 600 - 4000 * FRAME}},
        {"ladder hold reached", {0, 50}, {0, 0}, 200, false, true, {0, 0}},
        // Dropped items brake sideways at 5000 px/s² and keep falling.
        {"thrown item brakes", {1000, 120}, {0, 0}, 500, false, false, {1000 - 5000 * FRAME, 120}},
        {"thrown left brakes", {-1000, 0}, {0, 0}, 500, false, false, {-1000 + 5000 * FRAME, 0}},
        {"slow item stops, never reverses", {0.5, 0}, {0, 0}, 500, false, false, {0, 0}},
    };
    for (const Case& c : cases) {
        const V got = Calc::calculate_velocity_by_data(FRAME, c.velocity, c.target, c.speed, c.flying, c.ladder);
        EXPECT_NEAR(got.x, c.want.x, 1e-9) << c.what;
        EXPECT_NEAR(got.y, c.want.y, 1e-9) << c.what;
    }
}

TEST(Velocity, StepsThatCannotMoveForwardChangeNothing) {
    // Every comparison with NaN is false, so a guard written as "delta <= 0" would let it through.
    // The velocity must come back unchanged on both axes.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const V v{123, -45};
    for (const double delta : {0.0, -FRAME, nan}) {
        EXPECT_EQ(Calc::calculate_velocity_by_data(delta, v, {200, 0}, 200, true, false), v) << delta;
    }
    for (const double speed : {0.0, -200.0, nan}) {
        EXPECT_EQ(Calc::calculate_velocity_by_data(FRAME, v, {200, 0}, speed, true, false), v) << speed;
    }
}

TEST(Velocity, ReachesTheTargetAndHoldsItWhateverTheFrameRate) {
    // The last delta is far too long on purpose: half a second allows a sideways step of 1000
    // where only 200 is missing.
    for (const double delta : {1.0 / 30, 1.0 / 60, 1.0 / 144, 0.5}) {
        V v{0, 0};
        double time = 0;
        // Comparing with != works because the last step lands exactly on 200. The time limit ends
        // the loop if it never does.
        while (v.x != 200 && time < 1) {
            v = Calc::calculate_velocity_by_data(delta, v, {200, -200}, 200, false, true);
            ASSERT_LE(v.x, 200);
            ASSERT_GE(v.y, -200);
            time += delta;
        }
        EXPECT_EQ(v, (V{200, -200})) << delta;
        // about 0.1 s, give or take a frame
        EXPECT_LE(time, 0.1 + delta + 1e-9) << delta;
        EXPECT_EQ(Calc::calculate_velocity_by_data(delta, v, {200, -200}, 200, false, true), v);
    }
}

TEST(Velocity, ThrownItemComesToRestWithoutTurningBack) {
    V v{1000, 0};
    int frames = 0;
    while (std::abs(v.x) >= 0.1) {
        const V next = Calc::calculate_velocity_by_data(FRAME, v, {0, 0}, 500, false, false);
        // The speed must fall in each frame, which also keeps this loop from running forever.
        ASSERT_LT(next.x, v.x);
        ASSERT_GE(next.x, 0);
        v = next;
        ++frames;
    }
    EXPECT_EQ(v.x, 0);
    // One frame takes off 5000 / 60 = 83.3, and 1000 / 83.3 makes 12.
    EXPECT_EQ(frames, 12);  // 0.2 s
}

}  // namespace
}  // namespace stratum
