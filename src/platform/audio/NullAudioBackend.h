#pragma once
// No sound at all: for the dedicated server, the tests, and machines whose
// audio device will not open. Every clip and track ends the moment it starts,
// so its end arrives at the next poll and nothing waits on a sound forever.
#include "platform/audio/AudioBackend.h"

namespace stratum {

class NullAudioBackend : public AudioBackend {
public:
    explicit NullAudioBackend(int channels = 64);

    bool is_null() const override { return true; }
    int channel_count() const override { return channels_; }

    // A clip "loads" when its file exists, so a missing clip is told apart
    // here just as on a real device.
    std::shared_ptr<AudioClip> load_clip(const std::string& path) override;

    bool start_voice(int channel, const AudioClip& clip, const VoiceMix& mix, double pitch) override;
    void set_voice_mix(int, const VoiceMix&) override {}
    void halt_voice(int) override {}
    void take_finished_voices(std::vector<int>& out) override;

    bool start_music(const std::string& path, double gain, std::uint64_t id) override;
    void set_music_gain(double) override {}
    void halt_music() override {}
    void take_finished_music(std::vector<std::uint64_t>& out) override;

private:
    int channels_;
    std::vector<int> finished_voices_;
    std::vector<std::uint64_t> finished_music_;
};

}  // namespace stratum
