#pragma once
// A non-positional sound player: one clip, one gain in decibels, at most one
// sound at a time (play() while sounding restarts it). `finished` is emitted
// from AudioDevice::poll when the clip has played to its end; stop() and the
// player's destruction cut the sound without it.
#include "platform/audio/AudioDevice.h"
#include "platform/core/Signal.h"

#include <memory>
#include <optional>

namespace stratum {

class AudioClip;

class AudioPlayer {
public:
    explicit AudioPlayer(std::shared_ptr<AudioDevice> device);
    virtual ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    void set_clip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }

    // Applies to the sound that plays as well. SILENCE_DB or below is silent;
    // above MAX_GAIN_DB is held there.
    void set_volume_db(double db);
    double volume_db() const { return volume_db_; }

    // 1 plays the clip as recorded; 0.7 slower and lower. Taken when play() starts.
    void set_pitch_scale(double pitch) { pitch_ = pitch; }
    double pitch_scale() const { return pitch_; }

    // From the beginning. False when there is no clip, no device or no free
    // channel: the sound is dropped and `finished` will not come.
    bool play();
    void stop();
    bool is_playing() const;

    Signal<> finished;

protected:
    virtual std::optional<Voice2D> spatial() const { return std::nullopt; }
    // For positional players: pushes a changed placement to the sound that plays.
    void update_spatial();

private:
    std::weak_ptr<AudioDevice> device_;
    std::shared_ptr<AudioClip> clip_;
    double volume_db_ = 0.0;
    double pitch_ = 1.0;
    AudioDevice::VoiceId voice_ = 0;
    // Ends already gathered by a poll check this before touching the player.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace stratum
