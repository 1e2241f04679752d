#include "platform/util/Noise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace stratum {
namespace {

// Golden values: a change here changes the terrain of every world. The
// tolerance only allows for fused multiply-adds on other targets.
TEST(Noise, GoldenValues) {
    struct Case {
        std::int64_t seed;
        double frequency, x, y, want;
    };
    const Case cases[] = {
        {12345, 0.005, 0, 0, -0.099758790931093619},
        {12345, 0.005, 137, 0, -0.10975241803305666},
        {12345, 0.005, -5000, 42, -0.023136133758289341},
        {12345, 0.005, 1e6, -3e5, 0.19152808921294481},
        {-7, 0.5, 3, 4, 0.13649824021353107},
        {-7, 0.5, -11, 9, -0.12495713089847593},
        {0, 0.001, 250, -250, -0.23065422153314241},
        {std::numeric_limits<std::int64_t>::min(), 0.005, 777, -1234, -0.084207298638783637},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Noise(c.seed, c.frequency).sample(c.x, c.y), c.want, 1e-12)
            << "seed " << c.seed << " at " << c.x << ", " << c.y;
    }
    const Noise plain(42, 1.0);
    EXPECT_NEAR(plain.perlin(0.5, 0.25), -0.185302734375, 1e-15);
    EXPECT_NEAR(plain.perlin(-3.7, 12.1, 3), -0.091719192959999724, 1e-12);
}

TEST(Noise, StaysWithinUnitRangeWithARealSpread) {
    for (const double frequency : {0.005, 0.5, 0.001}) {
        for (const std::int64_t seed : {1LL, -999LL, 1LL << 40}) {
            const Noise noise(seed, frequency);
            double sum = 0.0, sum_sq = 0.0;
            int n = 0;
            for (int x = -2000; x < 2000; x += 3) {
                for (int y = -300; y < 300; y += 11) {
                    const double v = noise.sample(x, y);
                    ASSERT_GE(v, -1.0);
                    ASSERT_LE(v, 1.0);
                    sum += v;
                    sum_sq += v * v;
                    ++n;
                }
            }
            const double mean = sum / n;
            const double sd = std::sqrt(sum_sq / n - mean * mean);
            // Catches a lost normalisation (values pinned at the bounds) as
            // well as a doubled one or a dead lattice (almost flat).
            EXPECT_NEAR(mean, 0.0, 0.1) << frequency << " seed " << seed;
            EXPECT_GT(sd, 0.08) << frequency << " seed " << seed;
            EXPECT_LT(sd, 0.4) << frequency << " seed " << seed;
        }
    }
    // The single octave, densely sampled, reaches close to its bound of 1.
    const Noise one(3, 1.0);
    double peak = 0.0;
    for (int i = 0; i < 400000; ++i) {
        const double v = one.perlin(i * 0.0137, i * 0.00731);
        ASSERT_LE(std::fabs(v), 1.0);
        peak = std::fmax(peak, std::fabs(v));
    }
    EXPECT_GT(peak, 0.9);
}

TEST(Noise, PlainPerlinVanishesOnLatticePointsFractalDoesNot) {
    const Noise noise(77, 0.005);
    for (int x = -3; x <= 3; ++x) {
        for (int y = -3; y <= 3; ++y) EXPECT_EQ(noise.perlin(x, y), 0.0);
    }
    // Points where every octave's lattice would meet if they were not shifted.
    int zeros = 0;
    for (int k = -5; k <= 5; ++k) zeros += noise.sample(200.0 * k, 0.0) == 0.0;
    EXPECT_EQ(zeros, 0);
}

TEST(Noise, SmoothBetweenNeighbouringBlocks) {
    // The surface height is 20 x N(x, 0): neighbouring columns must not jump.
    const Noise terrain(2024, 0.005);
    double worst = 0.0;
    for (int x = -5000; x < 5000; ++x) {
        worst = std::fmax(worst, std::fabs(terrain.sample(x + 1, 0) - terrain.sample(x, 0)));
    }
    EXPECT_LT(worst, 0.04);
    EXPECT_GT(worst, 0.0);
}

TEST(Noise, SeedAndPositionDetermineTheField) {
    const Noise a(555, 0.005), b(555, 0.005);
    const Noise other(556, 0.005), high_bits(555 + (1LL << 40), 0.005);
    int same_as_other = 0, same_as_high = 0;
    for (int i = 0; i < 500; ++i) {
        const double x = i * 37.0 - 9000.0, y = i * 3.0 - 700.0;
        ASSERT_EQ(a.sample(x, y), b.sample(x, y));
        same_as_other += a.sample(x, y) == other.sample(x, y);
        same_as_high += a.sample(x, y) == high_bits.sample(x, y);
    }
    EXPECT_EQ(same_as_other, 0);
    EXPECT_EQ(same_as_high, 0);
    // No short period: a 256-cell table would repeat 51200 blocks on at this frequency.
    EXPECT_NE(a.sample(100, 10), a.sample(100 + 51200, 10));
}

TEST(Noise, OddSettingsStayInRange) {
    // Octave counts outside 1..MAX_OCTAVES are kept inside; gain above 1 and
    // negative gains still stay within range.
    for (const int octaves : {-3, 0, 1, Noise::MAX_OCTAVES, 1000}) {
        for (const double gain : {0.5, 1.7, -0.5}) {
            Noise::Settings s;
            s.octaves = octaves;
            s.gain = gain;
            const Noise noise(4, s);
            for (int x = 0; x < 300; ++x) {
                const double v = noise.sample(x * 1.3, x * -0.7);
                ASSERT_TRUE(v >= -1.0 && v <= 1.0) << octaves << " " << gain << " " << v;
            }
        }
    }
}

TEST(Noise, NonFiniteAndFarCoordinatesAreSafe) {
    const Noise noise(1, 0.005);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(noise.sample(nan, 0), 0.0);
    EXPECT_EQ(noise.sample(0, inf), 0.0);
    EXPECT_EQ(noise.perlin(-inf, 1), 0.0);
    for (const double far : {1e17, -1e17, 1e300, -1e300, std::numeric_limits<double>::max()}) {
        const double v = noise.sample(far, far);
        EXPECT_TRUE(v >= -1.0 && v <= 1.0) << far;
    }
}

}  // namespace
}  // namespace stratum
