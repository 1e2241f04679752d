#include "game/MobService.h"

#include "platform/core/Wait.h"
#include "world/StaticLoad.h"

namespace stratum {

Task MobService::process_entity_spawn(Game&) {
    // The task belongs to the scene, so it is never resumed once the scene is gone.
    while (static_load().run().is_in_game) {
        co_await seconds(30.0);
    }
}

}  // namespace stratum
