#include "game/TickPacer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "GameFixture.h"

namespace stratum {
namespace {

// Runs frames of `dt` for `seconds` of game time and counts the ticks.
std::int64_t ticks_over(TickPacer& pacer, double dt, double seconds, double& now) {
    std::int64_t ticks = 0;
    const auto frames = static_cast<std::int64_t>(std::llround(seconds / dt));
    for (std::int64_t i = 0; i < frames; ++i) {
        now += dt;
        ticks += pacer.take_due(now);
    }
    return ticks;
}

// The clock keeps 20 ticks a second at every frame rate, including the
// server's measured frames of 16,666 us that fall a hair short of a third of
// a tick, which used to make most ticks wait a fourth frame.
TEST(TickPacer, TwentyTicksASecondAtEveryFrameRate) {
    for (const double dt : {1.0 / 60, 1.0 / 144, 1.0 / 30, 0.016666, 1.0 / 20, 1.0 / 7, 0.3}) {
        SCOPED_TRACE(dt);
        TickPacer pacer(0.05);
        double now = 12.5;
        pacer.start(now);
        const std::int64_t ticks = ticks_over(pacer, dt, 60.0, now);
        EXPECT_NEAR(static_cast<double>(ticks), 1200.0, 1.0);
        EXPECT_EQ(pacer.dropped(), 0);
    }
}

TEST(TickPacer, StallsAreMadeUpOnlyUpToTheBacklog) {
    TickPacer pacer(0.05, 1.0);
    double now = 0;
    pacer.start(now);
    EXPECT_EQ(ticks_over(pacer, 0.01, 1.0, now), 20);
    // A 0.4 s frame: its eight ticks all come now.
    now += 0.4;
    EXPECT_EQ(pacer.take_due(now), 8);
    EXPECT_EQ(pacer.dropped(), 0);
    // A ten-second stall: one second of ticks, the rest dropped, and the clock
    // goes on in step from there.
    now += 10.0;
    EXPECT_EQ(pacer.take_due(now), 20);
    EXPECT_EQ(pacer.dropped(), 180);
    EXPECT_EQ(pacer.take_due(now + 0.049), 0);
    EXPECT_EQ(ticks_over(pacer, 1.0 / 60, 3.0, now), 60);
    // Time that stands still or is not a number gives no tick.
    EXPECT_EQ(pacer.take_due(now), 0);
    EXPECT_EQ(pacer.take_due(std::nan("")), 0);
}

class TickClock : public test::GameFixture {};

// Through the scene's tick task on the fake clock: a day lasts the same at
// 60, 144 and 30 frames a second.
TEST_F(TickClock, TheTickTaskKeepsTwentyASecond) {
    write_options();
    make_world();
    start_game();
    for (const double fps : {60.0, 144.0, 30.0}) {
        SCOPED_TRACE(fps);
        const std::int64_t before = game->clock().tick();
        run_seconds(10.0, 1.0 / fps);
        const std::int64_t ticks = (game->clock().tick() - before + 24000) % 24000;
        EXPECT_NEAR(static_cast<double>(ticks), 200.0, 1.0);
    }
}

}  // namespace
}  // namespace stratum
