/*
 * Stores three effect strengths by name and applies them to a finished picture in place. Dissolve
 * is decided first, from smooth noise mixed with the pixel's height in the drawn area; surviving
 * pixels then go through lookup tables for colour and alpha. Neutral settings leave the picture
 * untouched.
 */
#include "platform/model/ModelEffects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace stratum {

namespace {

// NaN and both infinities become 0, the neutral strength, while finite values go to the nearest
// limit. std::clamp alone would let NaN through.
double clamp_or_zero(double v, double lo, double hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0; }

// Integer hash of a lattice point, to [0, 1).
double lattice(int x, int y) {
    // Unsigned arithmetic makes negative coordinates and overflow wrap in a defined way.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(y) * 0xd8163841u;
    h ^= h >> 13;
    h *= 0x85ebca6bu;
    h ^= h >> 16;
    return (h & 0xffffffu) / 16777216.0;
}

// Smooth value noise with 3-pixel cells, in [0, 1).
double value_noise(int px, int py) {
    constexpr double CELL = 3.0;
    const double fx = px / CELL, fy = py / CELL;
    // floor, unlike a plain cast, keeps cells the same width left of zero. For px 4, fx is 1.333,
    // so x0 is 1 and tx is 0.333, which the easing below turns into about 0.259.
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    double tx = fx - x0, ty = fy - y0;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const double a = lattice(x0, y0), b = lattice(x0 + 1, y0);
    const double c = lattice(x0, y0 + 1), d = lattice(x0 + 1, y0 + 1);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

}  // namespace

bool ModelEffects::set(std::string_view name, double value) {
    if (name == "blink") blink_ = clamp_or_zero(value, -1, 1);
    else if (name == "dissolve") dissolve_ = clamp_or_zero(value, 0, 1);
    else if (name == "transparency") transparency_ = clamp_or_zero(value, 0, 1);
    else return false;
    return true;
}

double ModelEffects::get(std::string_view name) const {
    if (name == "blink") return blink_;
    if (name == "dissolve") return dissolve_;
    if (name == "transparency") return transparency_;
    return 0.0;
}

double ModelEffects::dissolve_value(int x, int y, int rows) {
    // Half noise, half the row within the model: as the threshold grows the
    // ragged edge sweeps from the top down.
    const double down = rows > 0 ? std::clamp((y + 0.5) / rows, 0.0, 1.0) : 0.0;
    // With 32 rows, the top row gets about 0.008 to 0.508 and the last about 0.492 to 0.992, so
    // the top thins out first. The cap keeps the result under 1, so a threshold of 1 removes every
    // drawn pixel.
    return std::min(0.5 * value_noise(x, y) + 0.5 * down, 0.999999);
}

void ModelEffects::apply(Image& image) const {
    if (is_neutral() || image.empty()) return;
    const std::size_t count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    if (image.pixels.size() < count * 4) return;
    // Tables of the colour and alpha mappings: the same 256 results for every pixel.
    std::array<std::uint8_t, 256> colour{}, alpha{};
    for (int v = 0; v < 256; ++v) {
        // At blink 0.5 a channel of 100 becomes 178, at -0.5 it becomes 23. At -1 the formula
        // gives -55, which the clamp lifts to 0.
        colour[static_cast<std::size_t>(v)] =
            static_cast<std::uint8_t>(std::clamp(std::lround(v + (255.0 - v) * blink_), 0L, 255L));
        alpha[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(std::lround(v * (1.0 - transparency_)));
    }
    // The dissolve front sweeps the rows the model covers, not the whole picture.
    int top = 0, rows = image.height;
    if (dissolve_ > 0) {
        auto row_drawn = [&](int y) {
            const std::uint8_t* p = &image.pixels[static_cast<std::size_t>(y) * image.width * 4];
            for (int x = 0; x < image.width; ++x)
                if (p[x * 4 + 3] != 0) return true;
            return false;
        };
        // In a fully clear picture `top` reaches the height, `rows` becomes 0 and the pixel loop
        // below doesn't run.
        int bottom = image.height - 1;
        while (top < image.height && !row_drawn(top)) ++top;
        while (bottom > top && !row_drawn(bottom)) --bottom;
        rows = bottom - top + 1;
    }
    for (int y = top; y < image.height; ++y) {
        std::uint8_t* p = &image.pixels[static_cast<std::size_t>(y) * image.width * 4];
        for (int x = 0; x < image.width; ++x, p += 4) {
            if (p[3] == 0) continue;
            if (dissolve_ > 0 && dissolve_value(x, y - top, rows) < dissolve_) {
                p[0] = p[1] = p[2] = p[3] = 0;
                continue;
            }
            p[0] = colour[p[0]];
            p[1] = colour[p[1]];
            p[2] = colour[p[2]];
            p[3] = alpha[p[3]];
        }
    }
}

}  // namespace stratum
