#pragma once
// The dropped items and the players of one scene sorted into square cells,
// made afresh on the first look of each frame, so that a stack's sensors test
// only the bodies of the cells they overlap and not every stack of the world.
// Within a frame the entries stay valid: beings are freed at its end.
//
// The cells are one flat list sorted by column, then row, then the stacks'
// order in the scene: a column's rows lie side by side, so the cells a sensor
// reaches in one column are a single run of the list, found in a table of the
// cells (or, for stacks far apart, by one search). The lists keep their
// memory from frame to frame.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "entities/Item.h"
#include "platform/core/NodeHandle.h"
#include "platform/physics/Aabb.h"
#include "platform/util/Text.h"

namespace stratum {

class Entity;
class Game;

class ItemGrid {
public:
    // About the size of a stack's collision sensor.
    static constexpr double CELL = 40.0;

    // What the grid holds of a stack: its cell, its node id, a key of its
    // name and where it stands. The search reads these and not the stack, so
    // it stays within one small list; the position is the one of the rebuild,
    // or the one the stack gave at its last look (a stack moves only in its
    // own frame step, before it looks).
    struct Entry {
        std::int64_t column, row;
        // The stack's place among the scene's stacks: the order inside a cell.
        std::uint32_t order;
        Item* item;
        std::uint64_t id;
        // Equal names have equal keys (the names are still compared after).
        std::uint64_t name_key;
        Vector2 at;
        bool operator<(const Entry& o) const {
            if (column != o.column) return column < o.column;
            if (row != o.row) return row < o.row;
            return order < o.order;
        }
    };

    // The grid of the scene for the frame running now.
    static ItemGrid& of(Game& game);

    // Every stack whose box may overlap `area`: column by column, in each
    // column row by row, in each cell in the scene's order.
    template <class F>
    void for_each_near(const Aabb& area, F&& each) const;
    const std::vector<Entity*>& players() const { return players_; }
    // The stack's entry, nullptr when it is not in the grid.
    Entry* entry_of(const Item& item);

    static std::uint64_t id_key(NodeId id) { return (static_cast<std::uint64_t>(id.generation) << 32) | id.index; }

    // Whether the solid cell stops a stack. The answers are kept while no
    // block of the scene changes: the stacks of a heap ask the same few floor
    // cells every frame. floor_of readies the scene's answers for its blocks
    // as they stand (it does not make the frame's grid); floor_stops answers.
    static ItemGrid& floor_of(const Game& game);
    bool floor_stops(const Game& game, std::int64_t x, std::int64_t y) {
        const FloorCell& cell = floor_[floor_slot(x, y)];
        if (cell.known && cell.x == x && cell.y == y) return cell.stops;
        return look_at_floor(game, x, y);
    }

private:
    static ItemGrid& grid_of(const Game& game);
    bool look_at_floor(const Game& game, std::int64_t x, std::int64_t y);
    // Where a cell's answer is kept in floor_ (its 256 places).
    static std::size_t floor_slot(std::int64_t x, std::int64_t y) {
        const auto mixed = (static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull) ^
                           (static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full);
        return static_cast<std::size_t>(mixed >> 56);
    }
    void rebuild(Game& game);
    // Sorts the entries; with few cells between the outermost stacks, by
    // counting into a table of cells that then finds a cell's run at once.
    void sort_entries();
    static std::int64_t cell(double px) {
        if (!std::isfinite(px) || std::fabs(px) > 1e12) return 0;
        return floor_to_int64(px / CELL);
    }
    // The entries of column `cx`, rows y0 to y1: [first, last).
    std::pair<std::size_t, std::size_t> run(std::int64_t cx, std::int64_t y0, std::int64_t y1) const;

    // The items container the grid was made from.
    const Node* items_node_ = nullptr;
    NodeId items_id_{};
    std::uint64_t frame_ = ~0ull;
    std::vector<Entry> entries_, sorting_;
    std::vector<Entity*> players_;
    // The table of cells, column by column: where each cell's run begins,
    // and one more for the end. Empty when the stacks lie too far apart.
    std::vector<std::uint32_t> cell_start_;
    std::int64_t first_column_ = 0, first_row_ = 0, columns_ = 0, rows_ = 0;
    // The floor answers, by cell, for the scene's block count floor_changes_.
    struct FloorCell {
        std::int64_t x = 0, y = 0;
        bool known = false, stops = false;
    };
    std::array<FloorCell, 256> floor_{};
    std::uint64_t floor_changes_ = 0;
    NodeId floor_scene_{};
};

template <class F>
void ItemGrid::for_each_near(const Aabb& area, F&& each) const {
    // A stack's box reaches HALF_SIZE to either side of its position and
    // twice that above it: those positions are the ones whose box may meet the area.
    const std::int64_t x0 = cell(area.min.x - Item::HALF_SIZE), x1 = cell(area.max.x + Item::HALF_SIZE),
                       y0 = cell(area.min.y), y1 = cell(area.max.y + 2 * Item::HALF_SIZE);
    if (x1 - x0 > 64 || y1 - y0 > 64) return;
    for (std::int64_t cx = x0; cx <= x1; ++cx) {
        const auto [first, last] = run(cx, y0, y1);
        for (std::size_t i = first; i < last; ++i) each(entries_[i]);
    }
}

}  // namespace stratum
