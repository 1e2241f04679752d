#include "game/Entity.h"

#include "game/Game.h"
#include "platform/util/Uuid.h"

namespace stratum {

Entity::Entity(std::string type) : uuid(random_uuid_v4()), entity_type(std::move(type)) {}

void Entity::enter_tree() {
    game_ = nullptr;
    for (Node* n = get_parent(); n && !game_; n = n->get_parent()) game_ = dynamic_cast<Game*>(n);
}

void Entity::exit_tree() { game_ = nullptr; }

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
