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
    // Whether a click started by play_click still sounds, and the length of
    // the click clip in seconds (0 without a device or a clip). Quitting waits
    // for the click only while one sounds, and never longer than the clip.
    virtual bool is_click_playing() const { return false; }
    virtual double click_length() const { return 0.0; }
    // A sound without position ("gui"/"select", "gui"/"toast", "player"/"pop").
    virtual void play_audio_static(const std::string& /*type*/, const std::string& /*sub_type*/) {}
    // One recording of the pair, at a world position in pixels.
    virtual void play_random_audio_at_position(const std::string& /*type*/, const std::string& /*sub_type*/,
                                               Vector2 /*sound_position*/, double /*pitch_scale*/ = 1.0) {}
};

}  // namespace stratum
