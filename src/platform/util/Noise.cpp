#include "platform/util/Noise.h"

#include <cmath>

namespace stratum {

namespace {

// Past 2^52 every double is a whole number, so the noise is 0 there anyway;
// clamping keeps the lattice cast in range.
constexpr double kCoordLimit = 4503599627370496.0;

// Diagonals have length sqrt(2) and the axes length 1; with these eight a
// single octave never leaves [-1, 1] (it touches the bounds at cell centres).
constexpr double kGradX[8] = {1, -1, 1, -1, 1, -1, 0, 0};
constexpr double kGradY[8] = {1, 1, -1, -1, 0, 0, 1, -1};

std::uint64_t mix64(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Gradient index of a lattice corner from the octave's seed and the corner's
// two coordinates, each already multiplied by its odd constant.
inline unsigned corner_gradient(std::uint64_t seed, std::uint64_t hx, std::uint64_t hy) {
    std::uint64_t h = seed ^ hx ^ (hy + (hx >> 29));
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ULL;
    return static_cast<unsigned>(h >> 61);
}

constexpr std::uint64_t kMulX = 0x9E3779B97F4A7C15ULL;
constexpr std::uint64_t kMulY = 0xC2B2AE3D27D4EB4FULL;

inline double fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

inline double lerp(double a, double b, double t) { return a + t * (b - a); }

inline double clamp_coord(double v) { return v < -kCoordLimit ? -kCoordLimit : (v > kCoordLimit ? kCoordLimit : v); }

// Exact for |v| <= 2^52, where a truncating cast is exact.
inline std::int64_t floor_exact(double v) {
    const auto i = static_cast<std::int64_t>(v);
    return (v < static_cast<double>(i)) ? i - 1 : i;
}

double perlin_at(std::uint64_t seed, double x, double y) {
    x = clamp_coord(x);
    y = clamp_coord(y);
    const std::int64_t x0 = floor_exact(x);
    const std::int64_t y0 = floor_exact(y);
    const double fx = x - static_cast<double>(x0);
    const double fy = y - static_cast<double>(y0);
    const std::uint64_t hx0 = static_cast<std::uint64_t>(x0) * kMulX, hx1 = hx0 + kMulX;
    const std::uint64_t hy0 = static_cast<std::uint64_t>(y0) * kMulY, hy1 = hy0 + kMulY;
    const unsigned g00 = corner_gradient(seed, hx0, hy0);
    const unsigned g10 = corner_gradient(seed, hx1, hy0);
    const unsigned g01 = corner_gradient(seed, hx0, hy1);
    const unsigned g11 = corner_gradient(seed, hx1, hy1);
    const double n00 = kGradX[g00] * fx + kGradY[g00] * fy;
    const double n10 = kGradX[g10] * (fx - 1.0) + kGradY[g10] * fy;
    const double n01 = kGradX[g01] * fx + kGradY[g01] * (fy - 1.0);
    const double n11 = kGradX[g11] * (fx - 1.0) + kGradY[g11] * (fy - 1.0);
    const double u = fade(fx);
    const double v = fade(fy);
    return lerp(lerp(n00, n10, u), lerp(n01, n11, u), v);
}

inline double clamp_unit(double v) { return v < -1.0 ? -1.0 : (v > 1.0 ? 1.0 : v); }

}  // namespace

Noise::Noise(std::int64_t seed, const Settings& settings) : seed_(seed), settings_(settings) {
    octaves_ = settings.octaves < 1 ? 1 : (settings.octaves > MAX_OCTAVES ? MAX_OCTAVES : settings.octaves);
    double frequency = settings.frequency;
    double amplitude = 1.0;
    double total = 0.0;
    for (int i = 0; i < MAX_OCTAVES; ++i) {
        // Each octave has its own gradients and its lattice shifted by a
        // fraction of a cell. Unshifted, every octave would be 0 together on
        // the coarse lattice points (the origin, every 200th block at 0.005),
        // and whole-number samples of a frequency of 0.5 or more would fall on
        // lattice points of all but the first octaves.
        octave_seeds_[i] = mix64(static_cast<std::uint64_t>(seed) + 0x9E3779B97F4A7C15ULL * (i + 1));
        octave_shift_x_[i] = static_cast<double>(mix64(octave_seeds_[i] ^ 0x5851F42D4C957F2DULL) >> 11) * 0x1.0p-53;
        octave_shift_y_[i] = static_cast<double>(mix64(octave_seeds_[i] ^ 0x14057B7EF767814FULL) >> 11) * 0x1.0p-53;
        octave_frequencies_[i] = frequency;
        octave_amplitudes_[i] = amplitude;
        if (i < octaves_) total += std::fabs(amplitude);
        frequency *= settings.lacunarity;
        amplitude *= settings.gain;
    }
    normaliser_ = (total > 0.0 && std::isfinite(total)) ? 1.0 / total : 0.0;
}

Noise::Noise(std::int64_t seed, double frequency) : Noise(seed, Settings{frequency, 5, 2.0, 0.5}) {}

double Noise::sample(double x, double y) const {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.0;
    double sum = 0.0;
    for (int i = 0; i < octaves_; ++i) {
        const double f = octave_frequencies_[i];
        sum += octave_amplitudes_[i] *
               perlin_at(octave_seeds_[i], x * f + octave_shift_x_[i], y * f + octave_shift_y_[i]);
    }
    const double v = sum * normaliser_;
    return std::isfinite(v) ? clamp_unit(v) : 0.0;
}

double Noise::perlin(double x, double y, int octave) const {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.0;
    if (octave < 0 || octave >= MAX_OCTAVES) octave = 0;
    return clamp_unit(perlin_at(octave_seeds_[octave], x, y));
}

}  // namespace stratum
