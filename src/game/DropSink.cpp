#include "game/DropSink.h"

#include <memory>

#include "game/Game.h"

namespace stratum {

Value DropSink::ItemDrop::to_create_args() const {
    return Value::array({"item", name, vec2(position.x, position.y), amount, velocity.x, no_collect_time, uuid});
}

void DropSink::create_item(Game& game, const ItemDrop& drop) { game.create_entity(drop.to_create_args()); }

void DropSink::summon_item(Game& game, PlayerEntity&, const ItemDrop& drop) {
    // Made on this peer only: the host relays "summon_item" to the others
    // itself, so going through create_entity (which the host also sends to
    // every client) would give each client the stack twice.
    if (!game.items) return;
    std::unique_ptr<Entity> made = game.entity_factory().make_entity(game, drop.to_create_args());
    if (!made) return;
    Entity* item = game.items->add_child(std::move(made));
    game.entities().add(*item);
}

}  // namespace stratum
