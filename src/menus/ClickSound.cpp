/*
 * Holds one player with the click clip loaded at construction; without a device there is no
 * player, and the calls fall back to silence, false and 0.
 */
#include "menus/ClickSound.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/io/Files.h"

namespace stratum {

ClickSound::ClickSound(std::shared_ptr<AudioDevice> device) : device_(std::move(device)) {
    if (!device_) return;
    player_ = std::make_unique<AudioPlayer>(device_);
    SoundLibrary sounds(device_, asset_path("Sounds"));
    player_->set_clip(sounds.clip("GUI/click"));
}

// Defined here because the unique_ptr needs the full AudioPlayer type to delete it, and the header
// only declares it.
ClickSound::~ClickSound() = default;

void ClickSound::play_click() {
    if (!player_) return;
    player_->set_volume_db(volume_db);
    player_->play();
}

bool ClickSound::is_click_playing() const { return player_ && player_->is_playing(); }

double ClickSound::click_length() const {
    return player_ && player_->clip() ? player_->clip()->length_seconds() : 0.0;
}

}  // namespace stratum
