/*
 * Resamples interleaved frames by stepping through the source at the pitch factor and blending the
 * two nearest frames.
 */
#include "platform/audio/AudioResample.h"

#include <algorithm>
#include <cmath>

namespace stratum {

double clamp_pitch(double pitch) {
    // Tested first because std::clamp would let NaN through.
    if (std::isnan(pitch)) return 1.0;
    return std::clamp(pitch, MIN_PITCH, MAX_PITCH);
}

std::vector<std::int16_t> resample_pitch(const std::int16_t* samples, std::size_t frames, int channels,
                                         double pitch) {
    std::vector<std::int16_t> out;
    if (!samples || frames == 0 || channels <= 0) return out;
    pitch = clamp_pitch(pitch);
    const auto ch = static_cast<std::size_t>(channels);
    // 100 frames at pitch 2 give 50; 5 frames at pitch 10 round down to 0 and are raised to 1.
    const std::size_t out_frames =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::floor(static_cast<double>(frames) / pitch)));
    out.resize(out_frames * ch);
    for (std::size_t i = 0; i < out_frames; ++i) {
        const double src = static_cast<double>(i) * pitch;
        const auto i0 = std::min(static_cast<std::size_t>(src), frames - 1);
        // At the end the last frame blends with itself instead of reading past the input: 3 frames
        // at pitch 0.5 give 6, and output 5 reads source 2.5, where both indices are 2.
        const std::size_t i1 = std::min(i0 + 1, frames - 1);
        const double t = src - static_cast<double>(i0);
        for (std::size_t c = 0; c < ch; ++c) {
            const double a = samples[i0 * ch + c];
            const double b = samples[i1 * ch + c];
            out[i * ch + c] = static_cast<std::int16_t>(std::lround(a + (b - a) * t));
        }
    }
    return out;
}

}  // namespace stratum
