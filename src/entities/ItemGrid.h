#pragma once
// The dropped items and the players of one scene sorted into square cells,
// made afresh on the first look of each frame, so that a stack's sensors test
// only the bodies of the cells they overlap and not every stack of the world.
// Within a frame the entries stay valid: beings are freed at its end.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "entities/Item.h"
#include "platform/core/NodeHandle.h"
#include "platform/physics/Aabb.h"

namespace stratum {

class Entity;
class Game;

class ItemGrid {
public:
    // About the size of a stack's collision sensor.
    static constexpr double CELL = 40.0;

    // The grid of the scene for the frame running now.
    static ItemGrid& of(Game& game);

    // Every stack and player whose box may overlap `area`, unordered.
    template <class F>
    void for_each_near(const Aabb& area, F&& each) const;
    const std::vector<Entity*>& players() const { return players_; }

private:
    void rebuild(Game& game);
    static std::int64_t key(std::int64_t cx, std::int64_t cy) { return (cx << 32) ^ (cy & 0xffffffff); }
    static std::int64_t cell(double px);

    NodeHandle<Node> items_;
    std::uint64_t frame_ = ~0ull;
    std::unordered_map<std::int64_t, std::vector<Item*>> cells_;
    std::vector<Entity*> players_;
};

template <class F>
void ItemGrid::for_each_near(const Aabb& area, F&& each) const {
    // A stack's box reaches HALF_SIZE to either side of its position and
    // twice that above it: those positions are the ones whose box may meet the area.
    const std::int64_t x0 = cell(area.min.x - Item::HALF_SIZE), x1 = cell(area.max.x + Item::HALF_SIZE),
                       y0 = cell(area.min.y), y1 = cell(area.max.y + 2 * Item::HALF_SIZE);
    if (x1 - x0 > 64 || y1 - y0 > 64) return;
    for (std::int64_t cx = x0; cx <= x1; ++cx)
        for (std::int64_t cy = y0; cy <= y1; ++cy) {
            auto it = cells_.find(key(cx, cy));
            if (it == cells_.end()) continue;
            for (Item* item : it->second) each(*item);
        }
}

}  // namespace stratum
