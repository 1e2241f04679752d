/*
 * Holds one clip and its settings, and keeps only the id of the voice the device started for it.
 * The device is locked for each call, so a player that outlives it does nothing.
 */
#include "platform/audio/AudioPlayer.h"

#include "platform/audio/AudioGain.h"

#include <algorithm>
#include <cmath>

namespace stratum {

AudioPlayer::AudioPlayer(std::shared_ptr<AudioDevice> device) : device_(device) {}

AudioPlayer::~AudioPlayer() { stop(); }

void AudioPlayer::set_volume_db(double db) {
    volume_db_ = std::isnan(db) ? SILENCE_DB : std::clamp(db, SILENCE_DB, MAX_GAIN_DB);
    if (auto dev = device_.lock()) dev->set_voice_gain(voice_, db_to_linear(volume_db_));
}

bool AudioPlayer::play() {
    auto dev = device_.lock();
    if (!dev) return false;
    // Cuts the old sound first, without `finished`. Its channel stays taken until the next poll,
    // so a restart needs a second free channel.
    dev->stop_voice(voice_);
    voice_ = 0;
    AudioDevice::VoiceRequest req;
    req.clip = clip_;
    req.gain = db_to_linear(volume_db_);
    req.pitch = pitch_;
    req.spatial = spatial();
    // poll() may already have gathered this callback when the player is destroyed, too late for
    // stop() to withdraw it; the expired token then keeps `this` from being used.
    req.on_end = [this, alive = std::weak_ptr<char>(alive_)] {
        if (alive.expired()) return;
        voice_ = 0;
        finished.emit();  // last: a slot may free this player
    };
    voice_ = dev->start_voice(std::move(req));
    return voice_ != 0;
}

void AudioPlayer::stop() {
    if (voice_ == 0) return;
    if (auto dev = device_.lock()) dev->stop_voice(voice_);
    voice_ = 0;
}

bool AudioPlayer::is_playing() const {
    auto dev = device_.lock();
    return dev && dev->is_voice_playing(voice_);
}

void AudioPlayer::update_spatial() {
    auto dev = device_.lock();
    if (!dev || voice_ == 0) return;
    if (auto s = spatial()) dev->set_voice_spatial(voice_, *s);
}

}  // namespace stratum
