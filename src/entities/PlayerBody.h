#pragma once
// The player's body in the physics layer: a kinematic box that slides along
// the colliding cells of the solid layer, and the four sensors that the
// movement rules read (UpArea, DownArea and TopArea in front of the player,
// stacked from the feet upward; GroundArea under the front of the feet).
// Only the solid layer is in the body's space, so nothing else (players,
// mobs, items, the other layers) can touch a sensor.
#include <array>
#include <cstdint>
#include <functional>

#include "platform/core/Vector2.h"
#include "platform/physics/PhysicsSpace.h"

namespace stratum {

class PlayerBody {
public:
    enum class Sensor : int { up = 0, down, top, ground };
    static constexpr int SENSOR_COUNT = 4;
    // The collision box around the point between the feet: 30 wide, 90 tall,
    // so the player passes a gap of two blocks and not one.
    static constexpr double WIDTH = 30.0, HEIGHT = 90.0;
    // Heights of the sensors, relative to the feet (y grows downward). The
    // front ones take one block each: the step (DownArea), the room above it
    // (UpArea) and the room for the head on top of the step (TopArea).
    static constexpr double DOWN_TOP = -45.0, DOWN_BOTTOM = -5.0;
    static constexpr double UP_TOP = -95.0, UP_BOTTOM = -55.0;
    static constexpr double TOP_TOP = -140.0, TOP_BOTTOM = -105.0;
    static constexpr double GROUND_TOP = 2.0, GROUND_BOTTOM = 10.0, GROUND_WIDTH = 12.0;

    // `solid` answers whether a cell of the solid layer stops bodies; each
    // sensor change is reported to `changed`, after every overlap is known.
    using SensorHandler = std::function<void(Sensor, PhysicsObject, bool entered)>;
    PlayerBody(CellQuery solid, SensorHandler changed);
    PlayerBody(const PlayerBody&) = delete;
    PlayerBody& operator=(const PlayerBody&) = delete;

    // Moves from `position` by velocity x dt (sub-stepped, so no speed passes
    // through a block), writes the new position and returns the velocity
    // after the collisions; then the sensors look again.
    Vector2 move_and_slide(Vector2& position, Vector2 velocity, double dt);
    bool is_on_floor() const;

    // Puts a sensor at [centre_x - width / 2, centre_x + width / 2] across,
    // at its fixed height.
    void place_sensor(Sensor sensor, double centre_x, double width);
    // A sensor's box relative to the feet.
    BoxShape sensor_shape(Sensor sensor) const;

private:
    PhysicsSpace space_;
    // The space keeps its parts at fixed addresses until they are removed.
    KinematicBody* body_ = nullptr;
    std::array<AreaSensor*, SENSOR_COUNT> sensors_{};
};

}  // namespace stratum
