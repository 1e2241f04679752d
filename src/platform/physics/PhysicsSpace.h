#pragma once
// Holds the tile layers, bodies and area sensors of one world and updates the
// sensors' overlaps once per step. Bodies move themselves (move_and_slide);
// the space only tells sensors what they touch.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/physics/AreaSensor.h"
#include "platform/physics/KinematicBody.h"
#include "platform/physics/PhysicsObject.h"
#include "platform/physics/TileCells.h"

namespace stratum {

struct SensorEvent {
    std::uint32_t sensor = 0;
    PhysicsObject other;
    bool entered = false;  // false: left
    friend bool operator==(const SensorEvent&, const SensorEvent&) = default;
};

class PhysicsSpace {
public:
    // Ids start at 1 and are never reused; 0 names nothing. A lookup of an id
    // that is gone gives nullptr.
    std::uint32_t add_tile_layer(CellQuery colliding, std::uint32_t layer_bits = 1);
    void remove_tile_layer(std::uint32_t id);

    std::uint32_t add_body(Vec2 position, BoxShape shape, std::uint32_t layer_bits = 1);
    KinematicBody* get_body(std::uint32_t id);
    void remove_body(std::uint32_t id);

    std::uint32_t add_sensor(AreaSensor sensor);
    AreaSensor* get_sensor(std::uint32_t id);
    void remove_sensor(std::uint32_t id);

    // The sensor's box in the world, or an empty box when it overlaps nothing
    // (disabled, or its parent body is gone).
    bool sensor_bounds(std::uint32_t id, Aabb& out) const;

    // Recomputes every sensor's overlaps and reports the changes: per sensor in
    // id order, first what left, then what entered. A tile layer enters when the
    // sensor first overlaps any of its colliding cells and leaves when it
    // overlaps none. A sensor never reports its own parent body or itself.
    // Handlers run after every overlap is known; they may add or remove
    // anything (a removed sensor gets no more calls).
    std::vector<SensorEvent> update_overlaps();

private:
    struct TileLayer {
        CellQuery colliding;
        std::uint32_t layer_bits = 1;
    };
    std::vector<PhysicsObject> compute_overlaps(std::uint32_t id, const AreaSensor& sensor) const;

    std::uint32_t next_id_ = 1;
    std::map<std::uint32_t, TileLayer> layers_;
    std::map<std::uint32_t, std::unique_ptr<KinematicBody>> bodies_;
    std::map<std::uint32_t, std::unique_ptr<AreaSensor>> sensors_;
};

}  // namespace stratum
