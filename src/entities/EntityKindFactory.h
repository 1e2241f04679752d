#pragma once
// The factory of the real kinds of beings: players and arrows now;
// dropped items and mobs join it as their kinds arrive.
#include "game/EntityFactory.h"

namespace stratum {

class EntityKindFactory : public EntityFactory {
public:
    std::unique_ptr<PlayerEntity> make_player(std::int64_t peer_id) override;
    // ["arrow", uuid, name, position, velocity, current velocity, shooter
    // type, uuid and name, undead damage]; other kinds join later.
    std::unique_ptr<Entity> make_entity(Game& game, const Value& args) override;
};

}  // namespace stratum
