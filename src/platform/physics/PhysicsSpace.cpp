/*
 * Hands out ids from one counter shared by layers, bodies and sensors, and works out on each
 * update_overlaps call what every sensor has begun or ceased to touch. A sensor's box comes from
 * sensor_bounds and its sorted overlap set from compute_overlaps; the difference from the set
 * stored by the previous update becomes the events. Handlers run last, driven by a local event
 * list rather than by the maps they may change.
 */
#include "platform/physics/PhysicsSpace.h"

#include <algorithm>
#include <iterator>

namespace stratum {

std::uint32_t PhysicsSpace::add_tile_layer(CellQuery colliding, std::uint32_t layer_bits) {
    const std::uint32_t id = next_id_++;
    layers_[id] = TileLayer{std::move(colliding), layer_bits};
    return id;
}

void PhysicsSpace::remove_tile_layer(std::uint32_t id) { layers_.erase(id); }

std::uint32_t PhysicsSpace::add_body(Vec2 position, BoxShape shape, std::uint32_t layer_bits) {
    const std::uint32_t id = next_id_++;
    auto body = std::make_unique<KinematicBody>(position, shape);
    body->layer_bits = layer_bits;
    bodies_[id] = std::move(body);
    return id;
}

// The pointer stays valid while other bodies come and go, until remove_body is called for this id.
KinematicBody* PhysicsSpace::get_body(std::uint32_t id) {
    auto it = bodies_.find(id);
    return it == bodies_.end() ? nullptr : it->second.get();
}

// Sensors attached to the body stay. Their bounds fail from then on, so the next update reports
// all they overlapped as left.
void PhysicsSpace::remove_body(std::uint32_t id) { bodies_.erase(id); }

std::uint32_t PhysicsSpace::add_sensor(AreaSensor sensor) {
    const std::uint32_t id = next_id_++;
    // A sensor passed in may be a copy that carries an old overlap set; cleared, its first update
    // reports everything it touches as entered.
    sensor.overlapping_.clear();
    sensors_[id] = std::make_unique<AreaSensor>(std::move(sensor));
    return id;
}

AreaSensor* PhysicsSpace::get_sensor(std::uint32_t id) {
    auto it = sensors_.find(id);
    return it == sensors_.end() ? nullptr : it->second.get();
}

void PhysicsSpace::remove_sensor(std::uint32_t id) { sensors_.erase(id); }

// A parent body's position replaces the sensor's own rather than adding to it. Callers must check
// the result before they use the box.
bool PhysicsSpace::sensor_bounds(std::uint32_t id, Aabb& out) const {
    auto it = sensors_.find(id);
    if (it == sensors_.end() || !it->second->enabled) return false;
    const AreaSensor& s = *it->second;
    Vec2 origin = s.position;
    if (s.parent_body != 0) {
        auto b = bodies_.find(s.parent_body);
        if (b == bodies_.end()) return false;
        origin = b->second->position;
    }
    out = s.shape.at(origin);
    return is_sane_box(out);
}

// The mask test is one-way and needs one shared bit: mask 2 sees layer bits 3 but not 1, whatever
// the other side's mask says.
std::vector<PhysicsObject> PhysicsSpace::compute_overlaps(std::uint32_t id, const AreaSensor& sensor) const {
    std::vector<PhysicsObject> found;
    Aabb box;
    if (!sensor_bounds(id, box)) return found;
    for (const auto& [layer_id, layer] : layers_)
        if ((sensor.mask & layer.layer_bits) && any_cell_colliding(layer.colliding, box))
            found.push_back({PhysicsObject::Kind::tile_layer, layer_id});
    for (const auto& [body_id, body] : bodies_)
        if (body_id != sensor.parent_body && (sensor.mask & body->layer_bits) && box.overlaps(body->bounds()))
            found.push_back({PhysicsObject::Kind::body, body_id});
    for (const auto& [other_id, other] : sensors_) {
        if (other_id == id || !(sensor.mask & other->layer_bits)) continue;
        Aabb other_box;
        if (sensor_bounds(other_id, other_box) && box.overlaps(other_box))
            found.push_back({PhysicsObject::Kind::sensor, other_id});
    }
    // set_difference in update_overlaps needs both of its ranges sorted by this same order.
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<SensorEvent> PhysicsSpace::update_overlaps() {
    // First every new overlap set, against the positions of this step alone;
    // only then the changes, so no handler sees a half-updated space.
    std::vector<std::pair<std::uint32_t, std::vector<PhysicsObject>>> fresh;
    fresh.reserve(sensors_.size());
    for (const auto& [id, sensor] : sensors_) fresh.emplace_back(id, compute_overlaps(id, *sensor));

    std::vector<SensorEvent> events;
    for (auto& [id, now] : fresh) {
        // No handler has run yet, so every id gathered above is still present.
        AreaSensor& sensor = *sensors_.at(id);
        std::vector<PhysicsObject> left, entered;
        // With {A, B} stored and {B, C} found now, A has left and C has entered. The stored set is
        // replaced only after both differences are taken.
        std::set_difference(sensor.overlapping_.begin(), sensor.overlapping_.end(), now.begin(), now.end(),
                            std::back_inserter(left));
        std::set_difference(now.begin(), now.end(), sensor.overlapping_.begin(), sensor.overlapping_.end(),
                            std::back_inserter(entered));
        for (const auto& o : left) events.push_back({id, o, false});
        for (const auto& o : entered) events.push_back({id, o, true});
        sensor.overlapping_ = std::move(now);
    }

    for (const SensorEvent& e : events) {
        // Looked up anew for each event, because an earlier handler may have removed this sensor.
        // Its events still stay in the returned list.
        AreaSensor* sensor = get_sensor(e.sensor);
        if (!sensor) continue;
        // Copy the handler: it may remove its own sensor while it runs.
        auto handler = e.entered ? sensor->on_entered : sensor->on_exited;
        if (handler) handler(e.other);
    }
    return events;
}

}  // namespace stratum
