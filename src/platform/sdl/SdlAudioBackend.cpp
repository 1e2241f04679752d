/*
 * Plays voices and music through SDL2_mixer and passes their ends back to the main loop. open()
 * sets up the mixer, publishes the backend in g_open and registers plain-function hooks that find
 * it there. Gains, the music id and the end flag reach the mixer thread as atomics; ends come back
 * in two lists under finished_mutex_, emptied by the take_ methods. Music goes to a MusicStream if
 * one can open the file, else to the mixer's own player, and halt_music() closes either before the
 * next starts.
 */
#include "platform/sdl/SdlAudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioResample.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace stratum {

namespace {

// The mixer's finish hooks carry no user pointer, so they reach the backend through this. It is
// null while none is open.
std::atomic<SdlAudioBackend*> g_open{nullptr};

void channel_finished_hook(int channel) {
    if (SdlAudioBackend* b = g_open.load()) b->on_channel_finished(channel);
}

void music_finished_hook() {
    if (SdlAudioBackend* b = g_open.load()) b->on_music_finished();
}

// Gain and panning of one channel, applied to its samples before they are
// mixed. Runs on the mixer thread: reads only the atomics of its channel.
void gain_effect(int, void* stream, int len, void* udata) {
    const auto* g = static_cast<const SdlAudioBackend::ChannelGain*>(udata);
    const float l = g->left.load(std::memory_order_relaxed);
    const float r = g->right.load(std::memory_order_relaxed);
    // At unity the samples pass through untouched.
    if (l == 1.0f && r == 1.0f) return;
    auto* s = static_cast<Sint16*>(stream);
    const int n = len / static_cast<int>(sizeof(Sint16));
    auto scale = [](Sint16 v, float f) {
        // Clamped before the cast: 30000 at gain 1.5 gives 45000, which becomes 32767 instead of
        // wrapping to a negative sample.
        const float x = static_cast<float>(v) * f;
        return static_cast<Sint16>(std::clamp(x, -32768.0f, 32767.0f));
    };
    if (g->output_channels == 2) {
        for (int i = 0; i + 1 < n; i += 2) {
            s[i] = scale(s[i], l);
            s[i + 1] = scale(s[i + 1], r);
        }
    } else {
        // Without a left and right pair panning has no meaning, so both gains are averaged into
        // one.
        const float m = (l + r) * 0.5f;
        for (int i = 0; i < n; ++i) s[i] = scale(s[i], m);
    }
}

// The mixer's music hook: our stream, or silence once it has played out.
void music_stream_hook(void* udata, Uint8* stream, int len) {
    // The pointer is the backend's stream_, which must outlive the hook; halt_music() unhooks
    // before it frees the stream.
    auto* m = static_cast<MusicStream*>(udata);
    if (!m->fill(stream, len)) {
        if (SdlAudioBackend* b = g_open.load()) b->on_stream_played_out();
    }
}

// Maps 0..1 to 0..128: a gain of 0.5 gives 64, and 1.5 still gives 128.
int music_volume(double gain) {
    // The mixer's music volume stops at unity.
    const double v = std::clamp(gain, 0.0, 1.0) * MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(v));
}

// Emptied at the start of every open(), so after a success it is empty.
std::string g_open_error;

}  // namespace

std::string SdlAudioBackend::last_open_error() { return g_open_error; }

std::shared_ptr<AudioDevice> SdlAudioBackend::open_device(const AudioDeviceOptions& options) {
    if (options.backend != AudioDeviceOptions::Backend::null) {
        if (auto sdl = open(options.channels, options.frequency, options.buffer_frames))
            return std::make_shared<AudioDevice>(std::move(sdl));
    }
    return AudioDevice::open_null(options.channels);
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(int channels, int frequency, int buffer_frames) {
    g_open_error.clear();
    // Checked before SDL is touched, so a refused second open leaves the running mixer as it was.
    if (g_open.load()) {
        g_open_error = "the audio device is open already";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        g_open_error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    // No allowed changes: SDL converts to the device, and the effect can rely
    // on 16-bit stereo samples.
    if (Mix_OpenAudioDevice(frequency, AUDIO_S16SYS, 2, buffer_frames, nullptr, 0) != 0) {
        g_open_error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Read back from the mixer, because clip lengths, resampling and music conversion must all
    // match what it really uses.
    int freq = frequency;
    Uint16 format = AUDIO_S16SYS;
    int out_channels = 2;
    Mix_QuerySpec(&freq, &format, &out_channels);
    channels = std::max(0, channels);
    Mix_AllocateChannels(channels);
    std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend(channels, freq, out_channels));
    // Published before the hooks are registered, so they find the backend from their first call.
    g_open.store(b.get());
    Mix_ChannelFinished(channel_finished_hook);
    Mix_HookMusicFinished(music_finished_hook);
    return b;
}

// The gain array has at least one entry even with no channels. Each entry holds the output channel
// count because the effect is handed only its own entry.
SdlAudioBackend::SdlAudioBackend(int channels, int frequency, int output_channels)
    : channels_(channels),
      frequency_(frequency),
      output_channels_(output_channels),
      gains_(new ChannelGain[static_cast<std::size_t>(std::max(1, channels))]),
      pitched_(static_cast<std::size_t>(channels)) {
    for (int i = 0; i < std::max(1, channels); ++i) gains_[static_cast<std::size_t>(i)].output_channels = output_channels;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Voices stop before their pitched copies are freed, since a playing channel reads straight
    // from them. The hooks and g_open stay in place meanwhile, as halting calls back into this
    // object.
    Mix_HaltChannel(-1);
    halt_music();
    for (int c = 0; c < channels_; ++c) free_pitched(c);
    Mix_ChannelFinished(nullptr);
    Mix_HookMusicFinished(nullptr);
    Mix_CloseAudio();
    g_open.store(nullptr);
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> SdlAudioBackend::load_clip(const std::string& path) {
    if (path.empty()) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) return nullptr;
    // The mixer has already converted the chunk to the output format, so its byte length gives the
    // time: at 48000 Hz stereo a second is 192000 bytes, and 96000 bytes last 0.5 s.
    const double bytes_per_second = static_cast<double>(frequency_) * output_channels_ * sizeof(Sint16);
    return std::make_shared<AudioClip>(path, chunk, chunk->alen / bytes_per_second, Mix_FreeChunk);
}

// The chunk only points into samples and does not own them, so it is freed first and the vector
// after it.
void SdlAudioBackend::free_pitched(int channel) {
    Pitched& p = pitched_[static_cast<std::size_t>(channel)];
    if (p.chunk) Mix_FreeChunk(p.chunk);
    p.chunk = nullptr;
    p.samples.clear();
    p.samples.shrink_to_fit();
}

bool SdlAudioBackend::start_voice(int channel, const AudioClip& clip, const VoiceMix& mix, double pitch) {
    if (channel < 0 || channel >= channels_ || !clip.chunk()) return false;
    free_pitched(channel);
    Mix_Chunk* chunk = clip.chunk();
    pitch = clamp_pitch(pitch);
    // Pitches within a thousandth of 1 play the clip's own chunk without a copy. The same chunk is
    // the fallback when resampling gives nothing.
    if (std::abs(pitch - 1.0) > 1e-3) {
        Pitched& p = pitched_[static_cast<std::size_t>(channel)];
        // A frame is one sample for each output channel: 4800 bytes of 16-bit stereo are 1200
        // frames.
        const std::size_t frames = chunk->alen / (sizeof(Sint16) * static_cast<std::size_t>(output_channels_));
        p.samples = resample_pitch(reinterpret_cast<const std::int16_t*>(chunk->abuf), frames, output_channels_, pitch);
        if (!p.samples.empty()) {
            p.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(p.samples.data()),
                                        static_cast<Uint32>(p.samples.size() * sizeof(std::int16_t)));
            if (p.chunk) chunk = p.chunk;
        }
    }
    // Set before playback starts, so the first samples already have the right gain and pan.
    set_voice_mix(channel, mix);
    // A fresh effect each time: the mixer drops a channel's effects when it ends.
    Mix_UnregisterAllEffects(channel);
    Mix_RegisterEffect(channel, gain_effect, nullptr, &gains_[static_cast<std::size_t>(channel)]);
    // Full volume here leaves the effect as the only place where the gain is applied.
    Mix_Volume(channel, MIX_MAX_VOLUME);
    if (Mix_PlayChannel(channel, chunk, 0) < 0) {
        Mix_UnregisterAllEffects(channel);
        free_pitched(channel);
        return false;
    }
    return true;
}

void SdlAudioBackend::set_voice_mix(int channel, const VoiceMix& mix) {
    if (channel < 0 || channel >= channels_) return;
    ChannelGain& g = gains_[static_cast<std::size_t>(channel)];
    // The mixer thread may read between the two stores and use a new left with an old right for
    // one buffer.
    g.left.store(static_cast<float>(std::clamp(mix.left(), 0.0, 2.0)), std::memory_order_relaxed);
    g.right.store(static_cast<float>(std::clamp(mix.right(), 0.0, 2.0)), std::memory_order_relaxed);
}

void SdlAudioBackend::halt_voice(int channel) {
    if (channel < 0 || channel >= channels_) return;
    Mix_HaltChannel(channel);
}

void SdlAudioBackend::take_finished_voices(std::vector<int>& out) {
    std::vector<int> done;
    {
        // The lock is held only for the swap. Freeing a chunk takes the mixer's lock, and the
        // finish hook takes this mutex with the mixer's lock already held; nesting them the other
        // way round here could deadlock.
        std::lock_guard<std::mutex> lock(finished_mutex_);
        done.swap(finished_voices_);
    }
    for (int c : done) {
        if (c < 0 || c >= channels_) continue;
        // The channel has stopped reading its samples: the resampled copy can go.
        free_pitched(c);
        out.push_back(c);
    }
}

bool SdlAudioBackend::start_music(const std::string& path, double gain, std::uint64_t id) {
    // Comes before the new id is stored, so the old track's end is reported under its own id:
    // starting 7 over 6 reports 6.
    halt_music();
    if (path.empty()) return false;
    if (auto stream = MusicStream::open(path, frequency_, output_channels_)) {
        stream_ = std::move(stream);
        stream_->set_gain(gain);
        // The flag and id must be set before the hook goes in, since the mixer thread may call it
        // at once.
        stream_end_told_.store(false);
        music_id_.store(id);
        Mix_HookMusic(music_stream_hook, stream_.get());
        return true;
    }
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) return false;
    music_id_.store(id);
    Mix_VolumeMusic(music_volume(gain));
    if (Mix_PlayMusic(music_, 0) != 0) {
        // With the id back at 0, a track that never started reports no end.
        music_id_.store(0);
        Mix_FreeMusic(music_);
        music_ = nullptr;
        return false;
    }
    return true;
}

void SdlAudioBackend::set_music_gain(double gain) {
    if (stream_) stream_->set_gain(gain);
    else Mix_VolumeMusic(music_volume(gain));
}

void SdlAudioBackend::halt_music() {
    if (stream_) {
        // Unhooking takes the mixer's lock: once it returns the mixer thread
        // is out of the stream and it can go.
        Mix_HookMusic(nullptr, nullptr);
        stream_.reset();
        // Unhooking does not trigger the mixer's finish hook, so the end is reported here, unless
        // the stream had played out and told it already.
        if (!stream_end_told_.exchange(true)) on_music_finished();
    }
    // For the mixer's own player this call runs the finish hook if music was playing, while
    // music_id_ still names that track.
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
}

void SdlAudioBackend::take_finished_music(std::vector<std::uint64_t>& out) {
    std::lock_guard<std::mutex> lock(finished_mutex_);
    // Appends to out and keeps what the caller already has there.
    out.insert(out.end(), finished_music_.begin(), finished_music_.end());
    finished_music_.clear();
}

void SdlAudioBackend::on_channel_finished(int channel) {
    std::lock_guard<std::mutex> lock(finished_mutex_);
    finished_voices_.push_back(channel);
}

void SdlAudioBackend::on_stream_played_out() {
    // The hook keeps being called with silence until the track is replaced;
    // its end is told once.
    if (stream_end_told_.exchange(true)) return;
    on_music_finished();
}

void SdlAudioBackend::on_music_finished() {
    const std::uint64_t id = music_id_.load();
    // 0 means no track, so there is no end to report.
    if (id == 0) return;
    std::lock_guard<std::mutex> lock(finished_mutex_);
    finished_music_.push_back(id);
}

}  // namespace stratum
