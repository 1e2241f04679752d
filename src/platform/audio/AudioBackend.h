#pragma once
// What the device needs from a sound output: clips, voices on numbered
// channels, one music stream. The device decides which channel a voice takes;
// a backend only reports, from any thread, which channels and streams ended,
// and hands those reports over when asked on the main loop.
#include "platform/audio/VoiceMix.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace stratum {

class AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual bool is_null() const = 0;
    virtual int channel_count() const = 0;

    // Null when the file is missing or cannot be decoded.
    virtual std::shared_ptr<AudioClip> load_clip(const std::string& path) = 0;

    // The channel is free (its previous end has been taken). False when the
    // voice could not start; then no end is reported for it.
    virtual bool start_voice(int channel, const AudioClip& clip, const VoiceMix& mix, double pitch) = 0;
    virtual void set_voice_mix(int channel, const VoiceMix& mix) = 0;
    // Cuts the voice short; its end is still reported.
    virtual void halt_voice(int channel) = 0;
    // Appends the channels whose voice ended since the last call.
    virtual void take_finished_voices(std::vector<int>& out) = 0;

    // Replaces any music that plays. False when the file cannot be opened.
    virtual bool start_music(const std::string& path, double gain, std::uint64_t id) = 0;
    virtual void set_music_gain(double gain) = 0;
    virtual void halt_music() = 0;
    // Appends the ids of music streams that ended (played out or halted).
    virtual void take_finished_music(std::vector<std::uint64_t>& out) = 0;
};

}  // namespace stratum
