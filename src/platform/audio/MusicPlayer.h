#pragma once
// Streams one music track at a time from its file. `finished` tells how the
// track ended: MusicEnd::natural when it played to its end, MusicEnd::stopped
// when stop() or another play() cut it. Emitted from AudioDevice::poll.
#include "platform/audio/AudioDevice.h"
#include "platform/core/Signal.h"

#include <memory>
#include <string>

namespace stratum {

class MusicPlayer {
public:
    explicit MusicPlayer(std::shared_ptr<AudioDevice> device);
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // From the beginning, replacing the track that plays. False when the file
    // cannot be opened (nothing plays then, and no end will come for it).
    bool play(const std::string& path);
    void stop();
    bool is_playing() const;
    const std::string& track() const { return track_; }

    // Applies to the track that plays as well.
    void set_volume_db(double db);
    double volume_db() const { return volume_db_; }

    Signal<MusicEnd> finished;

private:
    std::weak_ptr<AudioDevice> device_;
    std::string track_;
    double volume_db_ = 0.0;
    AudioDevice::MusicId music_ = 0;
    // Ends already queued by the device check this before touching the player.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace stratum
