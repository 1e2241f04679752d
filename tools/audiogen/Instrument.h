#pragma once
// The timbres of the music, each rendering one note to a mono signal that
// includes its release tail.
#include "audiogen/AudioRandom.h"

#include <string_view>
#include <vector>

namespace stratum {

enum class Timbre {
    soft_piano,  // two-operator FM with a fading index: a mellow keyboard
    bell,        // inharmonic FM, long ring
    pluck,       // plucked string
    marimba,     // struck bar: three fast-decaying partials
    flute,       // near-sine with breath and late vibrato
    choir,       // a sung "oo" through formants
    pad,         // detuned saws, low-passed, slow swell
    strings,     // brighter ensemble with vibrato
    organ,       // soft additive stops
    bass,        // round low sine with a little second harmonic
};

class Instrument {
public:
    explicit Instrument(int sample_rate) : rate_(sample_rate) {}

    // hold: seconds the key is held; velocity 0..1.
    std::vector<float> render(Timbre timbre, double midi, double hold, double velocity, AudioRandom& rng) const;

    // Seconds a note sounds past its hold.
    static double release_time(Timbre timbre);
    static std::string_view name(Timbre timbre);

private:
    int rate_;
};

}  // namespace stratum
