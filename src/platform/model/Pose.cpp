/*
 * Keeps bone turns in a flat list searched by name, and blends two poses by walking both lists, so
 * the result names the bones of either one.
 */
#include "platform/model/Pose.h"

namespace stratum {

Pose::Pose(std::initializer_list<std::pair<std::string, Vec3>> entries) {
    for (const auto& [bone, degrees] : entries) set(bone, degrees);
}

void Pose::set(std::string_view bone, Vec3 degrees) {
    for (auto& [name, value] : entries_) {
        if (name == bone) {
            value = degrees;
            return;
        }
    }
    entries_.emplace_back(std::string(bone), degrees);
}

Vec3 Pose::get(std::string_view bone) const {
    for (const auto& [name, value] : entries_)
        if (name == bone) return value;
    return {};
}

Pose Pose::lerp(const Pose& a, const Pose& b, double t) {
    Pose out;
    for (const auto& [name, va] : a.entries_) {
        const Vec3 vb = b.get(name);
        out.set(name, va + (vb - va) * t);
    }
    // Bones missing from a start at zero and grow toward b: a turn of 40 degrees gives 10 at t =
    // 0.25.
    for (const auto& [name, vb] : b.entries_) {
        bool in_a = false;
        for (const auto& e : a.entries_) in_a = in_a || e.first == name;
        if (!in_a) out.set(name, vb * t);
    }
    return out;
}

}  // namespace stratum
