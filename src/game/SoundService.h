#pragma once
// The scene's sound effects. The audio layer derives from this; the class
// itself is silent.
#include <string>

#include "platform/core/Vector2.h"

namespace stratum {

class SoundService {
public:
    virtual ~SoundService() = default;

    // Gain in decibels applied to every sound started from now on.
    double volume_db = 0.0;

    // The button click of the interface.
    virtual void play_click() {}
    // A sound without position ("gui"/"select", "gui"/"toast", "player"/"pop").
    virtual void play_audio_static(const std::string& /*type*/, const std::string& /*sub_type*/) {}
    // One recording of the pair, at a world position in pixels.
    virtual void play_random_audio_at_position(const std::string& /*type*/, const std::string& /*sub_type*/,
                                               Vector2 /*sound_position*/, double /*pitch_scale*/ = 1.0) {}
};

}  // namespace stratum
