#include "entities/ItemGrid.h"

#include <cmath>
#include <map>
#include <typeinfo>

#include "entities/Item.h"
#include "game/Game.h"
#include "game/PlayerEntity.h"
#include "platform/core/MainLoop.h"
#include "world/BlockInfoTable.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {
// The scene asked last and its grid: every stack asks several times a frame,
// nearly always for the same scene (map entries never move). Plain pointers,
// so asking needs no guard of a function's static.
const Game* last_game = nullptr;
ItemGrid* last_grid = nullptr;
}  // namespace

ItemGrid& ItemGrid::grid_of(const Game& game) {
    // One grid per scene; a scene's grid goes stale with its items container.
    static std::map<const Game*, ItemGrid> grids;
    if (last_game != &game || !last_grid) {
        last_grid = &grids[&game];
        last_game = &game;
    }
    return *last_grid;
}

ItemGrid& ItemGrid::of(Game& game) {
    ItemGrid& grid = grid_of(game);
    const std::uint64_t frame = game.get_loop() ? game.get_loop()->frame_count() : 0;
    // The node id also tells a freed container from a new one at its address.
    if (grid.frame_ != frame || !game.items || game.items != grid.items_node_ || game.items->get_id() != grid.items_id_)
        grid.rebuild(game);
    grid.frame_ = frame;
    return grid;
}

ItemGrid::Entry* ItemGrid::entry_of(const Item& item) {
    const std::size_t slot = item.grid_slot_;
    return slot < entries_.size() && entries_[slot].item == &item ? &entries_[slot] : nullptr;
}

ItemGrid& ItemGrid::floor_of(const Game& game) {
    ItemGrid& grid = grid_of(game);
    // Another scene at the same address starts with no answers (its node id differs).
    const std::uint64_t changes = game.blocks().changes();
    if (grid.floor_changes_ != changes || !(grid.floor_scene_ == game.get_id())) {
        grid.floor_.fill({});
        grid.floor_changes_ = changes;
        grid.floor_scene_ = game.get_id();
    }
    return grid;
}

bool ItemGrid::look_at_floor(const Game& game, std::int64_t x, std::int64_t y) {
    FloorCell& cell = floor_[floor_slot(x, y)];
    const std::int64_t id = game.get_block_id({x, y}, BlockLayer::solid);
    cell = {x, y, true, id != 0 && !static_load().block_info().at(id).untouchable};
    return cell.stops;
}

void ItemGrid::rebuild(Game& game) {
    entries_.clear();
    players_.clear();
    items_node_ = game.items;
    items_id_ = game.items ? game.items->get_id() : NodeId{};
    if (game.items) {
        const std::size_t count = game.items->get_child_count();
        // Nearly every child is a plain stack: its type is told without a cast search.
        auto item_of = [](Node* child) {
            return !child                            ? nullptr
                   : typeid(*child) == typeid(Item) ? static_cast<Item*>(child)
                                                    : dynamic_cast<Item*>(child);
        };
        // The lines of memory the stacks' own steps read next are asked for
        // ahead, so that neither this walk nor the steps wait on each stack.
        for (std::size_t i = 0; i < count; ++i) {
            if (i + PREFETCH_AHEAD < count)
                if (const Item* next = item_of(game.items->get_child(i + PREFETCH_AHEAD))) {
                    __builtin_prefetch(&next->in_collide_);
                    __builtin_prefetch(&next->velocity);
                }
            Node* child = game.items->get_child(i);
            Item* item = item_of(child);
            if (!item || item->get_is_freed()) continue;
            entries_.push_back({cell(item->position.x), cell(item->position.y), static_cast<std::uint32_t>(i), item,
                                id_key(item->get_id()), item->name_key_, item->position});
        }
    }
    sort_entries();
    for (std::size_t i = 0; i < entries_.size(); ++i) entries_[i].item->grid_slot_ = static_cast<std::uint32_t>(i);
    if (game.players) {
        const std::size_t count = game.players->get_child_count();
        for (std::size_t i = 0; i < count; ++i) {
            auto* p = dynamic_cast<PlayerEntity*>(game.players->get_child(i));
            if (p && !p->is_dying()) players_.push_back(p);
        }
    }
}

void ItemGrid::sort_entries() {
    cell_start_.clear();
    columns_ = rows_ = 0;
    if (entries_.empty()) return;
    std::int64_t c0 = entries_[0].column, c1 = c0, r0 = entries_[0].row, r1 = r0;
    for (const Entry& e : entries_) {
        c0 = std::min(c0, e.column), c1 = std::max(c1, e.column);
        r0 = std::min(r0, e.row), r1 = std::max(r1, e.row);
    }
    // The differences of cells far apart may not fit: such a scene is sorted
    // by comparison and searched.
    const auto span = [](std::int64_t lo, std::int64_t hi) {
        return hi - lo >= 0 && hi - lo < (std::int64_t{1} << 20) ? hi - lo + 1 : std::int64_t{-1};
    };
    const std::int64_t columns = span(c0, c1), rows = span(r0, r1);
    const std::int64_t table_limit = std::max<std::int64_t>(4096, 4 * static_cast<std::int64_t>(entries_.size()));
    if (columns < 0 || rows < 0 || columns > table_limit / rows) {
        std::sort(entries_.begin(), entries_.end());
        return;
    }
    first_column_ = c0, first_row_ = r0, columns_ = columns, rows_ = rows;
    // Counting by cell keeps the scene's order inside each cell, the order
    // the entries were listed in.
    const std::size_t cells = static_cast<std::size_t>(columns * rows);
    cell_start_.assign(cells + 1, 0);
    auto cell_index = [&](const Entry& e) {
        return static_cast<std::size_t>((e.column - c0) * rows + (e.row - r0));
    };
    for (const Entry& e : entries_) ++cell_start_[cell_index(e) + 1];
    for (std::size_t i = 1; i <= cells; ++i) cell_start_[i] += cell_start_[i - 1];
    // The sorting room only grows, so a frame after a frame of few stacks
    // does not clear it again.
    if (sorting_.size() < entries_.size()) sorting_.resize(entries_.size());
    // cell_start_ runs one ahead while filling and ends as the runs' starts.
    for (const Entry& e : entries_) sorting_[cell_start_[cell_index(e)]++] = e;
    for (std::size_t i = cells; i > 0; --i) cell_start_[i] = cell_start_[i - 1];
    cell_start_[0] = 0;
    const std::size_t count = entries_.size();
    entries_.swap(sorting_);
    // The sorted list is as long as the room was: its tail is cut (keeping its memory).
    entries_.resize(count);
}

std::pair<std::size_t, std::size_t> ItemGrid::run(std::int64_t cx, std::int64_t y0, std::int64_t y1) const {
    if (columns_ > 0) {
        if (cx < first_column_ || cx >= first_column_ + columns_) return {0, 0};
        const std::int64_t lo = std::clamp<std::int64_t>(y0 - first_row_, 0, rows_);
        const std::int64_t hi = std::clamp<std::int64_t>(y1 - first_row_ + 1, 0, rows_);
        if (lo >= hi) return {0, 0};
        const std::size_t base = static_cast<std::size_t>((cx - first_column_) * rows_);
        return {cell_start_[base + static_cast<std::size_t>(lo)], cell_start_[base + static_cast<std::size_t>(hi)]};
    }
    const auto first = std::lower_bound(entries_.begin(), entries_.end(), cx, [y0](const Entry& e, std::int64_t column) {
        return e.column < column || (e.column == column && e.row < y0);
    });
    auto last = first;
    while (last != entries_.end() && last->column == cx && last->row <= y1) ++last;
    return {static_cast<std::size_t>(first - entries_.begin()), static_cast<std::size_t>(last - entries_.begin())};
}

}  // namespace stratum
