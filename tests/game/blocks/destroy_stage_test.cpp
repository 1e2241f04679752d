// The crack stage and dig-sound arithmetic of the break overlay.
#include <gtest/gtest.h>

#include <limits>

#include "game/DestroyLight.h"

namespace stratum {
namespace {

TEST(CrackStage, FollowsTheShareOfTheBreakTime) {
    struct Case {
        double timer, total;
        int stage;
    };
    const Case cases[] = {
        {0.01, 0.8, 1}, {0.099, 0.8, 1}, {0.1, 0.8, 2},  {0.45, 0.8, 5},
        {0.79, 0.8, 8}, {0.8, 0.8, 9},   {5.0, 0.8, 9},  {1e300, 0.8, 9},
        // An instant block breaks on the first held frame; a negative total never.
        {0.001, 0.0, 9}, {0.5, -1.0, 0}, {1e9, -0.5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DestroyLight::crack_stage(c.timer, c.total), c.stage) << c.timer << " / " << c.total;
    EXPECT_EQ(DestroyLight::crack_stage(std::numeric_limits<double>::quiet_NaN(), 1.0), 0);
}

TEST(CrackStage, DigSoundWindows) {
    struct Case {
        double timer;
        bool plays;
    };
    const Case cases[] = {
        {0.05, false}, {0.069, false}, {0.071, true}, {0.08, true},  {0.089, true}, {0.0905, false},
        {0.2, false},  {0.331, true}, {0.335, true}, {0.345, false}, {0.585, true}, {0.6, false},
    };
    for (const Case& c : cases) EXPECT_EQ(DestroyLight::is_dig_sound_frame(c.timer), c.plays) << c.timer;
}

}  // namespace
}  // namespace stratum
