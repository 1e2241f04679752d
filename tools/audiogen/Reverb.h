#pragma once
// A small room for the music: per channel, damped feedback combs in parallel
// and two all-pass diffusers in series, with slightly different lengths left
// and right so the tail is wide.
#include "audiogen/SoundBuffer.h"

namespace stratum {

class Reverb {
public:
    // size 0..1 stretches the tail; damping 0..1 darkens it.
    Reverb(int sample_rate, double size, double damping);

    // Adds the room's answer to `send` into `out`, `wet` times loud.
    // Both buffers must have the same channel count and rate.
    void apply(const SoundBuffer& send, SoundBuffer& out, double wet) const;

private:
    int sample_rate_;
    double feedback_;
    double damping_;
};

}  // namespace stratum
