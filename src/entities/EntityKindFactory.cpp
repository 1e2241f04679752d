#include "entities/EntityKindFactory.h"

#include "entities/Player.h"

namespace stratum {

std::unique_ptr<PlayerEntity> EntityKindFactory::make_player(std::int64_t) { return std::make_unique<Player>(); }

}  // namespace stratum
