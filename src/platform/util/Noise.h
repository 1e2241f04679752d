#pragma once
// Two-dimensional Perlin gradient noise with fractal octaves, seeded by a
// whole number. The lattice hash replaces the usual permutation table, so the
// pattern never repeats within the reach of a world and any 64-bit seed is
// used whole. Only +, - and * on doubles: a seed gives the same field on
// every build (up to the last bit where a compiler fuses multiply-adds).
#include <array>
#include <cstdint>

namespace stratum {

class Noise {
public:
    struct Settings {
        double frequency = 0.01;  // of the first octave, in cycles per unit
        int octaves = 5;          // kept within 1 .. MAX_OCTAVES
        double lacunarity = 2.0;  // frequency factor from one octave to the next
        double gain = 0.5;        // amplitude factor from one octave to the next
    };
    static constexpr int MAX_OCTAVES = 16;

    Noise(std::int64_t seed, const Settings& settings);
    // Five octaves, lacunarity 2, gain 0.5: the terrain's layering.
    Noise(std::int64_t seed, double frequency);

    // The fractal sum at (x, y), divided by the sum of the amplitudes, so it
    // stays within [-1, 1]. Non-finite coordinates give 0.
    double sample(double x, double y) const;
    // One octave of plain Perlin noise at lattice coordinates (no frequency
    // and no octave shift applied), within [-1, 1]; 0 on every lattice point.
    double perlin(double x, double y, int octave = 0) const;

    std::int64_t seed() const { return seed_; }
    const Settings& settings() const { return settings_; }

private:
    std::int64_t seed_;
    Settings settings_;
    int octaves_;
    double normaliser_;
    std::array<std::uint64_t, MAX_OCTAVES> octave_seeds_{};
    std::array<double, MAX_OCTAVES> octave_frequencies_{};
    std::array<double, MAX_OCTAVES> octave_amplitudes_{};
    std::array<double, MAX_OCTAVES> octave_shift_x_{};
    std::array<double, MAX_OCTAVES> octave_shift_y_{};
};

}  // namespace stratum
