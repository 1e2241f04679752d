#pragma once
// An axis-aligned rectangle in world pixels, [min, max) on both axes.
#include "platform/physics/Vec2.h"

namespace stratum {

struct Aabb {
    Vec2 min;
    Vec2 max;

    double width() const { return max.x - min.x; }
    double height() const { return max.y - min.y; }

    // Strict overlap: boxes that only touch along an edge do not overlap, so a
    // body standing on a block is not "inside" it.
    bool overlaps(const Aabb& o, double eps = 1e-6) const {
        return min.x < o.max.x - eps && o.min.x < max.x - eps &&
               min.y < o.max.y - eps && o.min.y < max.y - eps;
    }
};

// A rectangle placed relative to an owner's position: `offset` is its top-left
// corner seen from the position, `size` its width and height.
struct BoxShape {
    Vec2 offset;
    Vec2 size;

    Aabb at(Vec2 position) const {
        const Vec2 lo = position + offset;
        return {lo, lo + size};
    }
};

}  // namespace stratum
