/*
 * Interpolates linearly between two points from the time still left, which start sets and advance
 * runs down.
 */
#include "entities/PositionGlide.h"

#include <algorithm>

namespace stratum {

void PositionGlide::start(Vector2 from, Vector2 to, double duration) {
    from_ = from;
    to_ = to;
    // Kept above zero because advance divides by it.
    duration_ = std::max(duration, 1e-9);
    left_ = duration_;
}

Vector2 PositionGlide::advance(double dt) {
    left_ = std::max(0.0, left_ - std::max(dt, 0.0));
    const double t = 1.0 - left_ / duration_;
    return {from_.x + (to_.x - from_.x) * t, from_.y + (to_.y - from_.y) * t};
}

}  // namespace stratum
