#pragma once
// A music track decoded a little at a time on the mixer thread and converted
// to the output format, with its own gain (up to +6 dB, clipped). Ogg Vorbis
// streams from its file; a WAV track is small enough to be read whole.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stb_vorbis;
struct _SDL_AudioStream;

namespace stratum {

class MusicStream {
public:
    // For 16-bit output at `frequency` with `channels` channels. Null when the
    // file is not a track of either kind that can be read.
    static std::unique_ptr<MusicStream> open(const std::string& path, int frequency, int channels);
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // Mixer thread: writes len bytes, silence past the end. False once the
    // whole track has been handed out.
    bool fill(std::uint8_t* out, int len);

    void set_gain(double gain);  // linear, 0..2; any thread

private:
    MusicStream() = default;
    bool decode_more();

    stb_vorbis* vorbis_ = nullptr;
    int source_channels_ = 0;
    _SDL_AudioStream* convert_ = nullptr;
    bool flushed_ = false;
    std::vector<short> decode_buffer_;
    std::atomic<float> gain_{1.0f};
};

}  // namespace stratum
