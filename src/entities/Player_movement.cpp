// The player's movement: the intentions the input leaves (walk, run, jump,
// climb, fly, sneak) become a target velocity; the numeric module steers the
// velocity toward it; gravity, the speed cap, jumps and knock-backs follow;
// the body slides along the solid layer. Only the owner simulates; a copy
// elsewhere stands where the state synchronisation puts it.
#include <algorithm>
#include <cmath>

#include "calc/GameCalculator.h"
#include "entities/Player.h"
#include "game/Game.h"
#include "platform/physics/Gravity.h"
#include "platform/physics/TileCells.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

// The sign, 0 for 0. (Written as x / |x + 1e-9| it would be off by a hair
// for every speed and divide by zero at -1e-9.)
double soft_sign(double x) { return x > 0.0 ? 1.0 : (x < 0.0 ? -1.0 : 0.0); }

GameCalculator::Vec2 calc(Vector2 v) { return {v.x, v.y}; }

bool longer_than_float_delta(Vector2 v) { return std::hypot(v.x, v.y) > StaticLoad::FLOAT_DELTA; }

// A lift of the point between the feet into the player's own cell (see feet_cell).
constexpr double FEET_LIFT_PX = 1.0;

}  // namespace

double Player::add_by_signed_squares(double velocity, double delta) {
    if (delta == 0.0) return velocity;
    const double e = soft_sign(velocity) * velocity * velocity + soft_sign(delta) * delta * delta;
    return soft_sign(e) * std::sqrt(std::fabs(e));
}

void Player::add_velocity(Vector2 delta_velocity) {
    velocity.x = add_by_signed_squares(velocity.x, delta_velocity.x);
    velocity.y = add_by_signed_squares(velocity.y, delta_velocity.y);
}

void Player::stop_move() {
    is_down_pressed = last_is_down_pressed = false;
    is_jump_pressed = last_is_jump_pressed = false;
    move_state = "idle";
    expected_velocity.x = 0.0;
}

GridPos Player::feet_cell() const {
    if (!std::isfinite(position.x) || !std::isfinite(position.y) ||
        std::fabs(position.x) > PHYSICS_WORLD_LIMIT_PX || std::fabs(position.y) > PHYSICS_WORLD_LIMIT_PX)
        return {};
    return {cell_of(position.x), cell_of(position.y - FEET_LIFT_PX)};
}

bool Player::is_solid_cell(GridPos cell) const {
    const Game* g = game();
    if (!g) return false;
    const std::int64_t id = g->get_block_id(cell, BlockLayer::solid);
    return id != 0 && !static_load().block_info().at(id).untouchable;
}

bool Player::body_overlaps_solid() const {
    if (!std::isfinite(position.x) || !std::isfinite(position.y) ||
        std::fabs(position.x) > PHYSICS_WORLD_LIMIT_PX || std::fabs(position.y) > PHYSICS_WORLD_LIMIT_PX)
        return false;
    constexpr double eps = 1e-6;
    const std::int64_t left = cell_of(position.x - PlayerBody::WIDTH / 2 + eps);
    const std::int64_t right = cell_of(position.x + PlayerBody::WIDTH / 2 - eps);
    const std::int64_t top = cell_of(position.y - PlayerBody::HEIGHT + eps);
    const std::int64_t bottom = cell_of(position.y - eps);
    for (std::int64_t x = left; x <= right; ++x)
        for (std::int64_t y = top; y <= bottom; ++y)
            if (is_solid_cell({x, y})) return true;
    return false;
}

void Player::rise_clear_of_solid() {
    // Bounded: a start buried deeper than this stays where it is.
    constexpr int MAX_BLOCKS = 256;
    for (int i = 0; i < MAX_BLOCKS && body_overlaps_solid(); ++i)
        position.y = static_cast<double>(cell_of(position.y - 1e-6)) * BLOCK_SIZE_PX;  // onto the next edge up
    last_pos = position;
    position_before_move_ = position;
}

void Player::update_current_velocity(double) {
    velocity.x = std::min(velocity.x, StaticLoad::MAX_SPEED);
    velocity.y = std::min(velocity.y, StaticLoad::MAX_SPEED);
    current_velocity = velocity;
}

void Player::move_and_slide(double dt) {
    position_before_move_ = position;
    velocity = body_.move_and_slide(position, velocity, dt);
}

void Player::unfreeze() {
    waiting_chunk_.reset();
    PlayerEntity::unfreeze();
}

void Player::update_is_in_loaded_chunk(double) {
    Game* g = game();
    // Waiting at a border: only the chunk loader (or another part) ends it.
    if (!g || waiting_chunk_) return;
    const GridPos chunk = chunk_of_point(position.x, position.y);
    if (chunk == chunk_pos) return;
    const Chunk* record = g->chunks().record(chunk);
    if (record && record->is_loaded) {
        if (is_frozen) unfreeze();
    } else if (!is_frozen) {
        freeze();
        // Back out of the chunk to wait at its border: the blocks that arrive
        // with it must not close over the body, which could then never move.
        if (chunk_of_point(position_before_move_.x, position_before_move_.y) != chunk) {
            position = position_before_move_;
            waiting_chunk_ = chunk;
        }
    }
    chunk_pos = chunk;
}

void Player::update_local_velocity(double dt) {
    if (is_frozen) {
        if (longer_than_float_delta(velocity)) velocity = {};
        if (longer_than_float_delta(expected_velocity)) expected_velocity = {};
        return;
    }
    const GameCalculator::Vec2 v = GameCalculator::calculate_velocity_by_data(
        dt, calc(velocity), calc(expected_velocity), move_speed, is_flying, is_on_ladder);
    velocity = {v.x, v.y};
}

void Player::stop_velocity(double) {
    if (velocity.x != 0.0 || velocity.y != 0.0) velocity = {};
}

void Player::update_local_gravity(double dt) {
    Game* g = game();
    if (static_load().run().is_muti_mode && g) {
        // Where the host has not sent the chunk under the feet yet, the player
        // waits in the air instead of falling into nothing.
        const GridPos chunk = chunk_of_point(position.x, position.y - 2.0);
        if (!g->chunks().record(chunk)) {
            if (!is_pause) {
                is_pause = true;
                velocity_before_pause = velocity;
                velocity = {0.0, -0.01};
            }
            return;
        }
        if (is_pause) {
            velocity = velocity_before_pause;
            is_pause = false;
        }
    }
    // Only speeds to the right and downward are capped.
    velocity.x = std::min(velocity.x, StaticLoad::MAX_SPEED);
    velocity.y = std::min(velocity.y, StaticLoad::MAX_SPEED);
    if (is_flying || is_frozen || is_on_ladder) return;
    if (!is_on_floor()) velocity.y += GRAVITY * dt;
}

void Player::update_local_is_on_ladder(double) {
    const Game* g = game();
    is_on_ladder = g && static_load().game_data().get_block_name_by_id(g->get_block_id(feet_cell(), BlockLayer::solid)) ==
                            "LADDER";
}

void Player::update_local_move_by_data(double) {
    if (is_frozen) {
        if (longer_than_float_delta(velocity)) velocity = {};
        if (longer_than_float_delta(expected_velocity)) expected_velocity = {};
        return;
    }
    const bool on_floor = is_on_floor();
    // Vertical target; with jump and down both held, down comes later and wins.
    if (is_jump_pressed) {
        if (is_on_ladder && !is_flying) {
            expected_velocity.y = -move_speed;
        } else if (!is_flying && on_floor) {
            // A landing is judged before the jump takes the fall speed away.
            update_local_fall_damage_by_data(0.0);
            update_sound_by_data(0.0);
            if (!is_dead && velocity.y >= 0.0) is_jumping = true;
        } else if (is_flying) {
            expected_velocity.y = 0.7 * jump_velocity;
        }
    } else if (!is_down_pressed && !is_flying && is_on_ladder) {
        expected_velocity.y = 0.0;
    }
    // A one-block step in front with room above it.
    if (is_auto_jump && !is_top_area_colliding && !is_up_area_colliding && is_down_area_colliding &&
        move_state != "idle" && !is_flying && on_floor && velocity.y >= 0.0)
        is_jumping = true;
    if (!is_jump_pressed && last_is_jump_pressed && is_flying) expected_velocity.y = 0.0;
    last_is_jump_pressed = is_jump_pressed;
    if (is_down_pressed) {
        if (is_flying) {
            expected_velocity.y = -0.7 * jump_velocity;
        } else if (is_on_ladder) {
            expected_velocity.y = move_speed;
        }
    }
    if (!is_down_pressed && last_is_down_pressed && is_flying) expected_velocity.y = 0.0;
    last_is_down_pressed = is_down_pressed;
    pull_amplify_factor = is_sneaking ? 1.3 : 1.0;

    // Horizontal target.
    const double facing = static_cast<double>(face_state);
    if (move_state == "run") {
        expected_velocity.x = facing * 2.0 * move_speed;
    } else if (move_state == "walk") {
        if (is_sneaking && on_floor && !is_ground_area_colliding) {
            expected_velocity.x = 0.0;  // the sneaking player stops at an edge
        } else if (is_sneaking || is_pulling || is_eating) {
            expected_velocity.x = facing * 0.3 * move_speed;
        } else {
            expected_velocity.x = facing * move_speed;
        }
    } else {
        expected_velocity.x = 0.0;
    }

    // A colliding block in the feet or head cell holds the player still.
    if (longer_than_float_delta(velocity)) {
        const BlockInfoTable& info = static_load().block_info();
        const Game* g = game();
        auto blocks = [&](GridPos cell) {
            return g && !info.at(g->get_block_id(cell, BlockLayer::solid)).untouchable;
        };
        if (blocks(feet_cell()) || blocks(head_cell())) velocity = {};
    }
}

void Player::update_last_velocity(double) { last_velocity = current_velocity; }

void Player::update_player_face_rotation() {
    model_yaw = 90.0 + turn_state * 90.0 * StaticLoad::TURN_STATE_SCALE_FACTOR;
}

void Player::_on_up_area_body_entered(PhysicsObject body) {
    if (body.kind == PhysicsObject::Kind::tile_layer) is_up_area_colliding = true;
}
void Player::_on_up_area_body_exited(PhysicsObject body) {
    if (body.kind != PhysicsObject::Kind::tile_layer) return;
    is_up_area_colliding = false;
    up_area_colliding_false.emit();
}
void Player::_on_down_area_body_entered(PhysicsObject body) {
    if (body.kind == PhysicsObject::Kind::tile_layer) is_down_area_colliding = true;
}
void Player::_on_down_area_body_exited(PhysicsObject body) {
    if (body.kind == PhysicsObject::Kind::tile_layer) is_down_area_colliding = false;
}
void Player::_on_top_area_body_entered(PhysicsObject body) {
    if (body.kind == PhysicsObject::Kind::tile_layer) is_top_area_colliding = true;
}
void Player::_on_top_area_body_exited(PhysicsObject body) {
    if (body.kind == PhysicsObject::Kind::tile_layer) is_top_area_colliding = false;
}
void Player::_on_ground_area_body_entered(PhysicsObject body) {
    if (body.kind == PhysicsObject::Kind::tile_layer) is_ground_area_colliding = true;
}
void Player::_on_ground_area_body_exited(PhysicsObject body) {
    if (body.kind == PhysicsObject::Kind::tile_layer) is_ground_area_colliding = false;
}

}  // namespace stratum
