#pragma once
// Makes the nodes of beings for the scene. The entities layer installs the
// factory of the real kinds; this headless default makes none, so a scene
// without it runs its world with nobody in it.
#include <cstdint>
#include <memory>
#include <string>

#include "game/Entity.h"
#include "game/PlayerEntity.h"
#include "platform/core/Node2D.h"
#include "platform/io/Value.h"

namespace stratum {

class EntityFactory {
public:
    virtual ~EntityFactory() = default;

    // A player node, not yet started; nullptr when this factory makes none.
    virtual std::unique_ptr<PlayerEntity> make_player(std::int64_t /*peer_id*/) { return nullptr; }
    // An item, arrow or mob from a creation list (["item", ...], ["arrow", ...]
    // or [mob kind, uuid, name, position, health]), already given its init;
    // nullptr for a kind it cannot make or a malformed list.
    virtual std::unique_ptr<Entity> make_entity(Game& /*game*/, const Value& /*args*/) { return nullptr; }
    // The short effects of the world view, already started at a point
    // (pixels): a break's fragments ("block" or "item" of a name) and a
    // death's puff; nullptr when this factory makes none.
    virtual std::unique_ptr<Node2D> make_destroy_particle(Game& /*game*/, Vector2 /*position*/,
                                                          const std::string& /*type*/,
                                                          const std::string& /*item_name*/) {
        return nullptr;
    }
    virtual std::unique_ptr<Node2D> make_death_particle(Game& /*game*/, Vector2 /*position*/) { return nullptr; }
};

}  // namespace stratum
