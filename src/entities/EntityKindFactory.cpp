#include "entities/EntityKindFactory.h"

#include "entities/Arrow.h"
#include "entities/Player.h"

namespace stratum {

std::unique_ptr<PlayerEntity> EntityKindFactory::make_player(std::int64_t) { return std::make_unique<Player>(); }

std::unique_ptr<Entity> EntityKindFactory::make_entity(Game&, const Value& args) {
    if (!args.is_array() || args.empty() || value_string(args[0]) != "arrow") return nullptr;
    Value list = Value::array();
    for (std::size_t i = 1; i < args.size(); ++i) list.push_back(args[i]);
    auto arrow = std::make_unique<Arrow>();
    if (!arrow->init(list)) return nullptr;
    return arrow;
}

}  // namespace stratum
