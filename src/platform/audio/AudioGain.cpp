/*
 * Converts volumes to decibels and decibels to linear factors, holding both within fixed limits.
 */
#include "platform/audio/AudioGain.h"

#include <algorithm>
#include <cmath>

namespace stratum {

double volume_to_db(double volume) {
    if (!(volume > 0.0)) return SILENCE_DB;  // also NaN
    // Volume 25 gives about -6.02 dB.
    const double db = 20.0 * std::log10(volume / 50.0);
    return std::clamp(db, SILENCE_DB, MAX_GAIN_DB);
}

// Negated so NaN, which fails every comparison, counts as silent.
bool is_silent_db(double db) { return !(db > SILENCE_DB); }

double db_to_linear(double db) {
    if (is_silent_db(db)) return 0.0;
    return std::pow(10.0, std::min(db, MAX_GAIN_DB) / 20.0);
}

}  // namespace stratum
