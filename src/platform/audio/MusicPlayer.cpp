#include "platform/audio/MusicPlayer.h"

#include "platform/audio/AudioGain.h"

#include <algorithm>
#include <cmath>

namespace stratum {

MusicPlayer::MusicPlayer(std::shared_ptr<AudioDevice> device) : device_(device) {}

MusicPlayer::~MusicPlayer() {
    if (auto dev = device_.lock()) dev->forget_music(music_);
}

bool MusicPlayer::play(const std::string& path) {
    auto dev = device_.lock();
    if (!dev) return false;
    track_ = path;
    // A pending end of an earlier track still reaches `finished` (as stopped)
    // through its own callback, so each play gets exactly one end.
    music_ = dev->start_music(path, db_to_linear(volume_db_), [this, alive = std::weak_ptr<char>(alive_)](MusicEnd why) {
        if (alive.expired()) return;
        if (why == MusicEnd::natural) music_ = 0;
        finished.emit(why);
    });
    return music_ != 0;
}

void MusicPlayer::stop() {
    if (auto dev = device_.lock()) dev->stop_music(music_);
    music_ = 0;
}

bool MusicPlayer::is_playing() const {
    auto dev = device_.lock();
    return dev && dev->is_music_playing(music_);
}

void MusicPlayer::set_volume_db(double db) {
    volume_db_ = std::isnan(db) ? SILENCE_DB : std::clamp(db, SILENCE_DB, MAX_GAIN_DB);
    if (auto dev = device_.lock()) dev->set_music_gain(music_, db_to_linear(volume_db_));
}

}  // namespace stratum
