#include "entities/PlayerBody.h"

#include <memory>
#include <utility>

namespace stratum {

namespace {

constexpr std::uint32_t SOLID_BITS = 1;
// The body is no tile layer: its own sensors never see it (nor would any).
constexpr std::uint32_t BODY_BITS = 2;

struct Band {
    double top, bottom;
};

Band band_of(PlayerBody::Sensor s) {
    using S = PlayerBody::Sensor;
    switch (s) {
        case S::up: return {PlayerBody::UP_TOP, PlayerBody::UP_BOTTOM};
        case S::down: return {PlayerBody::DOWN_TOP, PlayerBody::DOWN_BOTTOM};
        case S::top: return {PlayerBody::TOP_TOP, PlayerBody::TOP_BOTTOM};
        case S::ground: return {PlayerBody::GROUND_TOP, PlayerBody::GROUND_BOTTOM};
    }
    return {0, 0};
}

}  // namespace

PlayerBody::PlayerBody(CellQuery solid, SensorHandler changed) {
    space_.add_tile_layer(solid, SOLID_BITS);
    const std::uint32_t body = space_.add_body({}, {{-WIDTH / 2, -HEIGHT}, {WIDTH, HEIGHT}}, BODY_BITS);
    body_ = space_.get_body(body);
    // The sensors see the layer through the space; the body asks it itself.
    body_->colliding_cell = std::move(solid);
    auto shared = std::make_shared<SensorHandler>(std::move(changed));
    for (int i = 0; i < SENSOR_COUNT; ++i) {
        const auto which = static_cast<Sensor>(i);
        AreaSensor sensor;
        sensor.parent_body = body;
        sensor.layer_bits = 0;
        sensor.mask = SOLID_BITS;
        sensor.on_entered = [shared, which](PhysicsObject o) {
            if (*shared) (*shared)(which, o, true);
        };
        sensor.on_exited = [shared, which](PhysicsObject o) {
            if (*shared) (*shared)(which, o, false);
        };
        sensors_[static_cast<std::size_t>(i)] = space_.get_sensor(space_.add_sensor(std::move(sensor)));
    }
    // Facing left at the start, at the walking widths.
    place_sensor(Sensor::up, -30, 60);
    place_sensor(Sensor::down, -30, 60);
    place_sensor(Sensor::top, -30, 60);
    place_sensor(Sensor::ground, -GROUND_WIDTH / 2, GROUND_WIDTH);
}

Vector2 PlayerBody::move_and_slide(Vector2& position, Vector2 velocity, double dt) {
    // The position may have been set from outside (a glide, a teleport).
    body_->position = position;
    const Vector2 out = body_->move_and_slide(velocity, dt);
    position = body_->position;
    space_.update_overlaps();
    return out;
}

bool PlayerBody::is_on_floor() const { return body_->is_on_floor(); }

void PlayerBody::place_sensor(Sensor sensor, double centre_x, double width) {
    AreaSensor* s = sensors_[static_cast<std::size_t>(sensor)];
    const Band band = band_of(sensor);
    s->shape = {{centre_x - width / 2, band.top}, {width, band.bottom - band.top}};
}

BoxShape PlayerBody::sensor_shape(Sensor sensor) const {
    return sensors_[static_cast<std::size_t>(sensor)]->shape;
}

}  // namespace stratum
