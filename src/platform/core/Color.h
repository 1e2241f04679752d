#pragma once
// An RGBA colour of reals, 1 being full intensity; the modulate of 2D nodes.
// Channels are not clamped, so a modulate above 1 can brighten.

namespace stratum {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    // Modulates combine channel by channel.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace stratum
