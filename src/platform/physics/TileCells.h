#pragma once
// Which 50-pixel tile cells a rectangle covers, and whether any of them collide.
// Which cells collide is always asked of the caller: the physics layer keeps no
// copy of the world.
#include <cmath>
#include <cstdint>
#include <functional>

#include "platform/physics/Aabb.h"
#include "platform/util/Text.h"

namespace stratum {

// true when the cell (cell_x, cell_y) blocks movement.
using CellQuery = std::function<bool(std::int64_t cell_x, std::int64_t cell_y)>;

// Inclusive range of cells.
struct CellRect {
    std::int64_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool empty() const { return x1 < x0 || y1 < y0; }
};

// Pixels beyond this distance from the origin lie outside any world: a box out
// there (or with a NaN corner) covers no cell, so a corrupt position can never
// turn into an endless scan or an out-of-range integer.
inline constexpr double PHYSICS_WORLD_LIMIT_PX = 1e12;
// How far inside a box's edge a cell starts to count as covered.
inline constexpr double CELL_EDGE_EPS = 1e-6;

// Inline, as cell_of: every body asks them several times a frame.
inline bool is_sane_box(const Aabb& box) {
    auto ok = [](double v) { return std::isfinite(v) && std::fabs(v) < PHYSICS_WORLD_LIMIT_PX; };
    return ok(box.min.x) && ok(box.min.y) && ok(box.max.x) && ok(box.max.y);
}

// Cell index of a pixel coordinate; the coordinate must be sane.
inline std::int64_t cell_of(double px) { return floor_to_int64(px / BLOCK_SIZE_PX); }

// The cells whose interior the box overlaps (edges that only touch a cell do
// not count). Empty for a box that is not sane or has no area.
CellRect overlapped_cells(const Aabb& box);

// Whether any cell the box overlaps collides. An empty query collides nowhere.
bool any_cell_colliding(const CellQuery& colliding, const Aabb& box);

}  // namespace stratum
