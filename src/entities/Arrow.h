#pragma once
// Arrow: what a bow fires, a player's or a skeleton's. It flies under
// gravity, turns its picture along its flight, sticks in the first block of
// the solid layer it touches and strikes the first living body it reaches in
// flight, and is then gone. A player's stuck arrow stays (and is saved with
// its chunk) until a player walks into it and picks it up; any other arrow
// vanishes 10 s after the shot. Only the authority moves arrows and judges
// their hits; a client places its copy where the host says.
#include <array>
#include <cstdint>
#include <string>

#include "entities/BodyOverlap.h"
#include "entities/WorldEntity.h"
#include "platform/core/Vector2.h"
#include "platform/physics/KinematicBody.h"

namespace stratum {

class Player;

class Arrow : public WorldEntity {
public:
    Arrow();

    // The body that slides along blocks, and the sensor (CollideArea) that
    // senses blocks and bodies: both centred on the position. The sensor
    // spans most of the shaft, so a stuck arrow sticks out of its block far
    // enough for a player to walk into, and the tip drawn ahead of the
    // position lies in the block it stuck in.
    static constexpr double BODY_HALF = 4.0;
    static constexpr double HEAD_HALF = 12.0;
    static constexpr double PLAYER_DISAPPEAR_TIME = 10.0;
    // Seconds a burning arrow lasts, and how long a struck body burns.
    static constexpr double BURN_AWAY_TIME = 4.0;
    static constexpr double IGNITE_TIME = 8.0;

    std::string entity_name;
    Vector2 current_velocity;
    std::string shooter_type = "null", shooter_uuid = "null", shooter_name = "null";
    bool is_undead_damage = true;
    bool is_block_attached = false;
    bool is_entity_hit = false;
    double disappear_timer = PLAYER_DISAPPEAR_TIME;
    // The picture's angle (radians) and whether the flame shows.
    double picture_angle = 0.0;
    bool is_flame_shown = false;

    // [uuid, entity_name, position, velocity, current_velocity, shooter_type,
    // shooter_uuid, shooter_name, is_undead_damage]; false (nothing set) for
    // a list of another shape or with numbers that are not finite.
    bool init(const Value& args);

    // The strike of an arrow flying at `speed`: a point per 300 px/s, whole,
    // and a third of that for an arrow no player shot.
    static double strike_damage(Vector2 speed, const std::string& shooter_type);

    // Sticks: the sound, no more flight (authority, then every peer by relay).
    void hit_block(const Value& args);
    // What the head touches (authority).
    void _on_collide_area_body_entered(Entity& body);
    void _on_collide_area_solid_entered();
    void _on_collide_area_solid_exited();

    void update_current_velocity();
    void update_local_disappear_timer(double dt);
    void update_local_fire_damage_by_data(double dt);
    void update_local_gravity(double dt);
    void update_animation_by_data();

    void process(double dt) override;
    void draw(DrawContext& context) override;
    void update_state_dict() override;
    void unfreeze() override;
    // On the authority in multiplayer the removal is told to every other peer first.
    void remove_everywhere();

    std::array<double, 4> get_body_box() const override { return {-BODY_HALF, -BODY_HALF, BODY_HALF, BODY_HALF}; }
    std::string get_entity_name() const override { return entity_name; }
    std::array<double, 2> get_velocity() const override { return {velocity.x, velocity.y}; }
    std::array<double, 2> get_current_velocity() const override { return {current_velocity.x, current_velocity.y}; }
    std::string get_shooter_type() const override { return shooter_type; }
    std::string get_shooter_uuid() const override { return shooter_uuid; }
    std::string get_shooter_name() const override { return shooter_name; }
    bool get_is_undead_damage() const override { return is_undead_damage; }

protected:
    void ready() override;
    void set_state_field(const std::string& key, const Value& value) override;

private:
    bool is_solid_cell(std::int64_t x, std::int64_t y) const;
    // The head looks at blocks and bodies after the move (authority).
    void sense();
    void try_pick_up(Player& player);

    KinematicBody body_;
    BodyOverlap head_;
    bool head_in_solid_ = false;
};

}  // namespace stratum
