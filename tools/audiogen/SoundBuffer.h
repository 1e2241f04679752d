#pragma once
// A rendered sound: one or two planar channels of float samples at one rate.
#include <cstddef>
#include <vector>

namespace stratum {

class SoundBuffer {
public:
    SoundBuffer() = default;
    SoundBuffer(int sample_rate, int channels, std::size_t frames);

    int sample_rate() const { return sample_rate_; }
    int channel_count() const { return static_cast<int>(channels_.size()); }
    std::size_t frames() const { return channels_.empty() ? 0 : channels_[0].size(); }
    double seconds() const { return sample_rate_ > 0 ? static_cast<double>(frames()) / sample_rate_ : 0.0; }

    std::vector<float>& channel(int c) { return channels_[static_cast<std::size_t>(c)]; }
    const std::vector<float>& channel(int c) const { return channels_[static_cast<std::size_t>(c)]; }

    // Grows every channel to at least that many frames (new frames silent).
    void ensure_frames(std::size_t frames);
    // Adds a mono signal into every channel from frame `at`, with a
    // constant-power pan (-1 left, +1 right) on a stereo buffer.
    void mix_in(const std::vector<float>& mono, std::size_t at, double gain, double pan = 0.0);

    double peak() const;
    double rms() const;
    void scale(double gain);
    // Linear fades at either end, in seconds.
    void fade_in(double seconds);
    void fade_out(double seconds);
    // Drops the quiet tail below `threshold` (linear), keeping `keep` seconds
    // of room after the last loud sample.
    void trim_tail(double threshold, double keep);

private:
    int sample_rate_ = 0;
    std::vector<std::vector<float>> channels_;
};

}  // namespace stratum
