/*
 * Turns an Ogg or WAV file into 16-bit samples at the output rate and channel count, with an SDL
 * audio stream as converter and queue. open() prepares the source, then each fill() pulls from the
 * queue and lets decode_more() top it up. Once flushed_ is set no more input comes, and the track
 * ends when the queue runs dry. Only the gain is atomic; the other state has no lock and belongs
 * to whichever thread calls fill().
 */
#include "platform/sdl/MusicStream.h"

#include <SDL.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace stratum {

namespace {

// Only s is lowered, so the suffix must be given in lower case: "A.OGG" matches ".ogg". The length
// check keeps the index below from wrapping around.
bool ends_with_ci(const std::string& s, const char* suffix) {
    const std::size_t n = std::strlen(suffix);
    if (s.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
    return true;
}

}  // namespace

std::unique_ptr<MusicStream> MusicStream::open(const std::string& path, int frequency, int channels) {
    if (path.empty() || frequency <= 0 || channels <= 0) return nullptr;
    // Each early return below destroys this half-built object, and its destructor releases
    // whatever was opened by then.
    std::unique_ptr<MusicStream> m(new MusicStream());
    if (ends_with_ci(path, ".ogg")) {
        int error = 0;
        m->vorbis_ = stb_vorbis_open_filename(path.c_str(), &error, nullptr);
        if (!m->vorbis_) return nullptr;
        const stb_vorbis_info info = stb_vorbis_get_info(m->vorbis_);
        if (info.channels <= 0 || info.sample_rate == 0) return nullptr;
        m->source_channels_ = std::min(info.channels, 8);
        m->convert_ = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(m->source_channels_),
                                         static_cast<int>(info.sample_rate), AUDIO_S16SYS,
                                         static_cast<Uint8>(channels), frequency);
        if (!m->convert_) return nullptr;
        // Counted in shorts, not frames: 2048 frames of stereo need 4096.
        m->decode_buffer_.resize(static_cast<std::size_t>(2048 * m->source_channels_));
        return m;
    }
    if (ends_with_ci(path, ".wav")) {
        SDL_AudioSpec spec{};
        Uint8* buf = nullptr;
        Uint32 len = 0;
        if (!SDL_LoadWAV(path.c_str(), &spec, &buf, &len)) return nullptr;
        m->convert_ = SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                                         static_cast<Uint8>(channels), frequency);
        // The stream keeps its own copy of the data, so the WAV buffer can be freed right after.
        // The flush releases the tail that the converter would otherwise hold back for more input.
        const bool ok = m->convert_ && len > 0 && SDL_AudioStreamPut(m->convert_, buf, static_cast<int>(len)) == 0 &&
                        SDL_AudioStreamFlush(m->convert_) == 0;
        SDL_FreeWAV(buf);
        if (!ok) return nullptr;
        // Tells decode_more() that there is nothing left to read and lets fill() recognise the
        // end.
        m->flushed_ = true;
        return m;
    }
    return nullptr;
}

MusicStream::~MusicStream() {
    if (convert_) SDL_FreeAudioStream(convert_);
    if (vorbis_) stb_vorbis_close(vorbis_);
}

void MusicStream::set_gain(double gain) {
    gain_.store(static_cast<float>(std::clamp(gain, 0.0, 2.0)), std::memory_order_relaxed);
}

bool MusicStream::decode_more() {
    if (!vorbis_ || flushed_) return false;
    // Takes the buffer size in shorts but returns frames per channel, hence the multiplication
    // when the byte count is worked out below.
    const int frames = stb_vorbis_get_samples_short_interleaved(vorbis_, source_channels_, decode_buffer_.data(),
                                                                static_cast<int>(decode_buffer_.size()));
    if (frames <= 0) {
        SDL_AudioStreamFlush(convert_);
        flushed_ = true;
        return false;
    }
    SDL_AudioStreamPut(convert_, decode_buffer_.data(), frames * source_channels_ * static_cast<int>(sizeof(short)));
    return true;
}

bool MusicStream::fill(std::uint8_t* out, int len) {
    // Decodes until a full request is queued or the source ends.
    while (SDL_AudioStreamAvailable(convert_) < len && decode_more()) {
    }
    int got = SDL_AudioStreamGet(convert_, out, len);
    if (got < 0) got = 0;
    // Keeps whole 16-bit samples only; an odd byte would be overwritten by the silence below.
    got -= got % 2;
    const float g = gain_.load(std::memory_order_relaxed);
    if (g != 1.0f) {
        auto* s = reinterpret_cast<Sint16*>(out);
        for (int i = 0; i < got / 2; ++i)
            s[i] = static_cast<Sint16>(std::clamp(static_cast<float>(s[i]) * g, -32768.0f, 32767.0f));
    }
    if (got < len) std::memset(out + got, 0, static_cast<std::size_t>(len - got));
    // Already false on the call that hands out the last bytes: with 1000 bytes left and len 4096,
    // it writes those, 3096 bytes of silence, and returns false.
    return !(flushed_ && SDL_AudioStreamAvailable(convert_) == 0);
}

}  // namespace stratum
