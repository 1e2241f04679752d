#pragma once
// A box that reports what enters and leaves it. It moves with a parent body
// when it has one, else it stays where it is put. It never stops anything.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/physics/Aabb.h"
#include "platform/physics/PhysicsObject.h"

namespace stratum {

class AreaSensor {
public:
    BoxShape shape;                 // relative to the parent body's position, or to `position`
    Vec2 position;                  // used when there is no parent body
    std::uint32_t parent_body = 0;  // 0: no parent
    std::uint32_t layer_bits = 0;   // what other sensors see this one as
    std::uint32_t mask = 1;         // which layers, bodies and sensors it reports
    bool enabled = true;            // a disabled sensor overlaps nothing

    // Called by PhysicsSpace::update_overlaps after all overlaps are known.
    std::function<void(PhysicsObject)> on_entered;
    std::function<void(PhysicsObject)> on_exited;

    // What it overlapped at the last update, sorted.
    const std::vector<PhysicsObject>& overlapping() const { return overlapping_; }
    bool is_overlapping(PhysicsObject other) const;

private:
    friend class PhysicsSpace;
    std::vector<PhysicsObject> overlapping_;
};

}  // namespace stratum
