#pragma once
// An axis-aligned box that moves by a velocity and slides along the colliding
// cells of a tile grid. Bodies do not push each other; only cells stop them.
#include <cmath>
#include <cstdint>

#include "platform/physics/Aabb.h"
#include "platform/physics/TileCells.h"
#include "platform/physics/Vec2.h"

namespace stratum {

class KinematicBody {
public:
    // Longest stretch moved before collisions are looked at again. Each stretch
    // is swept cell by cell along each axis, so nothing tunnels at any speed;
    // the short stretches keep a diagonal move close to its straight path.
    static constexpr double MAX_STEP_PX = 8.0;
    // A single move never covers more than this on an axis: a stalled frame or
    // a corrupt velocity must not turn one move into a scan of the whole world.
    static constexpr double MAX_MOVE_PX = 1e6;
    // Distance under which the body counts as touching a cell edge.
    static constexpr double CONTACT_EPS = 1e-3;

    KinematicBody() = default;
    KinematicBody(Vec2 position, BoxShape shape) : position(position), shape(shape) {}

    Vec2 position;      // the owner's point (for a player, between its feet)
    BoxShape shape;     // the collision box relative to `position`
    CellQuery colliding_cell;       // empty: nothing stops the body
    std::uint32_t layer_bits = 1;   // what area sensors see this body as

    // Moves by velocity × dt, stopping flush against colliding cells and
    // keeping the free component (sliding). Returns the velocity after the
    // collisions: a blocked component becomes 0. Non-finite velocity components
    // and a non-positive or non-finite dt move nothing; a body whose box is not
    // sane (see TileCells.h) does not move.
    Vec2 move_and_slide(Vec2 velocity, double dt);

    // After the last move: standing on a colliding cell and not moving upward.
    bool is_on_floor() const { return on_floor_; }
    // After the last move: an upward move was stopped by a cell.
    bool is_on_ceiling() const { return on_ceiling_; }
    // After the last move: a sideways move was stopped by a cell.
    bool is_on_wall() const { return on_wall_; }
    // The velocity returned by the last move.
    Vec2 get_velocity() const { return velocity_; }

    Aabb bounds() const { return shape.at(position); }
    // Whether the box overlaps a colliding cell (something was placed into it).
    bool is_inside_colliding_cell() const { return any_cell_colliding(colliding_cell, bounds()); }
    // Whether a colliding cell touches the box's bottom edge from below.
    bool is_touching_floor() const;
    // The row of cells under the box's bottom edge (one row, the columns it
    // spans) when that edge lies on a cell edge; false otherwise. For a
    // caller that asks its own cells without going through colliding_cell.
    bool floor_cells(CellRect& cells) const { return floor_cells_of(bounds(), cells); }
    // The same for a box given by its owner.
    static bool floor_cells_of(const Aabb& box, CellRect& cells) {
        if (!is_sane_box(box)) return false;
        constexpr double cell = BLOCK_SIZE_PX;
        const double row_edge = std::round(box.max.y / cell);
        if (std::fabs(box.max.y - row_edge * cell) > CONTACT_EPS) return false;
        cells.y0 = cells.y1 = static_cast<std::int64_t>(row_edge);
        cells.x0 = cell_of(box.min.x + CELL_EDGE_EPS);
        cells.x1 = cell_of(box.max.x - CELL_EDGE_EPS);
        return true;
    }

private:
    // Sweeps one axis by `delta`; returns the distance actually moved and sets
    // `blocked` when a cell stopped it.
    double sweep_x(double delta, bool& blocked);
    double sweep_y(double delta, bool& blocked);

    bool on_floor_ = false;
    bool on_ceiling_ = false;
    bool on_wall_ = false;
    Vec2 velocity_;
};

}  // namespace stratum
