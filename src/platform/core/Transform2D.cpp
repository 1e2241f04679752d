/*
 * Builds, combines, inverts and takes apart 2x3 matrices stored as two axis images and an origin.
 */
#include "platform/core/Transform2D.h"

#include <cmath>

namespace stratum {

Transform2D Transform2D::from_parts(Vector2 position, double rotation, Vector2 scale) {
    const double cs = std::cos(rotation);
    const double sn = std::sin(rotation);
    Transform2D t;
    t.a = cs * scale.x;
    t.b = sn * scale.x;
    t.c = -sn * scale.y;
    t.d = cs * scale.y;
    t.tx = position.x;
    t.ty = position.y;
    return t;
}

Transform2D Transform2D::operator*(const Transform2D& o) const {
    Transform2D t;
    t.a = a * o.a + c * o.b;
    t.b = b * o.a + d * o.b;
    t.c = a * o.c + c * o.d;
    t.d = b * o.c + d * o.d;
    t.tx = a * o.tx + c * o.ty + tx;
    t.ty = b * o.tx + d * o.ty + ty;
    return t;
}

Transform2D Transform2D::inverse() const {
    const double det = a * d - b * c;
    // Only an exact zero or a non-finite determinant is caught; a tiny one still divides.
    if (det == 0.0 || !std::isfinite(det)) return Transform2D{};
    Transform2D t;
    t.a = d / det;
    t.b = -b / det;
    t.c = -c / det;
    t.d = a / det;
    // Uses the inverted axes set just above, so that the old origin maps back to (0, 0).
    t.tx = -(t.a * tx + t.c * ty);
    t.ty = -(t.b * tx + t.d * ty);
    return t;
}

double Transform2D::get_rotation() const { return std::atan2(b, a); }

Vector2 Transform2D::get_scale() const {
    const double det = a * d - b * c;
    const double sy = std::hypot(c, d);
    // A mirror is always reported on y: scale (-1, 1) without rotation reads back as half a turn
    // with scale (1, -1).
    return {std::hypot(a, b), det < 0.0 ? -sy : sy};
}

}  // namespace stratum
