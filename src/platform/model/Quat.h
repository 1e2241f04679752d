#pragma once
// A rotation as a unit quaternion.
#include <cmath>
#include <numbers>

#include "platform/model/Vec3.h"

namespace stratum {

struct Quat {
    double w = 1.0, x = 0.0, y = 0.0, z = 0.0;

    static Quat from_axis_angle(Vec3 axis, double radians) {
        const Vec3 a = axis.normalized();
        const double s = std::sin(radians / 2);
        return {std::cos(radians / 2), a.x * s, a.y * s, a.z * s};
    }
    // Euler angles in degrees, turned about the fixed axes x first, then y,
    // then z. Positive x tips the top toward the viewer (a limb hanging down
    // swings backward); positive y turns the front toward the right of the
    // picture; positive z turns counter-clockwise as seen by the viewer.
    static Quat from_euler_degrees(Vec3 degrees) {
        constexpr double k = std::numbers::pi / 180.0;
        return from_axis_angle({0, 0, 1}, degrees.z * k) * from_axis_angle({0, 1, 0}, degrees.y * k) *
               from_axis_angle({1, 0, 0}, degrees.x * k);
    }

    // this, then applied after `o`: (a * b).rotate(v) == a.rotate(b.rotate(v)).
    Quat operator*(const Quat& o) const {
        return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
                w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
    }

    Vec3 rotate(Vec3 v) const {
        const Vec3 q{x, y, z};
        const Vec3 t = Vec3::cross(q, v) * 2.0;
        return v + t * w + Vec3::cross(q, t);
    }

    Quat normalized() const {
        const double n = std::sqrt(w * w + x * x + y * y + z * z);
        if (!(n > 0) || !std::isfinite(n)) return {};
        return {w / n, x / n, y / n, z / n};
    }
};

}  // namespace stratum
