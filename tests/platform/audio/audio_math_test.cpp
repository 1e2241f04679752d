/*
 * Checks the arithmetic behind loudness, panning and pitch as pure functions, with no device or
 * clip involved. A volume becomes decibels and then a linear factor; a voice's place relative to
 * the listener becomes a gain and a pan, which are split into left and right; samples are
 * stretched or shortened to change pitch. Broken input such as NaN or infinity has to come out as
 * a usable number at each stage.
 */
#include "platform/audio/AudioGain.h"
#include "platform/audio/AudioResample.h"
#include "platform/audio/VoiceMix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace stratum {
namespace {

// Volume 50 is unity and each doubling adds about 6.02 dB: 25 gives 20 * log10(25 / 50) = -6.0206.
// 250 would come to about 13.98 and is held at the maximum.
TEST(AudioGain, VolumeToDecibels) {
    struct Case {
        double volume;
        double db;
    } cases[] = {
        {0, SILENCE_DB},   // silence, a real number rather than minus infinity
        {-10, SILENCE_DB},
        {25, -6.0206},
        {50, 0.0},
        {100, 6.0206},
        {250, MAX_GAIN_DB},  // held at +6 dB
        {std::numeric_limits<double>::quiet_NaN(), SILENCE_DB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        const double db = volume_to_db(c.volume);
        EXPECT_TRUE(std::isfinite(db));
        EXPECT_NEAR(db, c.db, 1e-4);
    }
    // Tiny volumes are quiet but still audible, not silence.
    EXPECT_FALSE(is_silent_db(volume_to_db(1)));
}

TEST(AudioGain, DecibelsToLinear) {
    EXPECT_EQ(db_to_linear(SILENCE_DB), 0.0);
    EXPECT_EQ(db_to_linear(-std::numeric_limits<double>::infinity()), 0.0);
    EXPECT_EQ(db_to_linear(std::numeric_limits<double>::quiet_NaN()), 0.0);
    EXPECT_DOUBLE_EQ(db_to_linear(0.0), 1.0);
    EXPECT_NEAR(db_to_linear(volume_to_db(25)), 0.5, 1e-9);
    EXPECT_NEAR(db_to_linear(volume_to_db(100)), 2.0, 1e-9);
    EXPECT_NEAR(db_to_linear(40.0), 2.0, 1e-9);  // above unity only up to +6 dB
}

// Past the unit distance the gain is 200 / distance, so 400 gives 0.5. Pan follows 3 * dx / 2000,
// held to -1..1: 400 gives 0.6, while 1000 would give 1.5 and is held at 1. Height adds to the
// distance but never to the pan. Near the maximum distance a taper brings the gain down to 0.
TEST(VoiceMixTest, PanningAndFallOffFromTheListener) {
    const Vector2 listener{1000, 500};
    Voice2D v;
    v.panning_strength = 3.0;
    v.unit_distance = 200.0;
    v.max_distance = 2000.0;
    struct Case {
        const char* what;
        Vector2 offset;
        double gain;
        double pan;
    } cases[] = {
        {"on the listener", {0, 0}, 1.0, 0.0},
        {"right, inside the unit distance", {100, 0}, 1.0, 0.15},
        {"left, inside the unit distance", {-100, 0}, 1.0, -0.15},
        {"straight above", {0, -150}, 1.0, 0.0},
        {"twice the unit distance to the right", {400, 0}, 0.5, 0.6},
        {"far right: fully to one side", {1000, 0}, 0.2, 1.0},
        {"far left", {-1000, 0}, 0.2, -1.0},
        {"in the taper", {1750, 0}, 200.0 / 1750 * 0.5, 1.0},
        {"at the max distance", {2000, 0}, 0.0, 1.0},
        {"beyond it", {0, 5000}, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The listener is away from the origin, so a mix that used the absolute position would
        // fail.
        v.position = listener + c.offset;
        const VoiceMix m = compute_voice_mix(1.0, listener, v);
        EXPECT_NEAR(m.gain, c.gain, 1e-9);
        EXPECT_NEAR(m.pan, c.pan, 1e-9);
    }
}

TEST(VoiceMixTest, EarsAndGainLimits) {
    VoiceMix m;
    m.gain = 2.0;
    m.pan = 0.0;
    EXPECT_EQ(m.left(), 2.0);
    EXPECT_EQ(m.right(), 2.0);
    m.pan = 1.0;
    EXPECT_EQ(m.left(), 0.0);
    EXPECT_EQ(m.right(), 2.0);
    // Panning only lowers the far ear: at -0.5 the left keeps 2.0 and the right gets 2.0 * (1 -
    // 0.5) = 1.0.
    m.pan = -0.5;
    EXPECT_EQ(m.left(), 2.0);
    EXPECT_EQ(m.right(), 1.0);

    Voice2D v;
    v.panning_strength = std::numeric_limits<double>::infinity();
    v.position = {10, 0};
    const VoiceMix w = compute_voice_mix(5.0, {0, 0}, v);
    EXPECT_EQ(w.gain, 2.0);  // held at +6 dB
    EXPECT_EQ(w.pan, 0.0);   // a broken strength pans nothing rather than NaN
}

TEST(AudioResample, PitchChangesLengthAndKeepsTheSignal) {
    const std::vector<std::int16_t> ramp = {0, 0, 100, -100, 200, -200, 300, -300};  // 4 stereo frames
    // Output frame i reads the input at i * pitch. Frame 1 falls at 0.5, so its left sample is (0
    // + 100) / 2 = 50.
    const auto slow = resample_pitch(ramp.data(), 4, 2, 0.5);
    ASSERT_EQ(slow.size(), 16u);  // twice as long
    EXPECT_EQ(slow[2], 50);       // halfway between frames 0 and 1
    EXPECT_EQ(slow[3], -50);
    EXPECT_EQ(slow[4], 100);
    const auto fast = resample_pitch(ramp.data(), 4, 2, 2.0);
    ASSERT_EQ(fast.size(), 4u);
    // Index 2 is the left sample of output frame 1, which reads input frame 2.
    EXPECT_EQ(fast[2], 200);
    const auto same = resample_pitch(ramp.data(), 4, 2, 1.0);
    EXPECT_EQ(same, ramp);

    const std::vector<std::int16_t> constant(100, 1234);
    for (double p : {0.7, 1.3, 0.1, 10.0}) {
        const auto out = resample_pitch(constant.data(), 100, 1, p);
        EXPECT_FALSE(out.empty());
        // A flat signal must stay flat to the last sample; blending with zeros past the end would
        // show here.
        for (std::int16_t s : out) EXPECT_EQ(s, 1234);
    }
    EXPECT_TRUE(resample_pitch(nullptr, 0, 2, 0.7).empty());
    EXPECT_EQ(resample_pitch(constant.data(), 1, 1, 10.0).size(), 1u);  // never shorter than one frame
    EXPECT_EQ(clamp_pitch(std::numeric_limits<double>::quiet_NaN()), 1.0);
    EXPECT_EQ(clamp_pitch(0.0), MIN_PITCH);
    EXPECT_EQ(clamp_pitch(1e9), MAX_PITCH);
}

}  // namespace
}  // namespace stratum
