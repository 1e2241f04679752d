#pragma once
// A 2D affine transform. A point p maps to
//   (a * p.x + c * p.y + tx,  b * p.x + d * p.y + ty),
// i.e. (a, b) is the image of the x axis, (c, d) of the y axis, (tx, ty) the origin.
// With y pointing down, a positive rotation turns the x axis towards +y, which
// looks clockwise on the screen.
#include "platform/core/Vector2.h"

namespace stratum {

struct Transform2D {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, tx = 0.0, ty = 0.0;

    // Scale first, then rotate (radians), then move to position.
    static Transform2D from_parts(Vector2 position, double rotation, Vector2 scale);

    Vector2 xform(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Direction only: no translation.
    Vector2 basis_xform(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    // (A * B).xform(p) == A.xform(B.xform(p)): B applied first.
    Transform2D operator*(const Transform2D& o) const;
    // A singular transform (a zero scale) has no inverse; the identity stands in
    // so callers never meet NaN.
    Transform2D inverse() const;

    Vector2 get_origin() const { return {tx, ty}; }
    double get_rotation() const;   // angle of the x axis
    Vector2 get_scale() const;     // lengths of the two axes (the y one negative when mirrored)

    bool operator==(const Transform2D&) const = default;
};

}  // namespace stratum
