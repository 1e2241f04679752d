// The authority's count of the player's effects, burning, hunger and health,
// and the owner's fall damage; their rules come with health and damage.
#include "entities/Player.h"

namespace stratum {

void Player::update_local_effect(double) {}
void Player::update_local_fire_damage_by_data(double) {}
void Player::update_local_hunger(double) {}
void Player::update_local_health_recover(double) {}
void Player::update_local_fall_damage_by_data(double) {}

}  // namespace stratum
