// Sounds and animation of every copy; they come with the presentation.
#include "entities/Player.h"

namespace stratum {

void Player::update_sound_by_data(double) {}
void Player::update_animation_by_data(double) {}

}  // namespace stratum
