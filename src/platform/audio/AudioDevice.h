#pragma once
// The one sound output of the program and the bookkeeping the players share:
// which channel plays which voice, the music stream, the listener, and the
// delivery of end events on the main loop.
//
// Frame contract: the main loop calls poll() once a frame. End callbacks run
// only inside poll(), never on the mixer's thread, so they may touch game state
// and start new sounds.
//
// A channel stays taken from the start of its voice until poll() has seen that
// voice end, even when it was stopped early. A sound that finds no free
// channel is dropped, never queued. Players hold the device weakly: if it goes
// first they fall silent instead of dangling.
#include "platform/audio/AudioBackend.h"
#include "platform/audio/VoiceMix.h"
#include "platform/core/Vector2.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace stratum {

class AudioClip;

enum class MusicEnd {
    natural,  // the track played to its end
    stopped,  // stopped, or replaced by another track
};

struct AudioDeviceOptions {
    enum class Backend { automatic, sdl, null };
    // automatic: SDL when a device opens, else the null backend
    // (SdlAudioBackend::open_device; this layer itself knows only the null one).
    Backend backend = Backend::automatic;
    int channels = 64;  // simultaneous sounds
    int frequency = 48000;
    int buffer_frames = 1024;
};

class AudioDevice {
public:
    using VoiceId = std::uint64_t;  // 0 is "no voice"
    using MusicId = std::uint64_t;  // 0 is "no music"

    static std::shared_ptr<AudioDevice> open_null(int channels = 64);
    explicit AudioDevice(std::unique_ptr<AudioBackend> backend);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool is_null() const { return backend_->is_null(); }
    int channel_count() const { return static_cast<int>(channels_.size()); }
    int busy_channels() const;

    // Null when the file is missing or cannot be decoded.
    std::shared_ptr<AudioClip> load_clip(const std::string& path);

    // Where positional sounds are heard from, in world pixels.
    void set_listener_position(Vector2 position);
    Vector2 listener_position() const { return listener_; }

    // Delivers the ends seen since the last poll, in the order they happened.
    void poll();

    // --- used by the players -------------------------------------------------
    struct VoiceRequest {
        std::shared_ptr<AudioClip> clip;
        double gain = 1.0;   // linear
        double pitch = 1.0;  // resampling factor
        std::optional<Voice2D> spatial;
        std::function<void()> on_end;  // natural end only
    };
    // 0 when the clip is missing or no channel is free: the sound is dropped.
    VoiceId start_voice(VoiceRequest request);
    // Cuts the voice short without calling its on_end.
    void stop_voice(VoiceId voice);
    bool is_voice_playing(VoiceId voice) const;
    void set_voice_gain(VoiceId voice, double gain);
    void set_voice_spatial(VoiceId voice, const Voice2D& spatial);

    // 0 when the file cannot be opened. Replacing the music that plays ends it
    // with MusicEnd::stopped.
    MusicId start_music(const std::string& path, double gain, std::function<void(MusicEnd)> on_end);
    void stop_music(MusicId music);
    // Stops it and drops its callback (its owner is going away).
    void forget_music(MusicId music);
    bool is_music_playing(MusicId music) const;
    void set_music_gain(MusicId music, double gain);

private:
    struct Channel {
        VoiceId voice = 0;  // 0: free
        bool live = false;  // still sounding (not stopped)
        std::shared_ptr<AudioClip> clip;
        double gain = 1.0;
        std::optional<Voice2D> spatial;
        std::function<void()> on_end;
    };
    Channel* find(VoiceId voice);
    const Channel* find(VoiceId voice) const;
    VoiceMix mix_of(const Channel& c) const;
    void end_music(MusicEnd why);

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Channel> channels_;
    VoiceId next_voice_ = 1;
    Vector2 listener_;

    MusicId next_music_ = 1;
    MusicId music_ = 0;  // the stream that plays, if any
    std::function<void(MusicEnd)> music_on_end_;
    struct PendingMusicEnd {
        std::function<void(MusicEnd)> callback;
        MusicEnd why;
    };
    std::vector<PendingMusicEnd> music_pending_;

    std::vector<int> scratch_voices_;
    std::vector<std::uint64_t> scratch_music_;
};

}  // namespace stratum
