#pragma once
// Small colour helpers for the generator: hexadecimal colours, blends and
// "source over" compositing on RGBA8.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/image/Image.h"

namespace stratum::color {

inline std::uint8_t to_byte(double v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// 0xRRGGBB, opaque.
constexpr Rgba rgb(std::uint32_t hex) {
    return {static_cast<std::uint8_t>(hex >> 16), static_cast<std::uint8_t>(hex >> 8), static_cast<std::uint8_t>(hex), 255};
}

inline Rgba with_alpha(Rgba c, int a) {
    c.a = static_cast<std::uint8_t>(std::clamp(a, 0, 255));
    return c;
}

// "#rrggbb" or "rrggbb" (also with an alpha pair); anything else gives the fallback.
inline Rgba parse_hex(std::string_view text, Rgba fallback = {255, 255, 255, 255}) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return fallback;
    std::uint32_t v = 0;
    for (char ch : text) {
        int d = -1;
        if (ch >= '0' && ch <= '9') d = ch - '0';
        else if (ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
        else if (ch >= 'A' && ch <= 'F') d = ch - 'A' + 10;
        if (d < 0) return fallback;
        v = v * 16 + static_cast<std::uint32_t>(d);
    }
    if (text.size() == 6) return rgb(v);
    return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

inline Rgba mix(Rgba a, Rgba b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {to_byte(a.r + (b.r - a.r) * t), to_byte(a.g + (b.g - a.g) * t), to_byte(a.b + (b.b - a.b) * t),
            to_byte(a.a + (b.a - a.a) * t)};
}

// Brightness times f, alpha kept.
inline Rgba scale(Rgba c, double f) { return {to_byte(c.r * f), to_byte(c.g * f), to_byte(c.b * f), c.a}; }

// Saturation around the pixel's own grey: 0 grey, 1 unchanged, above 1 stronger.
inline Rgba saturate(Rgba c, double s) {
    const double grey = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
    return {to_byte(grey + (c.r - grey) * s), to_byte(grey + (c.g - grey) * s), to_byte(grey + (c.b - grey) * s), c.a};
}

inline std::uint8_t luma(Rgba c) { return to_byte(0.299 * c.r + 0.587 * c.g + 0.114 * c.b); }

inline Rgba grey(std::uint8_t v, std::uint8_t a = 255) { return {v, v, v, a}; }

// Source over destination, straight alpha.
inline Rgba over(Rgba dst, Rgba src) {
    if (src.a == 255 || dst.a == 0) return src;
    if (src.a == 0) return dst;
    const double sa = src.a / 255.0, da = dst.a / 255.0;
    const double oa = sa + da * (1 - sa);
    auto ch = [&](double s, double d) { return to_byte((s * sa + d * da * (1 - sa)) / oa); };
    return {ch(src.r, dst.r), ch(src.g, dst.g), ch(src.b, dst.b), to_byte(oa * 255)};
}

// Channel product, the way a tint is applied at run time.
inline Rgba multiply(Rgba c, Rgba tint) {
    return {static_cast<std::uint8_t>(c.r * tint.r / 255), static_cast<std::uint8_t>(c.g * tint.g / 255),
            static_cast<std::uint8_t>(c.b * tint.b / 255), static_cast<std::uint8_t>(c.a * tint.a / 255)};
}

}  // namespace stratum::color
