#pragma once
// What the scene needs of the mobs: the body of the mob-spawning task. The
// mob layer derives from this; the class itself spawns nothing but keeps the
// task's rhythm and its ending, so the task runs the same without mobs.
#include "platform/core/Task.h"

namespace stratum {

class Game;

class MobService {
public:
    virtual ~MobService() = default;

    // The spawning task: ends once the game is left; each pass waits 30 s first.
    virtual Task process_entity_spawn(Game& game);
};

}  // namespace stratum
