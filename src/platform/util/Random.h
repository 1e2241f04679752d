#pragma once
// The game's own seeded generator: xoshiro256** seeded through SplitMix64.
// Every output is plain integer arithmetic (and one exact scaling for reals),
// so a seed gives the same numbers with every compiler and standard library.
// The terrain relies on that; gameplay chance draws use RandomSource instead.
#include <array>
#include <cstdint>

namespace stratum {

class Random {
public:
    explicit Random(std::int64_t seed);
    // A generator seeded from the operating system's random source.
    static Random from_entropy();

    std::uint64_t next_u64();
    std::uint32_t next_u32() { return static_cast<std::uint32_t>(next_u64() >> 32); }
    // Uniform real in [0, 1) with 53 random bits.
    double randf();
    // Uniform real in [lo, hi) (lo when the two are equal); the bounds may come
    // in either order.
    double randf_range(double lo, double hi);
    // Uniform whole number from lo to hi, both included, without modulo bias;
    // the bounds may come in either order.
    std::int64_t randi_range(std::int64_t lo, std::int64_t hi);

private:
    Random() = default;
    std::array<std::uint64_t, 4> s_{};
};

}  // namespace stratum
