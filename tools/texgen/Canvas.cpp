/*
 * Draws pixels, shapes, masks and images onto one image, replacing or blending. Single-pixel
 * access goes through locate, which wraps coordinates or rejects those outside, so the shapes
 * built on set and blend need no bounds checks of their own.
 */
#include "Canvas.h"

#include <cstdlib>

#include "ColorMath.h"

namespace stratum {

// Changes x and y in place, so callers must use them only after it returns true. The empty check
// comes first because a zero width would make the remainder undefined. With width 16, -1 wraps to
// 15.
bool Canvas::locate(int& x, int& y) const {
    if (img_.empty()) return false;
    if (wrap_) {
        x %= img_.width;
        if (x < 0) x += img_.width;
        y %= img_.height;
        if (y < 0) y += img_.height;
        return true;
    }
    return img_.contains(x, y);
}

Rgba Canvas::get(int x, int y) const {
    return locate(x, y) ? img_.at(x, y) : Rgba{};
}

void Canvas::set(int x, int y, Rgba c) {
    if (locate(x, y)) img_.set(x, y, c);
}

void Canvas::blend(int x, int y, Rgba c) {
    if (locate(x, y)) img_.set(x, y, color::over(img_.at(x, y), c));
}

void Canvas::fill(Rgba c) {
    for (int y = 0; y < img_.height; ++y)
        for (int x = 0; x < img_.width; ++x) img_.set(x, y, c);
}

// On a wrapping canvas a blended rectangle wider than the image blends some pixels twice.
void Canvas::rect(int x, int y, int w, int h, Rgba c, bool blended) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) blended ? blend(i, j, c) : set(i, j, c);
}

// Bresenham's line, both ends included. From (0, 0) to (3, 1) it visits (0, 0), (1, 0), (2, 1) and
// (3, 1).
void Canvas::line(int x0, int y0, int x1, int y1, Rgba c, bool blended) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        blended ? blend(x0, y0, c) : set(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

void Canvas::paint(const Mask& m, Rgba c, int ox, int oy, bool blended) {
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x)
            if (m.get(x, y)) blended ? blend(x + ox, y + oy, c) : set(x + ox, y + oy, c);
}

void Canvas::paint_coverage(const Mask& fine, int factor, Rgba c) {
    if (factor <= 0) return;
    const int total = factor * factor;
    for (int y = 0; y < img_.height; ++y)
        for (int x = 0; x < img_.width; ++x) {
            int n = 0;
            for (int j = 0; j < factor; ++j)
                for (int i = 0; i < factor; ++i) n += fine.get(x * factor + i, y * factor + j) ? 1 : 0;
            if (n == 0) continue;
            // Multiplying before dividing keeps the fraction: alpha 255 with 4 of 16 cells gives
            // 63, while 4 / 16 alone would be 0.
            blend(x, y, color::with_alpha(c, c.a * n / total));
        }
}

void Canvas::draw(const Image& src, int x, int y, int k, bool blended) {
    if (k <= 0) return;
    for (int j = 0; j < src.height; ++j)
        for (int i = 0; i < src.width; ++i) {
            const Rgba c = src.at(i, j);
            for (int b = 0; b < k; ++b)
                for (int a = 0; a < k; ++a) {
                    const int px = x + i * k + a, py = y + j * k + b;
                    blended ? blend(px, py, c) : set(px, py, c);
                }
        }
}

}  // namespace stratum
