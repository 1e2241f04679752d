/*
 * Builds beings and particle nodes behind the EntityFactory interface. make_entity reads the first
 * element of the list to choose the kind, and returns null for a list that is empty, of another
 * kind or refused by that kind's own checks, so callers must test the result. The particle makers
 * hand back nodes that are already set up.
 */
#include "entities/EntityKindFactory.h"

#include "entities/Arrow.h"
#include "entities/DeathParticle.h"
#include "entities/DestroyParticle.h"
#include "entities/Item.h"
#include "game/Game.h"
#include "entities/Player.h"

namespace stratum {

std::unique_ptr<PlayerEntity> EntityKindFactory::make_player(std::int64_t) { return std::make_unique<Player>(); }

std::unique_ptr<Entity> EntityKindFactory::make_entity(Game&, const Value& args) {
    if (!args.is_array() || args.empty()) return nullptr;
    if (value_string(args[0]) == "arrow") {
        Value list = Value::array();
        // Arrow::init gets the list without its leading kind word, so the uuid moves from index 1
        // to 0, while Item reads the list whole.
        for (std::size_t i = 1; i < args.size(); ++i) list.push_back(args[i]);
        auto arrow = std::make_unique<Arrow>();
        if (!arrow->init(list)) return nullptr;
        return arrow;
    }
    if (const auto start = Item::from_create_args(args)) {
        auto item = std::make_unique<Item>();
        item->start(*start);
        return item;
    }
    return nullptr;
}

std::unique_ptr<Node2D> EntityKindFactory::make_destroy_particle(Game& game, Vector2 position,
                                                                 const std::string& type,
                                                                 const std::string& item_name) {
    auto made = std::make_unique<DestroyParticle>();
    made->init(position, type, item_name, game.resource_pack);
    return made;
}

std::unique_ptr<Node2D> EntityKindFactory::make_death_particle(Game&, Vector2 position) {
    auto made = std::make_unique<DeathParticle>();
    made->init(position);
    return made;
}

}  // namespace stratum
