/*
 * Feeds the send, channel by channel, through four delay loops side by side, then two diffusers in
 * a row, and adds the result to the output scaled by wet. The delay lines live inside apply, so no
 * tail carries over from one call to the next. Processing stops at the send's last frame, so a
 * tail rings out only as far as the send is padded with silence.
 */
#include "audiogen/Reverb.h"

#include <algorithm>
#include <array>
#include <vector>

namespace stratum {

namespace {

// Mutually prime lengths at 44.1 kHz; scaled for other rates.
constexpr std::array<int, 4> kCombs = {1557, 1617, 1491, 1422};
constexpr std::array<int, 2> kAllpasses = {556, 341};
constexpr int kStereoSpread = 23;

}  // namespace

// Size maps to a loop gain of 0.70 to 0.96; staying below 1 is what makes the tail die away
// instead of growing.
Reverb::Reverb(int sample_rate, double size, double damping)
    : sample_rate_(sample_rate),
      feedback_(0.70 + 0.26 * std::clamp(size, 0.0, 1.0)),
      damping_(0.05 + 0.6 * std::clamp(damping, 0.0, 1.0)) {}

void Reverb::apply(const SoundBuffer& send, SoundBuffer& out, double wet) const {
    const double ratio = sample_rate_ / 44100.0;
    const std::size_t frames = send.frames();
    out.ensure_frames(frames);
    for (int ch = 0; ch < send.channel_count(); ++ch) {
        const std::vector<float>& in = send.channel(ch);
        std::vector<float>& dst = out.channel(ch);
        std::vector<float> acc(frames, 0.0f);
        for (int len : kCombs) {
            // At 32000 Hz the first comb is 1129 frames long on the left and 1146 on the right.
            const std::size_t n = static_cast<std::size_t>((len + ch * kStereoSpread) * ratio);
            std::vector<float> line(n, 0.0f);
            std::size_t pos = 0;
            float low = 0.0f;
            const float fb = static_cast<float>(feedback_), d = static_cast<float>(damping_);
            for (std::size_t i = 0; i < frames; ++i) {
                const float y = line[pos];
                low = y * (1.0f - d) + low * d;
                // The low-passed output is what gets fed back, so highs fade faster than lows with
                // each pass.
                line[pos] = in[i] * 0.25f + low * fb;
                acc[i] += y;
                if (++pos == n) pos = 0;
            }
        }
        for (int len : kAllpasses) {
            const std::size_t n = static_cast<std::size_t>((len + ch * kStereoSpread) * ratio);
            std::vector<float> line(n, 0.0f);
            std::size_t pos = 0;
            for (std::size_t i = 0; i < frames; ++i) {
                const float b = line[pos];
                const float x = acc[i];
                line[pos] = x + b * 0.5f;
                acc[i] = b - x;
                if (++pos == n) pos = 0;
            }
        }
        const float w = static_cast<float>(wet);
        for (std::size_t i = 0; i < frames; ++i) dst[i] += acc[i] * w;
    }
}

}  // namespace stratum
