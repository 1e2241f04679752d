// The player's movement steps. Walking, jumping, flying and the body's slide
// along the solid layer come with the movement rules; until then a player
// stands where it was put.
#include <algorithm>

#include "entities/Player.h"
#include "game/Game.h"
#include "world/StaticLoad.h"

namespace stratum {

void Player::update_current_velocity(double) {
    velocity.x = std::min(velocity.x, StaticLoad::MAX_SPEED);
    velocity.y = std::min(velocity.y, StaticLoad::MAX_SPEED);
    current_velocity = velocity;
}

void Player::move_and_slide(double) {}

void Player::update_is_in_loaded_chunk(double) {
    Game* g = game();
    if (!g) return;
    const Chunk* record = g->chunks().record(chunk_of_point(position.x, position.y));
    const bool loaded = record && record->is_loaded;
    if (!loaded && !is_frozen) {
        freeze();
    } else if (loaded && is_frozen && !is_dead) {
        unfreeze();
    }
}

void Player::update_local_velocity(double) {}
void Player::stop_velocity(double) { velocity = {}; }
void Player::update_local_gravity(double) {}
void Player::update_local_is_on_ladder(double) {}
void Player::update_local_move_by_data(double) {}
void Player::update_last_velocity(double) { last_velocity = current_velocity; }

}  // namespace stratum
