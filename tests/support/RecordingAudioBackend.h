#pragma once
// A sound output that is not the null one but plays nothing: it records every
// voice and track started, every change of mix, and ends a voice or a track
// only when the test says so, the way a mixer reports ends on a real device.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"

namespace stratum::test {

class RecordingAudioBackend : public AudioBackend {
public:
    struct VoiceStart {
        int channel;
        std::string path;
        VoiceMix mix;
        double pitch;
    };
    struct MixChange {
        int channel;
        VoiceMix mix;
    };
    struct MusicStart {
        std::string path;
        double gain;
        std::uint64_t id;
    };
    struct Log {
        std::vector<VoiceStart> voices;
        std::vector<MixChange> mix_changes;
        std::vector<MusicStart> music;
        std::vector<double> music_gains;
        int music_halts = 0;
        std::vector<int> to_finish;  // channels whose voice ends at the next poll
        std::vector<std::uint64_t> music_to_finish;
        std::uint64_t playing_music = 0;
    };

    RecordingAudioBackend(std::shared_ptr<Log> log, int channels) : log_(std::move(log)), channels_(channels) {}

    bool is_null() const override { return false; }
    int channel_count() const override { return channels_; }
    std::shared_ptr<AudioClip> load_clip(const std::string& path) override {
        std::error_code ec;
        if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return nullptr;
        return std::make_shared<AudioClip>(path, nullptr, 0.25);
    }
    bool start_voice(int channel, const AudioClip& clip, const VoiceMix& mix, double pitch) override {
        log_->voices.push_back({channel, clip.path(), mix, pitch});
        return true;
    }
    void set_voice_mix(int channel, const VoiceMix& mix) override { log_->mix_changes.push_back({channel, mix}); }
    void halt_voice(int channel) override { log_->to_finish.push_back(channel); }
    void take_finished_voices(std::vector<int>& out) override {
        out.insert(out.end(), log_->to_finish.begin(), log_->to_finish.end());
        log_->to_finish.clear();
    }
    bool start_music(const std::string& path, double gain, std::uint64_t id) override {
        log_->music.push_back({path, gain, id});
        log_->playing_music = id;
        return true;
    }
    void set_music_gain(double gain) override { log_->music_gains.push_back(gain); }
    void halt_music() override {
        ++log_->music_halts;
        log_->playing_music = 0;
    }
    void take_finished_music(std::vector<std::uint64_t>& out) override {
        out.insert(out.end(), log_->music_to_finish.begin(), log_->music_to_finish.end());
        log_->music_to_finish.clear();
    }

    // A device on a recording backend, and its log.
    static std::shared_ptr<AudioDevice> open(std::shared_ptr<Log>& log, int channels = 64) {
        log = std::make_shared<Log>();
        return std::make_shared<AudioDevice>(std::make_unique<RecordingAudioBackend>(log, channels));
    }

private:
    std::shared_ptr<Log> log_;
    int channels_;
};

// Ends every voice that sounds, as if each clip had played out.
inline void finish_all_voices(RecordingAudioBackend::Log& log, int channels) {
    for (int c = 0; c < channels; ++c) log.to_finish.push_back(c);
}

// The track that plays ends by itself.
inline void finish_music(RecordingAudioBackend::Log& log) {
    if (log.playing_music) log.music_to_finish.push_back(log.playing_music);
    log.playing_music = 0;
}

}  // namespace stratum::test
