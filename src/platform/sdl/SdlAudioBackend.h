#pragma once
// Sound through SDL2_mixer. The mixer's end callbacks run on its own thread
// (or inside a halt call); they only append to a mutex-guarded list that the
// main loop takes in AudioDevice::poll, and never call into the mixer or game.
// Per-channel gain and panning are one mixer effect, so gains above unity (up
// to +6 dB) are possible; loud samples are clipped rather than wrapped.
// Ogg and WAV music streams through the mixer's music hook with the same kind
// of gain; other formats go through the mixer's own music player, whose volume
// stops at unity.
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioDevice.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdl/MusicStream.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace stratum {

class SdlAudioBackend : public AudioBackend {
public:
    // Null when no device opens (or another SDL backend is already open: the
    // mixer is one per process).
    static std::unique_ptr<SdlAudioBackend> open(int channels, int frequency = 48000, int buffer_frames = 1024);
    // A device on this backend, else (no device, or none wanted) the null
    // backend, so the game plays on silently.
    static std::shared_ptr<AudioDevice> open_device(const AudioDeviceOptions& options = {});
    // SDL's reason when the last open() gave nothing.
    static std::string last_open_error();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool is_null() const override { return false; }
    int channel_count() const override { return channels_; }
    int frequency() const { return frequency_; }
    int output_channels() const { return output_channels_; }

    std::shared_ptr<AudioClip> load_clip(const std::string& path) override;

    bool start_voice(int channel, const AudioClip& clip, const VoiceMix& mix, double pitch) override;
    void set_voice_mix(int channel, const VoiceMix& mix) override;
    void halt_voice(int channel) override;
    void take_finished_voices(std::vector<int>& out) override;

    bool start_music(const std::string& path, double gain, std::uint64_t id) override;
    void set_music_gain(double gain) override;
    void halt_music() override;
    void take_finished_music(std::vector<std::uint64_t>& out) override;

    // Called by the mixer (any thread).
    void on_channel_finished(int channel);
    void on_music_finished();
    // Called by the music hook on the mixer thread.
    void on_stream_played_out();

    // Read by the mixer thread inside the effect.
    struct ChannelGain {
        std::atomic<float> left{1.0f};
        std::atomic<float> right{1.0f};
        int output_channels = 2;
    };

private:
    SdlAudioBackend(int channels, int frequency, int output_channels);
    void free_pitched(int channel);

    struct Pitched {
        std::vector<std::int16_t> samples;
        Mix_Chunk* chunk = nullptr;
    };

    int channels_;
    int frequency_;
    int output_channels_;
    std::unique_ptr<ChannelGain[]> gains_;
    std::vector<Pitched> pitched_;
    Mix_Music* music_ = nullptr;
    std::unique_ptr<MusicStream> stream_;
    std::atomic<bool> stream_end_told_{false};
    std::atomic<std::uint64_t> music_id_{0};

    std::mutex finished_mutex_;
    std::vector<int> finished_voices_;
    std::vector<std::uint64_t> finished_music_;
};

}  // namespace stratum
