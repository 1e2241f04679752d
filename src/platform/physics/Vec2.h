#pragma once
// Positions in world pixels (y grows downward) and velocities in pixels per
// second: the engine's one 2D vector, under the name the physics code uses.
#include "platform/core/Vector2.h"

namespace stratum {

using Vec2 = Vector2;

}  // namespace stratum
