/*
 * Paints the sky pictures pixel by pixel, each method filling a canvas of its own and returning
 * the image taken from it. The only shared state is the style, which supplies the colour grading,
 * the choice between the rich and the plain look, and the seed for clouds and stars. The methods
 * can be called in any order, and the same style gives the same picture. moon_sheet builds on
 * moon_phase; the others stand alone.
 */
#include "SkyArt.h"

#include <cmath>
#include <numbers>

#include "Canvas.h"
#include "ColorMath.h"
#include "HashNoise.h"

namespace stratum {

using color::rgb;

Image SkyArt::moon_phase(int phase) const {
    // The second modulo brings negative phases into range too: -1 becomes 7.
    phase = ((phase % 8) + 8) % 8;
    const int n = MOON_SIZE;
    Canvas cv(n, n);
    const double c = n / 2.0, r = n / 2.0 - 0.2;
    const Rgba lit_light = style_.grade(rgb(0xf1f3f6)), lit_dark = style_.grade(rgb(0xc9ced8));
    const Rgba crater = style_.grade(rgb(0xa9afbc)), unlit = style_.grade(rgb(0x2b2f3d));
    const double pi = std::numbers::pi;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const double nx = (x + 0.5 - c) / r, ny = (y + 0.5 - c) / r;
            if (nx * nx + ny * ny > 1.0) continue;
            // s is half the width of the disc in this row, so scaling it by the cosine bends the
            // shadow's edge with the rim. Phase 2 gives cosine 0 and lights the left half; phase 6
            // lights the right half.
            const double s = std::sqrt(std::max(0.0, 1 - ny * ny));
            bool lit;
            if (phase == 0) lit = true;
            else if (phase == 4) lit = false;
            else if (phase < 4) lit = nx < std::cos(phase * pi / 4) * s;   // waning: the light shrinks to the left
            else lit = nx > std::cos((phase - 4) * pi / 4) * s;            // waxing: it grows from the right
            Rgba col = unlit;
            if (lit) col = style_.rich() ? color::mix(lit_light, lit_dark, (nx + ny + 1.4) / 2.8) : lit_light;
            cv.set(x, y, col);
        }
    // Craters, only where the face is lit.
    for (const auto& [x, y] : {std::pair{2, 3}, {5, 2}, {4, 5}}) {
        if (!style_.rich() && x == 4) continue;
        const Rgba here = cv.get(x, y);
        // Clear and unlit pixels are passed over, so a crater never shows on the dark part.
        if (here.a && here != unlit) cv.set(x, y, crater);
    }
    return cv.take();
}

Image SkyArt::moon_sheet(const std::map<int, MoonPhase>& phases) const {
    int w = 32, h = 32;
    for (const auto& [k, p] : phases) {
        // The sheet grows to leave 12 clear pixels right of and below the furthest moon: one at x
        // = 60 needs a width of 80. With no phases it stays a blank 32 × 32.
        w = std::max(w, p.x + MOON_SIZE + 12);
        h = std::max(h, p.y + MOON_SIZE + 12);
    }
    Canvas cv(w, h);
    for (const auto& [k, p] : phases) cv.draw(moon_phase(k), p.x, p.y, 1, false);
    return cv.take();
}

Image SkyArt::sun() const {
    const int n = SUN_SIZE;
    Canvas cv(n, n);
    const double c = n / 2.0;
    const Rgba core = style_.grade(rgb(0xfff8d8)), rim = style_.grade(rgb(0xffd65a)), glow = style_.grade(rgb(0xffe9a0));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // A square face (pixel art), with a soft halo in the rich look.
            const double dx = std::abs(x + 0.5 - c), dy = std::abs(y + 0.5 - c);
            // The larger of the two distances makes the outline square: the core is 12 pixels wide
            // and the rim brings it to 16.
            const double d = std::max(dx, dy);
            if (d < 6) cv.set(x, y, core);
            else if (d < 8) cv.set(x, y, rim);
            else if (style_.rich() && d < 15) {
                // The halo fades by true distance instead, so it looks round. Its strength reaches
                // zero at 16 pixels from the centre, which leaves the corners clear.
                const double round = std::hypot(dx, dy);
                const int a = static_cast<int>(110 * std::max(0.0, 1 - (round - 7) / 9));
                if (a > 0) cv.set(x, y, color::with_alpha(glow, a));
            }
        }
    return cv.take();
}

Image SkyArt::sky() const {
    Canvas cv(SKY_WIDTH, SKY_HEIGHT);
    const Rgba top = style_.grade(rgb(0x4f8fe8)), horizon = style_.grade(rgb(0xc4e2ff));
    const int bands = style_.rich() ? 0 : 8;  // the old sky steps in bands
    for (int y = 0; y < SKY_HEIGHT; ++y) {
        double t = static_cast<double>(y) / (SKY_HEIGHT - 1);
        // Dividing by bands - 1 lets the eighth band reach the full horizon colour. The last row
        // has t = 1 and comes to 8/7, which the clamp below brings back to 1.
        if (bands) t = std::floor(t * bands) / (bands - 1);
        t = std::clamp(t, 0.0, 1.0);
        // Squaring t holds the top colour for longer: halfway down, only a quarter of the horizon
        // colour is mixed in.
        const Rgba c = color::mix(top, horizon, t * t);
        for (int x = 0; x < SKY_WIDTH; ++x) cv.set(x, y, c);
    }
    return cv.take();
}

Image SkyArt::clouds() const {
    // Blocky clouds on a coarse grid of 8-pixel cells; the field repeats across
    // the width so the scrolling band never shows a seam.
    const int cell = 8, gw = CLOUDS_WIDTH / cell, gh = CLOUDS_HEIGHT / cell;
    const HashNoise n(style_.seed() ^ 0xc10dU);
    Canvas cv(CLOUDS_WIDTH, CLOUDS_HEIGHT, {}, true);
    auto solid = [&](int gx, int gy) {
        gx = ((gx % gw) + gw) % gw;
        if (gy < 2 || gy >= gh - 2) return false;
        // Clouds thin out away from the middle row: at gy = 8 the noise must pass 0.34, at gy = 4,
        // where band is 0.5, it must pass 0.68.
        const double band = 1.0 - std::abs(gy - gh / 2.0) / (gh / 2.0);
        return n.smooth(gx, gy * 2.0, 6, 1, gw) * band > 0.34;
    };
    const Rgba white = rgb(0xffffff), shade = style_.grade(rgb(0xdfe6ef));
    for (int gy = 0; gy < gh; ++gy)
        for (int gx = 0; gx < gw; ++gx) {
            if (!solid(gx, gy)) continue;
            // Only a cell with open sky beneath it gets the shaded lower edge, so stacked cells
            // join into one cloud.
            const bool under = !solid(gx, gy + 1);
            for (int y = 0; y < cell; ++y)
                for (int x = 0; x < cell; ++x) {
                    Rgba c = white;
                    if (style_.rich() && under && y >= cell - 3) c = shade;
                    cv.set(gx * cell + x, gy * cell + y, color::with_alpha(c, style_.rich() ? 235 : 255));
                }
        }
    return cv.take();
}

Image SkyArt::stars() const {
    const HashNoise n(style_.seed() ^ 0x57a2U);
    Canvas cv(STARS_SIZE, STARS_SIZE, {}, true);
    for (int i = 0; i < 180; ++i) {
        // The second argument gives each property of star i its own draw: 0 and 1 place it, 2 sets
        // its brightness and 3 its tint.
        const int x = static_cast<int>(n.hash(i, 0, 1) % STARS_SIZE), y = static_cast<int>(n.hash(i, 1, 1) % STARS_SIZE);
        const double b = n.unit(i, 2, 1);
        const Rgba tint = n.unit(i, 3, 1) > 0.8 ? rgb(0xfff1c8) : (n.unit(i, 3, 1) < 0.15 ? rgb(0xd0dcff) : rgb(0xffffff));
        const int a = static_cast<int>(120 + 135 * b);
        cv.set(x, y, color::with_alpha(tint, a));
        if (b > 0.9) {
            // The brightest get a small cross.
            const Rgba arm = color::with_alpha(tint, style_.rich() ? a / 3 : a / 2);
            // A star at x = 0 puts an arm at -1, so the cross relies on how the canvas treats
            // positions outside itself.
            cv.set(x + 1, y, arm);
            cv.set(x - 1, y, arm);
            cv.set(x, y + 1, arm);
            cv.set(x, y - 1, arm);
        }
    }
    return cv.take();
}

}  // namespace stratum
