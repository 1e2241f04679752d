#pragma once
// Makes the nodes of beings for the scene. The entity and mob layers derive
// from this; the class itself makes the stand-in player and no other kind.
#include <cstdint>
#include <memory>

#include "game/Entity.h"
#include "game/PlayerEntity.h"
#include "platform/io/Value.h"

namespace stratum {

class EntityFactory {
public:
    virtual ~EntityFactory() = default;

    // A player node, not yet started.
    virtual std::unique_ptr<PlayerEntity> make_player(std::int64_t /*peer_id*/) {
        return std::make_unique<PlayerEntity>();
    }
    // An item, arrow or mob from a creation list (["item", ...], ["arrow", ...]
    // or [mob kind, uuid, name, position, health]), already given its init;
    // nullptr for a kind it cannot make or a malformed list.
    virtual std::unique_ptr<Entity> make_entity(Game& /*game*/, const Value& /*args*/) { return nullptr; }
};

}  // namespace stratum
