#pragma once
// How loud a playing sound is in each ear. Non-positional sounds use their gain
// alone; positional ones add panning and fall-off from the listener.
#include "platform/core/Vector2.h"

namespace stratum {

// Full left/right at this horizontal distance with a panning strength of 1.
inline constexpr double DEFAULT_PAN_DISTANCE = 2000.0;

struct VoiceMix {
    double gain = 1.0;  // linear, 0..2
    double pan = 0.0;   // -1 full left .. 1 full right

    // Balance: the near ear stays at full gain, the far one fades out.
    double left() const;
    double right() const;
};

// A sound placed in the world, in world pixels.
struct Voice2D {
    Vector2 position;
    double panning_strength = 1.0;  // multiplies the default panning
    double unit_distance = 200.0;   // full loudness up to here
    double max_distance = 2000.0;   // silent from here on
};

// Loudness falls as unit_distance / distance past unit_distance (about 6 dB per
// doubling) and tapers to nothing over the last quarter before max_distance.
VoiceMix compute_voice_mix(double gain, Vector2 listener, const Voice2D& voice);

}  // namespace stratum
