/*
 * Holds plain value rectangles as a corner and a size, compared field by field.
 */
#pragma once
// Axis-aligned rectangles: RectF in drawing units, RectI in texture pixels.
#include <algorithm>

namespace stratum {

struct RectF {
    float x = 0, y = 0, w = 0, h = 0;
    float right() const { return x + w; }
    float bottom() const { return y + h; }
    // Written as a negation so that a NaN size also counts as empty.
    bool empty() const { return !(w > 0 && h > 0); }
    // The right and bottom edges lie outside, so rectangles side by side do not both claim their
    // shared edge.
    bool contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    RectF intersect(const RectF& o) const {
        const float nx = std::max(x, o.x), ny = std::max(y, o.y);
        const float nr = std::min(right(), o.right()), nb = std::min(bottom(), o.bottom());
        // Rectangles that do not meet get size 0: spans 0 to 4 and 10 to 12 give x 10, w 0.
        return {nx, ny, std::max(0.0f, nr - nx), std::max(0.0f, nb - ny)};
    }
    friend bool operator==(const RectF&, const RectF&) = default;
};

struct RectI {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    friend bool operator==(const RectI&, const RectI&) = default;
};

}  // namespace stratum
