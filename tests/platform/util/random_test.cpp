/*
 * Fixes the exact output of the seeded generator and checks how its draws spread over seeds and
 * ranges. The gameplay tests call the free functions randf and randi_range, which draw from
 * whichever source is installed. A ScriptedRandomSource installs itself when built and gives way
 * to the previous source at the end of its scope, so nesting order matters and these tests start
 * from no installed source.
 */
#include "platform/util/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <set>

#include "platform/util/RandomSource.h"
#include "platform/util/ScriptedRandomSource.h"

namespace stratum {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// Values worked out by an independent implementation of SplitMix64-seeded
// xoshiro256**: any change here changes every generated world.
TEST(SeededRandom, GoldenStreams) {
    struct Case {
        std::int64_t seed;
        std::array<std::uint64_t, 3> first;
    };
    // Seed 0 matters because xoshiro can't leave an all-zero state: the seeding step has to spread
    // the seed into non-zero words. The negative seeds cover the signed range down to its lowest
    // value.
    const Case cases[] = {
        {0, {0x99ec5f36cb75f2b4ULL, 0xbf6e1f784956452aULL, 0x1a5f849d4933e6e0ULL}},
        {-1, {0x8f5520d52a7ead08ULL, 0xc476a018caa1802dULL, 0x81de31c0d260469eULL}},
        {kMin, {0xd01bfa9b44a998c3ULL, 0x797c6b72ff690d62ULL, 0x4576af98398380b1ULL}},
        {34527, {0xdd10fa3eaf5c07d4ULL, 0x17d1914355ee6aceULL, 0xf775f940a8b7a270ULL}},
    };
    for (const Case& c : cases) {
        Random r(c.seed);
        for (const std::uint64_t want : c.first) EXPECT_EQ(r.next_u64(), want) << "seed " << c.seed;
    }

    Random reals(12345);
    EXPECT_DOUBLE_EQ(reals.randf(), 0.7438081631565894);
    EXPECT_DOUBLE_EQ(reals.randf(), 0.13004553462783452);
    EXPECT_DOUBLE_EQ(reals.randf(), 0.9633344930128545);

    // The draws share one stream, so their order is part of the expected result. The range
    // kMin..kMax holds 2^64 values, so a count of hi - lo + 1 wraps to 0 in 64 bits.
    Random wholes(2024);
    for (const std::int64_t want : {9, 2, -8, -2, 2, 6, 8, -6}) EXPECT_EQ(wholes.randi_range(-10, 10), want);
    EXPECT_EQ(wholes.randi_range(0, 4294967295LL), 3462646229LL);
    EXPECT_EQ(wholes.randi_range(kMin, kMax), -8288720876791342684LL);
}

// The terrain seeds one generator per cell with neighbouring whole numbers
// and takes its first real, so those first draws must look independent.
TEST(SeededRandom, FirstDrawsOfNeighbouringSeedsAreUniform) {
    constexpr int kSeeds = 20000;
    int above_07 = 0, above_095 = 0;
    // Starting previous at 0.5 makes the first lag product zero, as seed 0 has no predecessor.
    double sum = 0.0, lag_product = 0.0, previous = 0.5;
    std::set<double> distinct;
    for (int s = 0; s < kSeeds; ++s) {
        const double v = Random(s).randf();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
        distinct.insert(v);
        sum += v;
        lag_product += (v - 0.5) * (previous - 0.5);
        previous = v;
        above_07 += v > 0.7;
        above_095 += v > 0.95;
    }
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kSeeds));
    // For 20000 uniform draws the mean has a standard error near 0.002, so 0.01 is almost five of
    // them. The seeds are fixed, so the result is the same on every run.
    EXPECT_NEAR(sum / kSeeds, 0.5, 0.01);
    EXPECT_NEAR(above_07 / double(kSeeds), 0.30, 0.015);
    EXPECT_NEAR(above_095 / double(kSeeds), 0.05, 0.006);
    // Correlation of consecutive seeds' draws (variance of U(0,1) is 1/12).
    EXPECT_NEAR(lag_product / kSeeds * 12.0, 0.0, 0.03);
}

TEST(SeededRandom, WholeNumbersStayInRangeAndCoverIt) {
    Random r(99);
    std::array<int, 10> counts{};
    constexpr int kDraws = 100000;
    for (int i = 0; i < kDraws; ++i) {
        const std::int64_t v = r.randi_range(0, 9);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 9);
        ++counts[static_cast<std::size_t>(v)];
    }
    // Ten values share 100000 draws: about 10000 each, with 1000 allowed either way.
    for (const int c : counts) EXPECT_NEAR(c, kDraws / 10, kDraws / 100);

    struct Bounds {
        std::int64_t a, b;
    };
    const Bounds ranges[] = {{5, 1}, {-3, -3}, {kMax - 1, kMax}, {kMin, kMin + 1}, {kMin, kMax}, {0, 4294967295LL}};
    for (const Bounds& range : ranges) {
        const std::int64_t lo = std::min(range.a, range.b), hi = std::max(range.a, range.b);
        std::set<std::int64_t> ends;
        for (int i = 0; i < 200; ++i) {
            const std::int64_t v = r.randi_range(range.a, range.b);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            if (v == lo || v == hi) ends.insert(v);
        }
        // Narrow ranges reach both ends.
        if (static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) < 8) {
            // The width is taken in unsigned arithmetic because hi - lo overflows a signed 64-bit
            // integer for kMin..kMax. The widest range to get here is 1..5, where 200 draws miss a
            // given end with a chance of 0.8^200.
            EXPECT_EQ(ends.size(), lo == hi ? 1u : 2u);
        }
    }
}

TEST(SeededRandom, RealRanges) {
    Random r(7);
    for (int i = 0; i < 10000; ++i) {
        const double v = r.randf_range(-2.5, 4.0);
        ASSERT_GE(v, -2.5);
        ASSERT_LT(v, 4.0);
        const double w = r.randf_range(3.0, 1.0);  // bounds in either order
        ASSERT_GE(w, 1.0);
        ASSERT_LT(w, 3.0);
    }
    // With equal bounds the half-open rule can't hold, so the bound itself comes back.
    EXPECT_EQ(r.randf_range(2.0, 2.0), 2.0);
}

TEST(SeededRandom, SameSeedSameStreamEntropyDiffers) {
    Random a(-424242), b(-424242);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.next_u64(), b.next_u64());
    Random e1 = Random::from_entropy(), e2 = Random::from_entropy();
    EXPECT_NE(e1.next_u64(), e2.next_u64());
}

TEST(GameplayRandom, DefaultDrawsStayInRange) {
    ASSERT_EQ(installed_gameplay_random(), nullptr);
    std::set<std::int64_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const double v = randf();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
        const std::int64_t k = randi_range(1024, 1027);
        ASSERT_GE(k, 1024);
        ASSERT_LE(k, 1027);
        seen.insert(k);
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST(GameplayRandom, ScriptedSourceForcesDrawsAndRestoresThePrevious) {
    {
        // The first list feeds randf and the second randi_range, each with its own position and
        // draw count.
        ScriptedRandomSource outer({0.9995, 0.25}, {7, -100, 500});
        EXPECT_EQ(installed_gameplay_random(), &outer);
        EXPECT_EQ(randf(), 0.9995);
        EXPECT_EQ(randf(), 0.25);
        EXPECT_EQ(randf(), 0.9995);  // starts over
        EXPECT_EQ(randi_range(0, 10), 7);
        EXPECT_EQ(randi_range(0, 10), 0);   // clamped into the asked range
        EXPECT_EQ(randi_range(10, 0), 10);  // either order of bounds
        EXPECT_EQ(outer.real_draws(), 3u);
        EXPECT_EQ(outer.whole_draws(), 3u);
        {
            // An empty script yields 0.0 for reals and the lower bound for whole numbers.
            ScriptedRandomSource inner({});
            EXPECT_EQ(randf(), 0.0);
            EXPECT_EQ(randi_range(-4, 9), -4);
        }
        EXPECT_EQ(installed_gameplay_random(), &outer);
        // Three reals were drawn before, so the next index is 3 % 2 = 1, giving 0.25: the inner
        // source's draws did not move the outer one.
        EXPECT_EQ(randf(), 0.25);
        EXPECT_EQ(outer.real_draws(), 4u);
    }
    EXPECT_EQ(installed_gameplay_random(), nullptr);
    // The script held two distinct reals, so more than 40 distinct values show that it is no
    // longer in use.
    std::set<double> values;
    for (int i = 0; i < 50; ++i) values.insert(randf());
    EXPECT_GT(values.size(), 40u);
}

}  // namespace
}  // namespace stratum
