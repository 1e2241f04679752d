#include "game/Entity.h"

#include "game/Game.h"
#include "platform/util/Uuid.h"
#include "world/StaticLoad.h"

namespace stratum {

Entity::Entity(std::string type) : uuid(random_uuid_v4()), entity_type(std::move(type)) {}

Game* Entity::game() { return static_load().run().game; }

void Entity::freeze() {
    velocity = {};
    is_frozen = true;
}

void Entity::unfreeze() {
    velocity = {};
    is_frozen = false;
}

void Entity::destroy_entity(const Value&) {
    if (Game* g = game(); g && g->is_authority()) g->unregister_entity_from_chunk(*this);
    queue_free();
}

}  // namespace stratum
