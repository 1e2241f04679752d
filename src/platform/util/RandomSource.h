#pragma once
// The unseeded source of the game's chance draws (drops, nature growth, mob
// spawning, port choice...). Code draws through the free functions below;
// a test installs its own source to force the outcome of a draw.
#include <cstdint>

namespace stratum {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform real in [0, 1).
    virtual double randf() = 0;
    // Uniform whole number from a to b, both included (either order).
    virtual std::int64_t randi_range(std::int64_t a, std::int64_t b) = 0;
};

// Draws from the installed source, or else from a per-thread generator seeded
// from the operating system.
double randf();
std::int64_t randi_range(std::int64_t a, std::int64_t b);

// Installs `source` for every later draw on every thread (nullptr goes back to
// the default). The caller keeps `source` alive until it is replaced.
void set_gameplay_random_for_tests(RandomSource* source);
// The source installed now (nullptr for the default).
RandomSource* installed_gameplay_random();

}  // namespace stratum
