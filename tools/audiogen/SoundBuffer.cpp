/*
 * Stores samples as one float vector per channel and changes them in place. Length is read from
 * channel 0, and the fades use that length to index the other channels, so code that writes
 * through channel() has to leave the channels equally long. Mixing grows the buffer as needed,
 * while trimming shortens it.
 */
#include "audiogen/SoundBuffer.h"

#include <algorithm>
#include <cmath>

namespace stratum {

SoundBuffer::SoundBuffer(int sample_rate, int channels, std::size_t frames)
    : sample_rate_(sample_rate), channels_(static_cast<std::size_t>(std::max(channels, 1)), std::vector<float>(frames, 0.0f)) {}

void SoundBuffer::ensure_frames(std::size_t n) {
    for (auto& c : channels_)
        if (c.size() < n) c.resize(n, 0.0f);
}

void SoundBuffer::mix_in(const std::vector<float>& mono, std::size_t at, double gain, double pan) {
    // Growing may move the samples in memory, so the raw pointers below are taken after it.
    ensure_frames(at + mono.size());
    if (channels_.size() == 1) {
        float* d = channels_[0].data() + at;
        const float g = static_cast<float>(gain);
        for (std::size_t i = 0; i < mono.size(); ++i) d[i] += mono[i] * g;
        return;
    }
    // Pan -1..1 becomes an angle of 0 to 90 degrees. In the centre both sides get 0.707 of the
    // gain, and the squares of the two add up to the same power at other positions.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * 0.25 * 3.14159265358979323846;
    const float gl = static_cast<float>(gain * std::cos(angle));
    const float gr = static_cast<float>(gain * std::sin(angle));
    float* l = channels_[0].data() + at;
    float* r = channels_[1].data() + at;
    for (std::size_t i = 0; i < mono.size(); ++i) {
        l[i] += mono[i] * gl;
        r[i] += mono[i] * gr;
    }
}

double SoundBuffer::peak() const {
    double p = 0.0;
    for (const auto& c : channels_)
        for (float s : c) p = std::max(p, static_cast<double>(std::fabs(s)));
    return p;
}

double SoundBuffer::rms() const {
    double sum = 0.0;
    std::size_t n = 0;
    for (const auto& c : channels_) {
        for (float s : c) sum += static_cast<double>(s) * s;
        n += c.size();
    }
    return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

void SoundBuffer::scale(double gain) {
    const float g = static_cast<float>(gain);
    for (auto& c : channels_)
        for (float& s : c) s *= g;
}

void SoundBuffer::fade_in(double seconds) {
    const std::size_t n = std::min(frames(), static_cast<std::size_t>(seconds * sample_rate_));
    // The first frame becomes silent; with n = 0 the loop is skipped, so nothing is divided by
    // zero.
    for (auto& c : channels_)
        for (std::size_t i = 0; i < n; ++i) c[i] *= static_cast<float>(static_cast<double>(i) / static_cast<double>(n));
}

void SoundBuffer::fade_out(double seconds) {
    const std::size_t total = frames();
    const std::size_t n = std::min(total, static_cast<std::size_t>(seconds * sample_rate_));
    for (auto& c : channels_)
        for (std::size_t i = 0; i < n; ++i)
            c[total - 1 - i] *= static_cast<float>(static_cast<double>(i) / static_cast<double>(n));
}

void SoundBuffer::trim_tail(double threshold, double keep) {
    std::size_t last = 0;
    for (const auto& c : channels_)
        for (std::size_t i = c.size(); i-- > 0;)
            if (std::fabs(c[i]) > threshold) {
                last = std::max(last, i);
                break;
            }
    // At 32000 Hz, keep 0.01 and a last loud frame of 1000 leave 1321 frames. A silent buffer has
    // last = 0 and still keeps up to 321.
    const std::size_t end = std::min(frames(), last + static_cast<std::size_t>(keep * sample_rate_) + 1);
    for (auto& c : channels_) c.resize(end);
}

}  // namespace stratum
