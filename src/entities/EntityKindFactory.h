#pragma once
// The factory of the real kinds of beings: players now; dropped items,
// arrows and mobs join it as their kinds arrive.
#include "game/EntityFactory.h"

namespace stratum {

class EntityKindFactory : public EntityFactory {
public:
    std::unique_ptr<PlayerEntity> make_player(std::int64_t peer_id) override;
};

}  // namespace stratum
