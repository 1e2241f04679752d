/*
 * Derives a voice's pan from its horizontal offset to the listener and its loudness from the
 * distance.
 */
#include "platform/audio/VoiceMix.h"

#include <algorithm>
#include <cmath>

namespace stratum {

// Panning only lowers the far side: pan 0.5 gives half the gain on the left and the full gain on
// the right.
double VoiceMix::left() const { return gain * std::clamp(1.0 - pan, 0.0, 1.0); }
double VoiceMix::right() const { return gain * std::clamp(1.0 + pan, 0.0, 1.0); }

VoiceMix compute_voice_mix(double gain, Vector2 listener, const Voice2D& voice) {
    const Vector2 d = voice.position - listener;
    VoiceMix mix;
    const double strength = std::isfinite(voice.panning_strength) ? std::max(0.0, voice.panning_strength) : 0.0;
    const double pan = d.x * strength / DEFAULT_PAN_DISTANCE;
    mix.pan = std::isfinite(pan) ? std::clamp(pan, -1.0, 1.0) : 0.0;

    const double dist = d.length();
    // At least 1, so the division below never sees zero.
    const double unit = std::max(1.0, voice.unit_distance);
    const double max_d = std::max(unit, voice.max_distance);
    double fall = 1.0;
    if (!std::isfinite(dist) || dist >= max_d) {
        fall = 0.0;
    } else if (dist > unit) {
        fall = unit / dist;
        const double taper_start = max_d * 0.75;
        // Over the last quarter the gain also fades linearly, reaching zero at max_d without a
        // jump. With unit 100 and max 1000, distance 500 gives 0.2, and 900 gives 0.111 * 0.4,
        // about 0.044.
        if (dist > taper_start && max_d > taper_start) fall *= (max_d - dist) / (max_d - taper_start);
    }
    mix.gain = std::clamp(gain, 0.0, 2.0) * fall;
    return mix;
}

}  // namespace stratum
