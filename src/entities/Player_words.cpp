// Signs under the player's feet; chat and commands join this room later.
#include "entities/Player.h"

namespace stratum {

void Player::update_local_is_reading_sign(double) {}

}  // namespace stratum
