#pragma once
// Pitch by resampling: playing a clip at pitch p reads it p times as fast, so
// it lasts 1 / p as long and sounds p times as high.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace stratum {

inline constexpr double MIN_PITCH = 0.1;
inline constexpr double MAX_PITCH = 10.0;

// Pitch factors outside [MIN_PITCH, MAX_PITCH] are held at the bounds; NaN is 1.
double clamp_pitch(double pitch);

// Linear interpolation of interleaved 16-bit frames. Returns at least one
// frame for non-empty input.
std::vector<std::int16_t> resample_pitch(const std::int16_t* samples, std::size_t frames, int channels,
                                         double pitch);

}  // namespace stratum
