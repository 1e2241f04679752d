#pragma once
// ClickSound: the sound service of the menus: the button click from
// Sounds/GUI/click, at the service's volume. Other sounds come with the audio
// issue's manager; until then they stay silent. On the null device (no sound
// card) nothing plays and the click never counts as playing.
#include <memory>

#include "game/SoundService.h"

namespace stratum {

class AudioDevice;
class AudioPlayer;

class ClickSound : public SoundService {
public:
    explicit ClickSound(std::shared_ptr<AudioDevice> device);
    ~ClickSound() override;

    void play_click() override;
    bool is_click_playing() const override;
    double click_length() const override;

private:
    std::shared_ptr<AudioDevice> device_;
    std::unique_ptr<AudioPlayer> player_;
};

}  // namespace stratum
