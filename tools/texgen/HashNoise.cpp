/*
 * Turns a seed, a lattice point and a salt into repeatable numbers: hash mixes them, unit scales
 * the result to a real, smooth interpolates between four lattice corners, and fractal sums smooth
 * over shrinking cells.
 */
#include "HashNoise.h"

#include <cmath>

#include "platform/util/Hash.h"

namespace stratum {
namespace {

int wrap(int v, int period) {
    if (period <= 0) return v;
    const int m = v % period;
    // The remainder keeps the sign of v, so -1 with period 16 leaves -1 and is lifted to 15.
    return m < 0 ? m + period : m;
}

double fade(double t) { return t * t * (3.0 - 2.0 * t); }

}  // namespace

std::uint32_t HashNoise::hash(int x, int y, std::uint32_t salt) const {
    std::uint32_t h = mix32(seed_ ^ (salt * 0x9e3779b9U));
    h = mix32(h ^ static_cast<std::uint32_t>(x) * 0x85ebca6bU);
    h = mix32(h ^ static_cast<std::uint32_t>(y) * 0xc2b2ae35U);
    return h;
}

double HashNoise::unit(int x, int y, std::uint32_t salt) const {
    return static_cast<double>(hash(x, y, salt)) / 4294967296.0;
}

double HashNoise::smooth(double x, double y, double cell, std::uint32_t salt, int period) const {
    if (cell <= 0) cell = 1;
    const double gx = x / cell, gy = y / cell;
    const int x0 = static_cast<int>(std::floor(gx)), y0 = static_cast<int>(std::floor(gy));
    const double tx = fade(gx - x0), ty = fade(gy - y0);
    // With cell 4 and period 16 the lattice has 4 steps, so x = 15.5 blends columns 3 and 0, the
    // column where the next tile starts.
    const int lp = period > 0 ? static_cast<int>(std::lround(period / cell)) : 0;
    const int xa = wrap(x0, lp), xb = wrap(x0 + 1, lp), ya = wrap(y0, lp), yb = wrap(y0 + 1, lp);
    const double a = unit(xa, ya, salt), b = unit(xb, ya, salt);
    const double c = unit(xa, yb, salt), d = unit(xb, yb, salt);
    const double top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

double HashNoise::fractal(double x, double y, double cell, int octaves, std::uint32_t salt, int period) const {
    double sum = 0, weight = 1, total = 0;
    for (int i = 0; i < octaves && cell >= 0.5; ++i) {
        // Each octave has its own salt; a shared one would reuse the same lattice values at every
        // scale.
        sum += smooth(x, y, cell, salt + static_cast<std::uint32_t>(i) * 7919U, period) * weight;
        total += weight;
        weight *= 0.5;
        cell *= 0.5;
    }
    return total > 0 ? sum / total : 0.0;
}

}  // namespace stratum
