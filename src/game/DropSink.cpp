#include "game/DropSink.h"

#include "game/Game.h"

namespace stratum {

Value DropSink::ItemDrop::to_create_args() const {
    return Value::array({"item", name, vec2(position.x, position.y), amount, velocity.x, no_collect_time, uuid});
}

void DropSink::create_item(Game& game, const ItemDrop& drop) { game.create_entity(drop.to_create_args()); }

void DropSink::summon_item(Game& game, PlayerEntity&, const ItemDrop& drop) {
    game.create_entity(drop.to_create_args());
}

}  // namespace stratum
