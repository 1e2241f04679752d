// The day's arithmetic: where the stored sky light steps, the colours and the
// arcs, all as pure functions of the tick.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "game/DayCycle.h"

namespace stratum {
namespace {

// Walks a whole day from midnight, as the clock does, and lists every tick on
// which the stored sky light changed.
std::vector<std::pair<std::int64_t, std::int64_t>> steps_of_one_day(std::int64_t start_level) {
    std::vector<std::pair<std::int64_t, std::int64_t>> steps;
    std::int64_t stored = start_level;
    for (std::int64_t t = 0; t < DayCycle::DAY_TICKS; ++t) {
        // A result comes back only when the level changes, and it must be stored before the next
        // tick, since each answer depends on the level held so far. The false asks for the rule of
        // an ordinary tick.
        if (auto next = DayCycle::next_sky_light(t, stored, false)) {
            stored = *next;
            steps.emplace_back(t, stored);
        }
    }
    return steps;
}

TEST(DayCycle, StoredSkyLightStepsOnTheTicksOfTheDay) {
    // A step falls on the first tick whose level, cut to a whole number, reaches the next multiple
    // of 16, or 255 at full day. At 6753 that is 753 / 3000 * 255 = 64.005, while 6752 still gives
    // 63. In the evening 18165 gives 240.975, cut to 240. The walk ends on 48, the level it began
    // with, so the next day repeats it.
    const std::vector<std::pair<std::int64_t, std::int64_t>> expected = {
        {6753, 64},   {6942, 80},   {7130, 96},   {7318, 112},  {7506, 128},  {7695, 144},  {7883, 160},
        {8071, 176},  {8259, 192},  {8448, 208},  {8636, 224},  {8824, 240},  {9000, 255},  {18165, 240},
        {18353, 224}, {18542, 208}, {18730, 192}, {18918, 176}, {19106, 160}, {19295, 144}, {19483, 128},
        {19671, 112}, {19859, 96},  {20048, 80},  {20236, 64},  {20424, 48}};
    EXPECT_EQ(steps_of_one_day(48), expected);
}

TEST(DayCycle, SkyLightBelowTheNightLevelIsRaisedAndKept) {
    // 500 / 3000 * 255 is 42.5, which lies under the floor of 48 that the night keeps.
    EXPECT_EQ(DayCycle::computed_sky_light(6500), 48);
    EXPECT_EQ(DayCycle::next_sky_light(6500, 48, false), std::nullopt);
    EXPECT_EQ(DayCycle::next_sky_light(6500, 48, true), std::nullopt);  // unchanged, even at a start
}

TEST(DayCycle, AStartTakesAnyLevelAndThenWaitsForTheNextStep) {
    // A third is not exact in binary: tick 7000 comes out just below 85.
    EXPECT_EQ(DayCycle::computed_sky_light(7000), 84);
    ASSERT_EQ(DayCycle::next_sky_light(7000, 255, true), std::optional<std::int64_t>(84));
    std::int64_t stored = 84;
    std::int64_t next_change = -1;
    // Stops at the first change, so a step that came too early would show up as a smaller tick
    // than 7130.
    for (std::int64_t t = 7001; t < 9000 && next_change < 0; ++t) {
        // The comma keeps both assignments under the one if; a semicolon there would run the
        // second on every tick.
        if (auto next = DayCycle::next_sky_light(t, stored, false)) next_change = t, stored = *next;
    }
    EXPECT_EQ(next_change, 7130);
    EXPECT_EQ(stored, 96);
}

TEST(DayCycle, NightRatioAndCloudsAcrossTheirBounds) {
    struct Case {
        std::int64_t tick;
        double night;
        double clouds;
    };
    // Night fades from 6000 to 9000 and returns from 18000 to 21000. The clouds darken from 17000
    // to 20500, so at 18000 they are 1000 / 3500 dark while the night is still 0. The last rows
    // pin the edges: 24000 still counts as the end of the day, while outside 0 to 24000 the night
    // is full and the clouds are not dark.
    const Case cases[] = {
        {0, 1.0, 1.0},        {5999, 1.0, 1.0},     {6000, 1.0, 1.0},     {7500, 0.5, 0.5},
        {9000, 0.0, 0.0},     {16999, 0.0, 0.0},    {17000, 0.0, 0.0},    {18000, 0.0, 1.0 - 2500.0 / 3500.0},
        {19500, 0.5, 1.0 - 1000.0 / 3500.0},        {20500, 5.0 / 6.0, 1.0},
        {21000, 1.0, 1.0},    {23999, 1.0, 1.0},    {24000, 1.0, 1.0},    {-1, 1.0, 0.0},
        {25000, 1.0, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(DayCycle::night_ratio(c.tick), c.night, 1e-12) << "tick " << c.tick;
        EXPECT_NEAR(DayCycle::cloud_darkness(c.tick), c.clouds, 1e-12) << "tick " << c.tick;
    }
}

TEST(DayCycle, SkyTurnsFromWhiteThroughOrangeToBlack) {
    // Colours are compared with a small tolerance because they are blended in floats; alpha must
    // be exactly 1.
    const auto near = [](const Color& c, float r, float g, float b) {
        return std::abs(c.r - r) < 1e-5f && std::abs(c.g - g) < 1e-5f && std::abs(c.b - b) < 1e-5f && c.a == 1.0f;
    };
    EXPECT_TRUE(near(DayCycle::sky_color(0.0), 1.0f, 1.0f, 1.0f));
    // The first half blends white into orange and the second orange into black. A quarter of the
    // way green is (1 + 0.465) / 2 = 0.7325, and at three quarters it is 0.465 / 2 = 0.2325.
    EXPECT_TRUE(near(DayCycle::sky_color(0.25), 1.0f, 0.7325f, 0.5f));
    EXPECT_TRUE(near(DayCycle::sky_color(0.5), 1.0f, 0.465f, 0.0f));
    EXPECT_TRUE(near(DayCycle::sky_color(0.75), 0.5f, 0.2325f, 0.0f));
    EXPECT_TRUE(near(DayCycle::sky_color(1.0), 0.0f, 0.0f, 0.0f));
    // The mini map blends between its own two colours, a blue by day and a near black blue by
    // night.
    EXPECT_TRUE(near(DayCycle::mini_map_sky_color(0.0), 0.443f, 0.698f, 1.0f));
    EXPECT_TRUE(near(DayCycle::mini_map_sky_color(1.0), 0.0f, 0.008f, 0.137f));
}

TEST(DayCycle, SunAndMoonShareTheArcBetweenDuskAndDawn) {
    EXPECT_DOUBLE_EQ(DayCycle::sun_progress(6000), 0.0);
    EXPECT_DOUBLE_EQ(DayCycle::sun_progress(12000), 0.5);
    EXPECT_DOUBLE_EQ(DayCycle::sun_progress(18000), 1.0);  // at its end ...
    EXPECT_DOUBLE_EQ(DayCycle::moon_progress(18000), 0.0);  // ... as the moon starts
    // Past its end the sun goes back to 0 and does not stay at 1, so 0 means both "at the start"
    // and "not on its way".
    EXPECT_DOUBLE_EQ(DayCycle::sun_progress(18001), 0.0);
    EXPECT_GT(DayCycle::moon_progress(18001), 0.0);
    EXPECT_DOUBLE_EQ(DayCycle::moon_progress(0), 0.5);  // midnight
    // The moon's way runs across midnight: 6000 ticks before it and 5999 after it make 11999 of
    // 12000.
    EXPECT_DOUBLE_EQ(DayCycle::moon_progress(5999), 11999.0 / 12000.0);
    EXPECT_DOUBLE_EQ(DayCycle::moon_progress(6000), 0.0);
    EXPECT_DOUBLE_EQ(DayCycle::sun_progress(5999), 0.0);
}

TEST(DayCycle, MoonPhaseRepeatsEveryEightDaysAlsoBeforeDayZero) {
    EXPECT_EQ(DayCycle::moon_phase(0), 0);
    EXPECT_EQ(DayCycle::moon_phase(7), 7);
    EXPECT_EQ(DayCycle::moon_phase(8), 0);
    EXPECT_EQ(DayCycle::moon_phase(8 * 1000 + 3), 3);
    // In C++ -1 % 8 is -1, so a bare remainder would give a phase that does not exist; the result
    // has to be brought back into 0 to 7.
    EXPECT_EQ(DayCycle::moon_phase(-1), 7);
}

}  // namespace
}  // namespace stratum
