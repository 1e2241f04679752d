#pragma once
// What saving a chunk asks of an entity: the contract's getters that the
// chunk file records. Every kind but the player implements it; the getters
// of another kind keep their defaults.
#include <array>
#include <cstdint>
#include <string>

namespace stratum {

class EntitySaveView {
public:
    virtual ~EntitySaveView() = default;

    virtual std::string get_uuid() const = 0;
    // "item", "arrow", "pig", "cow", "sheep", "chicken", "zombie", "skeleton".
    virtual std::string get_entity_type() const = 0;
    // An item's item name, else the entity's name.
    virtual std::string get_entity_name() const = 0;
    virtual std::int64_t get_health() const = 0;
    virtual bool get_is_dead() const = 0;
    // True once the entity has been freed or is being freed this frame.
    virtual bool get_is_freed() const = 0;
    // Pixels.
    virtual std::array<double, 2> get_position() const = 0;

    // A dropped item's stack size.
    virtual std::int64_t get_item_amount() const { return 1; }
    // An arrow's flight (pixels per second) and its shooter.
    virtual std::array<double, 2> get_velocity() const { return {0, 0}; }
    virtual std::array<double, 2> get_current_velocity() const { return {0, 0}; }
    virtual std::string get_shooter_type() const { return "null"; }
    virtual std::string get_shooter_uuid() const { return "null"; }
    virtual std::string get_shooter_name() const { return "null"; }
    virtual bool get_is_undead_damage() const { return true; }
};

}  // namespace stratum
