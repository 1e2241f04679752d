#pragma once
// The generator's own random numbers: xoshiro256** seeded through splitmix64.
// Every draw is written out here (no std:: distributions), so a seed gives the
// same sounds on every compiler and library.
#include <cstdint>
#include <string_view>

namespace stratum {

class AudioRandom {
public:
    explicit AudioRandom(std::uint64_t seed);

    std::uint64_t next_u64();
    // [0, 1)
    double uniform();
    // [-1, 1)
    double bipolar() { return uniform() * 2.0 - 1.0; }
    // [lo, hi)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // 0 .. n-1; 0 when n <= 0.
    int below(int n);
    bool chance(double p) { return uniform() < p; }

    // A stable 64-bit hash of a text (FNV-1a folded through splitmix64), for
    // seeds derived from names.
    static std::uint64_t hash(std::string_view text);
    static std::uint64_t mix(std::uint64_t a, std::uint64_t b);

private:
    std::uint64_t s_[4];
};

}  // namespace stratum
