#pragma once
// Rotation, uniform scale and translation: apply(p) = translation + scale · rotation(p).
#include "platform/model/Quat.h"
#include "platform/model/Vec3.h"

namespace stratum {

struct Transform {
    Quat rotation;
    Vec3 translation;
    double scale = 1.0;

    Vec3 apply(Vec3 p) const { return translation + rotation.rotate(p) * scale; }
    Vec3 apply_direction(Vec3 d) const { return rotation.rotate(d); }

    // (a * b).apply(p) == a.apply(b.apply(p)).
    Transform operator*(const Transform& b) const {
        return {rotation * b.rotation, apply(b.translation), scale * b.scale};
    }

    // A rotation about a pivot point.
    static Transform about(Vec3 pivot, const Quat& q) {
        return {q, pivot - q.rotate(pivot), 1.0};
    }
};

}  // namespace stratum
