#pragma once
// The factory of the real kinds of beings: players, dropped items and
// arrows; mobs join it as their kinds arrive.
#include "game/EntityFactory.h"

namespace stratum {

class EntityKindFactory : public EntityFactory {
public:
    std::unique_ptr<PlayerEntity> make_player(std::int64_t peer_id) override;
    // Dropped items from ["item", name, position, amount, x velocity, no-collect time, uuid];
    // arrows from ["arrow", uuid, name, position, velocity, current velocity,
    // shooter type, uuid and name, undead damage].
    std::unique_ptr<Entity> make_entity(Game& game, const Value& args) override;
    std::unique_ptr<Node2D> make_destroy_particle(Game& game, Vector2 position, const std::string& type,
                                                  const std::string& item_name) override;
    std::unique_ptr<Node2D> make_death_particle(Game& game, Vector2 position) override;
};

}  // namespace stratum
