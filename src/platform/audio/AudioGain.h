#pragma once
// Gains of the players: volumes 0..100 from the options file map to decibels,
// decibels map to the linear factor the mixer multiplies samples by.
namespace stratum {

// Anything at or below this is played as exact silence. A real number stands in
// for minus infinity so sums and comparisons of gains stay finite.
inline constexpr double SILENCE_DB = -80.0;
// +6.02 dB, the gain of volume 100: twice the recorded amplitude.
inline constexpr double MAX_GAIN_DB = 6.020599913279624;

// 20 * log10(v / 50): 50 is the clip as recorded, 100 is +6 dB, 0 (or less) is
// SILENCE_DB. Values above 100 are held at MAX_GAIN_DB.
double volume_to_db(double volume);
// The linear factor of a gain: 0 at SILENCE_DB or below (and for NaN), at most 2.
double db_to_linear(double db);
bool is_silent_db(double db);

}  // namespace stratum
