#pragma once
// The sound generator's draws, on top of the game's seeded generator. Every
// draw is plain arithmetic (no std:: distributions), so a seed gives the same
// sounds on every compiler and library.
#include <cstdint>
#include <string_view>

#include "platform/util/Random.h"

namespace stratum {

class AudioRandom {
public:
    explicit AudioRandom(std::uint64_t seed);

    std::uint64_t next_u64() { return rng_.next_u64(); }
    // [0, 1)
    double uniform() { return rng_.randf(); }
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
    Random rng_;
};

}  // namespace stratum
