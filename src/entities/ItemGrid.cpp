#include "entities/ItemGrid.h"

#include <cmath>
#include <functional>
#include <map>

#include "entities/Item.h"
#include "game/Game.h"
#include "game/PlayerEntity.h"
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

std::uint64_t ItemGrid::name_key(const std::string& name) { return std::hash<std::string>{}(name); }

ItemGrid::Entry* ItemGrid::entry_of(const Item& item) {
    const std::size_t slot = item.grid_slot_;
    return slot < entries_.size() && entries_[slot].item == &item ? &entries_[slot] : nullptr;
}

void ItemGrid::rebuild(Game& game) {
    entries_.clear();
    players_.clear();
    items_ = NodeHandle<Node>(game.items);
    if (game.items) {
        const std::size_t count = game.items->get_child_count();
        for (std::size_t i = 0; i < count; ++i) {
            auto* item = dynamic_cast<Item*>(game.items->get_child(i));
            if (!item || item->get_is_freed()) continue;
            entries_.push_back({cell(item->position.x), cell(item->position.y), static_cast<std::uint32_t>(i), item,
                                id_key(item->get_id()), name_key(item->item_name), item->position});
        }
    }
    std::sort(entries_.begin(), entries_.end());
    for (std::size_t i = 0; i < entries_.size(); ++i) entries_[i].item->grid_slot_ = i;
    if (game.players) {
        const std::size_t count = game.players->get_child_count();
        for (std::size_t i = 0; i < count; ++i) {
            auto* p = dynamic_cast<PlayerEntity*>(game.players->get_child(i));
            if (p && !p->is_dying()) players_.push_back(p);
        }
    }
}

}  // namespace stratum
