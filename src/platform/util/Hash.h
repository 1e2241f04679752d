#pragma once
// Small fixed integer hashes shared by the seeded generator, the sound and
// picture generators and the sky. They are pure integer arithmetic, so every
// compiler gives the same bits; changing one changes worlds, sounds and pictures.
#include <cstdint>

namespace stratum {

// One step of SplitMix64: advances the counter and returns its mixed value.
constexpr std::uint64_t splitmix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// A well-mixed 32-bit bijection (xor-shift-multiply in three rounds).
constexpr std::uint32_t mix32(std::uint32_t v) {
    v ^= v >> 16;
    v *= 0x7feb352dU;
    v ^= v >> 15;
    v *= 0x846ca68bU;
    v ^= v >> 16;
    return v;
}

}  // namespace stratum
