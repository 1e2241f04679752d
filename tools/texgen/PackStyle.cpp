/*
 * Holds the settings that set the two packs apart and turns them into colours and sprite shading.
 * Colours pass through grade on their way into a ramp, tone then picks one of a few steps from
 * that ramp, and shade_sprite does so for each cell of a mask. outline_sprite works on the
 * finished pixels, so it has to come after the shading.
 */
#include "PackStyle.h"

#include <algorithm>
#include <cmath>

#include "ColorMath.h"

namespace stratum {

PackStyle PackStyle::old_look() {
    PackStyle s;
    s.name_ = "official_old";
    s.seed_ = 0x0a1d5eedU;
    s.rich_ = false;
    s.levels_ = 3;
    s.saturation_ = 1.18;
    s.contrast_ = 0.8;
    return s;
}

PackStyle PackStyle::new_look() {
    PackStyle s;
    s.name_ = "official_new";
    s.seed_ = 0x5eed2025U;
    s.rich_ = true;
    s.levels_ = 6;
    s.saturation_ = 0.96;
    s.contrast_ = 1.0;
    return s;
}

Rgba PackStyle::grade(Rgba c) const { return color::saturate(c, saturation_); }

ColorRamp PackStyle::ramp(std::initializer_list<Rgba> stops) const {
    return ColorRamp(stops).mapped([this](Rgba c) { return grade(c); });
}

Rgba PackStyle::tone(const ColorRamp& r, double v) const {
    v = 0.5 + (std::clamp(v, 0.0, 1.0) - 0.5) * contrast_;
    if (levels_ <= 1) return r.at(0.5);
    // With 3 levels and contrast 0.8, v = 0.55 becomes 0.54, step 1, and reads the ramp at 0.5.
    // The min is for v = 1 at full contrast, which would otherwise give one step too many.
    const int i = std::min(static_cast<int>(std::floor(v * levels_)), levels_ - 1);
    return r.at(static_cast<double>(i) / (levels_ - 1));
}

void PackStyle::shade_sprite(Canvas& c, const Mask& m, const ColorRamp& r, double base) const {
    const int w = m.width(), h = m.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!m.get(x, y)) continue;
            double v = base;
            if (rich_) {
                const bool lit = !m.get(x - 1, y) || !m.get(x, y - 1);
                const bool dark = !m.get(x + 1, y) || !m.get(x, y + 1);
                // A cell with both a lit and a dark edge, as in a line one pixel wide, keeps its
                // base shade.
                if (lit && !dark) v += 0.3;
                if (dark && !lit) v -= 0.3;
                v += (0.5 - static_cast<double>(x + y) / (w + h)) * 0.2;
            }
            c.set(x, y, tone(r, v));
        }
}

void PackStyle::outline_sprite(Canvas& c) const {
    const int w = c.width(), h = c.height();
    Mask solid(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (c.get(x, y).a > 0) solid.set(x, y);
    const Mask ring = solid.border();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!ring.get(x, y)) continue;
            if (!rich_) {
                c.set(x, y, color::rgb(0x1c1c1c));
                continue;
            }
            // The darkest neighbour, darker still: the outline keeps the hue of what it rings.
            Rgba best{255, 255, 255, 255};
            int best_l = 256;
            const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
            for (int i = 0; i < 4; ++i) {
                // Reading only cells that were solid at the start keeps ring pixels painted
                // earlier in this loop from darkening the next ones.
                if (!solid.get(nx[i], ny[i])) continue;
                const Rgba n = c.get(nx[i], ny[i]);
                if (color::luma(n) < best_l) { best_l = color::luma(n); best = n; }
            }
            c.set(x, y, color::with_alpha(color::scale(best, 0.42), 255));
        }
}

}  // namespace stratum
