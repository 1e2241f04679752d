#pragma once
// Decodes an Ogg Vorbis file with libvorbisfile (not with the generator's own
// code) and measures what a listener would notice first: length, clipping,
// silence.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace stratum::test {

struct OggStats {
    bool ok = false;
    int channels = 0;
    long rate = 0;
    double seconds = 0;
    double peak = 0;  // largest |sample|, 1.0 is full scale
    double rms = 0;
    // RMS of each whole `window` seconds, all channels together.
    std::vector<double> window_rms;
};

inline OggStats ogg_stats(const std::string& path, double window = 1.0) {
    OggStats s;
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return s;
    const vorbis_info* info = ov_info(&vf, -1);
    s.channels = info->channels;
    s.rate = info->rate;
    const std::size_t per_window = static_cast<std::size_t>(window * s.rate);
    double sum = 0, win_sum = 0;
    std::size_t frames = 0, win_frames = 0;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n < 0) {
            ov_clear(&vf);
            return s;  // a damaged stream
        }
        if (n == 0) break;
        for (long i = 0; i < n; ++i) {
            double frame_sq = 0;
            for (int c = 0; c < s.channels; ++c) {
                const double x = pcm[c][i];
                s.peak = std::max(s.peak, std::fabs(x));
                frame_sq += x * x;
            }
            frame_sq /= s.channels;
            sum += frame_sq, win_sum += frame_sq;
            ++frames;
            if (++win_frames == per_window) {
                s.window_rms.push_back(std::sqrt(win_sum / static_cast<double>(win_frames)));
                win_sum = 0, win_frames = 0;
            }
        }
    }
    ov_clear(&vf);
    s.seconds = static_cast<double>(frames) / static_cast<double>(s.rate);
    s.rms = frames ? std::sqrt(sum / static_cast<double>(frames)) : 0.0;
    s.ok = frames > 0;
    return s;
}

}  // namespace stratum::test
