#include "entities/ItemGrid.h"

#include <cmath>
#include <map>

#include "entities/Item.h"
#include "game/Game.h"
#include "platform/core/MainLoop.h"

namespace stratum {

ItemGrid& ItemGrid::of(Game& game) {
    // One grid per scene; a scene's grid goes stale with its items container.
    static std::map<const Game*, ItemGrid> grids;
    ItemGrid& grid = grids[&game];
    const std::uint64_t frame = game.get_loop() ? game.get_loop()->frame_count() : 0;
    if (grid.frame_ != frame || !grid.items_.get() || grid.items_.get() != game.items) grid.rebuild(game);
    grid.frame_ = frame;
    return grid;
}

std::int64_t ItemGrid::cell(double px) {
    if (!std::isfinite(px) || std::fabs(px) > 1e12) return 0;
    return static_cast<std::int64_t>(std::floor(px / CELL));
}

void ItemGrid::rebuild(Game& game) {
    for (auto& [k, list] : cells_) list.clear();
    players_.clear();
    items_ = NodeHandle<Node>(game.items);
    if (game.items)
        for (Node* n : game.items->get_children()) {
            auto* item = dynamic_cast<Item*>(n);
            if (!item || item->get_is_freed()) continue;
            cells_[key(cell(item->position.x), cell(item->position.y))].push_back(item);
        }
    for (PlayerEntity* p : game.get_all_players()) players_.push_back(p);
}

}  // namespace stratum
