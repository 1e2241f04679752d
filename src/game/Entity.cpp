#include "game/Entity.h"

#include "game/Game.h"
#include "platform/util/Uuid.h"

namespace stratum {

Entity::Entity(std::string type) : uuid(random_uuid_v4()), entity_type(std::move(type)) {}

Game* Entity::game() const {
    for (Node* n = get_parent(); n; n = n->get_parent())
        if (auto* g = dynamic_cast<Game*>(n)) return g;
    return nullptr;
}

void Entity::freeze() {
    velocity = {};
    is_frozen = true;
}

void Entity::unfreeze() {
    velocity = {};
    is_frozen = false;
}

void Entity::destroy_entity(const Value&) {
    if (Game* g = game()) {
        if (g->is_authority()) g->unregister_entity_from_chunk(*this);
        // Dropped now on every peer, so no lookup by uuid finds a being that
        // is about to go.
        g->entities().forget(*this);
    }
    queue_free();
}

}  // namespace stratum
