// The attack and punch timers; strikes, sweeps and the bow come with combat.
#include <algorithm>

#include "entities/Player.h"

namespace stratum {

void Player::update_local_attack_timer(double dt) {
    attack_timer = std::max(0.0, attack_timer - dt);
    sword_breaking_timer = std::max(0.0, sword_breaking_timer - dt);
}

void Player::update_local_punch_timer(double dt) { punch_timer = std::max(0.0, punch_timer - dt); }

void Player::update_shoot_timer(double dt) {
    if (is_pulling) shoot_timer += dt;
}

}  // namespace stratum
