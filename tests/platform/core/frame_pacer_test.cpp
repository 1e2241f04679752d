#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/core/FramePacer.h"

namespace stratum {
namespace {

// A clock that moves only by the pacer's sleeps and the frames' own work.
struct FakeTime {
    double now = 100.0;
    std::vector<double> sleeps;
    FramePacer pacer(double rate) {
        return FramePacer(rate, [this] { return now; }, [this](double s) { sleeps.push_back(s), now += s; });
    }
};

TEST(FramePacer, SleepsOutTheRestOfEachPeriod) {
    FakeTime t;
    FramePacer p = t.pacer(50.0);
    p.wait();  // the first frame starts the count
    EXPECT_TRUE(t.sleeps.empty());
    // Frames of 5 ms each wait 15 ms: 50 frames a second.
    for (int i = 0; i < 10; ++i) {
        t.now += 0.005;
        p.wait();
    }
    ASSERT_EQ(t.sleeps.size(), 10u);
    for (double s : t.sleeps) EXPECT_NEAR(s, 0.015, 1e-9);
    EXPECT_NEAR(t.now, 100.0 + 10 * 0.020, 1e-9);
}

TEST(FramePacer, AFrameLongerThanAPeriodIsNotMadeUpFor) {
    FakeTime t;
    FramePacer p = t.pacer(60.0);
    p.wait();
    t.now += 0.5;  // a stall
    p.wait();
    EXPECT_TRUE(t.sleeps.empty());
    // The next frames are paced from after the stall, not squeezed together.
    t.now += 0.001;
    p.wait();
    ASSERT_EQ(t.sleeps.size(), 1u);
    EXPECT_NEAR(t.sleeps[0], 1.0 / 60.0 - 0.001, 1e-9);
}

TEST(FramePacer, AnUnusableRateFallsBackToTheDefault) {
    for (double rate : {0.0, -5.0, 1e9, std::numeric_limits<double>::quiet_NaN()}) {
        FakeTime t;
        EXPECT_DOUBLE_EQ(t.pacer(rate).period(), 1.0 / FramePacer::DEFAULT_RATE) << rate;
    }
    FakeTime t;
    EXPECT_DOUBLE_EQ(t.pacer(144.0).period(), 1.0 / 144.0);
}

}  // namespace
}  // namespace stratum
