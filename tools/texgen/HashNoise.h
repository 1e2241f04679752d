#pragma once
// Seeded hash noise for the generated pictures. Everything is computed from
// integer hashes, so the same seed gives the same pixels on every run; nothing
// here keeps state between calls.
#include <cstdint>

namespace stratum {

class HashNoise {
public:
    explicit HashNoise(std::uint32_t seed = 0) : seed_(seed) {}

    std::uint32_t seed() const { return seed_; }
    // A well-mixed 32-bit value of a lattice point and a salt.
    std::uint32_t hash(int x, int y, std::uint32_t salt = 0) const;
    // The same as a real in [0, 1).
    double unit(int x, int y, std::uint32_t salt = 0) const;
    // Smooth value noise in [0, 1) with lattice cells of `cell` pixels. With a
    // period (in pixels, a multiple of cell) the field repeats, so a 16-pixel
    // tile painted with period 16 meets its neighbours without a seam.
    double smooth(double x, double y, double cell, std::uint32_t salt = 0, int period = 0) const;
    // Octaves of smooth noise, halving the cell each time, normalised to [0, 1).
    double fractal(double x, double y, double cell, int octaves, std::uint32_t salt = 0, int period = 0) const;

private:
    std::uint32_t seed_;
};

}  // namespace stratum
