/*
 * Moves a box through a grid of blocking cells, one axis at a time, and records what it touched.
 * move_and_slide cuts the displacement into substeps and hands each to sweep_y and then sweep_x,
 * which shift the position and report a block. Each sweep reads the bounds afresh, so the
 * horizontal test sees the height the vertical one just reached. Contact flags and the stored
 * velocity are settled after the last substep, with the floor found by its own probe.
 */
#include "platform/physics/KinematicBody.h"

#include <algorithm>
#include <cmath>

#include "platform/util/Text.h"

namespace stratum {

namespace {
constexpr double EDGE_EPS = CELL_EDGE_EPS;
constexpr double CELL = BLOCK_SIZE_PX;
constexpr int MAX_SUBSTEPS = 4096;

double finite_or_zero(double v) { return std::isfinite(v) ? v : 0.0; }
}  // namespace

// Returns the distance moved, signed like delta, and sets blocked when a cell stopped the body.
// Without a colliding_cell callback the body moves freely.
double KinematicBody::sweep_x(double delta, bool& blocked) {
    blocked = false;
    if (delta == 0.0 || !colliding_cell) {
        position.x += delta;
        return delta;
    }
    const Aabb b = bounds();
    // The edges are pulled in slightly so that a body resting flush on a row does not count that
    // row as a wall beside it.
    const std::int64_t row0 = cell_of(b.min.y + EDGE_EPS);
    const std::int64_t row1 = cell_of(b.max.y - EDGE_EPS);
    auto column_blocks = [&](std::int64_t c) {
        for (std::int64_t r = row0; r <= row1; ++r)
            if (colliding_cell(c, r)) return true;
        return false;
    };
    if (delta > 0) {
        // Only the columns the right edge newly enters can stop it: a cell the
        // body already overlaps must not hold it (it could never leave).
        const std::int64_t first = cell_of(b.max.x - EDGE_EPS) + 1;
        const std::int64_t last = cell_of(b.max.x + delta - EDGE_EPS);
        // Columns are tested from nearest to farthest, so the first hit is the one to stop at.
        // With 50 px cells, a right edge at 95 and a delta of 10, column 2 is tested; if it
        // blocks, the edge stops at 100 and 5 is returned.
        for (std::int64_t c = first; c <= last; ++c) {
            if (column_blocks(c)) {
                blocked = true;
                const double moved = std::max(0.0, static_cast<double>(c) * CELL - b.max.x);
                // Position is derived from the cell edge rather than by adding the distance, so
                // rounding does not build up over repeated contacts.
                position.x = static_cast<double>(c) * CELL - shape.offset.x - shape.size.x;
                return moved;
            }
        }
    } else {
        const std::int64_t first = cell_of(b.min.x + EDGE_EPS) - 1;
        const std::int64_t last = cell_of(b.min.x + delta + EDGE_EPS);
        for (std::int64_t c = first; c >= last; --c) {
            if (column_blocks(c)) {
                blocked = true;
                // Moving left, the body meets the cell's right side, hence c + 1.
                const double moved = std::min(0.0, static_cast<double>(c + 1) * CELL - b.min.x);
                position.x = static_cast<double>(c + 1) * CELL - shape.offset.x;
                return moved;
            }
        }
    }
    position.x += delta;
    return delta;
}

// The same sweep with the axes swapped; y grows downward, so a positive delta falls and stops on a
// cell's top.
double KinematicBody::sweep_y(double delta, bool& blocked) {
    blocked = false;
    if (delta == 0.0 || !colliding_cell) {
        position.y += delta;
        return delta;
    }
    const Aabb b = bounds();
    const std::int64_t col0 = cell_of(b.min.x + EDGE_EPS);
    const std::int64_t col1 = cell_of(b.max.x - EDGE_EPS);
    auto row_blocks = [&](std::int64_t r) {
        for (std::int64_t c = col0; c <= col1; ++c)
            if (colliding_cell(c, r)) return true;
        return false;
    };
    if (delta > 0) {
        const std::int64_t first = cell_of(b.max.y - EDGE_EPS) + 1;
        const std::int64_t last = cell_of(b.max.y + delta - EDGE_EPS);
        for (std::int64_t r = first; r <= last; ++r) {
            if (row_blocks(r)) {
                blocked = true;
                const double moved = std::max(0.0, static_cast<double>(r) * CELL - b.max.y);
                position.y = static_cast<double>(r) * CELL - shape.offset.y - shape.size.y;
                return moved;
            }
        }
    } else {
        const std::int64_t first = cell_of(b.min.y + EDGE_EPS) - 1;
        const std::int64_t last = cell_of(b.min.y + delta + EDGE_EPS);
        for (std::int64_t r = first; r >= last; --r) {
            if (row_blocks(r)) {
                blocked = true;
                const double moved = std::min(0.0, static_cast<double>(r + 1) * CELL - b.min.y);
                position.y = static_cast<double>(r + 1) * CELL - shape.offset.y;
                return moved;
            }
        }
    }
    position.y += delta;
    return delta;
}

bool KinematicBody::is_touching_floor() const {
    if (!colliding_cell) return false;
    CellRect cells;
    if (!floor_cells(cells)) return false;
    for (std::int64_t c = cells.x0; c <= cells.x1; ++c)
        if (colliding_cell(c, cells.y0)) return true;
    return false;
}

Vec2 KinematicBody::move_and_slide(Vec2 velocity, double dt) {
    on_ceiling_ = false;
    on_wall_ = false;
    velocity = {finite_or_zero(velocity.x), finite_or_zero(velocity.y)};
    // With an unusable time step or box nothing moves, but the floor state is still refreshed and
    // the finite velocity is kept.
    if (!(dt > 0.0) || !std::isfinite(dt) || !is_sane_box(bounds())) {
        on_floor_ = is_touching_floor() && velocity.y >= 0.0;
        velocity_ = velocity;
        return velocity;
    }

    // This limits the distance of one call and leaves the velocity itself unchanged.
    double dx = std::clamp(velocity.x * dt, -MAX_MOVE_PX, MAX_MOVE_PX);
    double dy = std::clamp(velocity.y * dt, -MAX_MOVE_PX, MAX_MOVE_PX);
    const double longest = std::max(std::fabs(dx), std::fabs(dy));
    // At least one step keeps the divisions below defined.
    const int steps = std::clamp(static_cast<int>(std::ceil(longest / MAX_STEP_PX)), 1, MAX_SUBSTEPS);
    const double step_x = dx / steps;
    const double step_y = dy / steps;

    bool blocked_x = false, blocked_y = false;
    // A blocked axis is left out of the remaining substeps while the other carries on, which makes
    // the body slide along a surface.
    for (int i = 0; i < steps && (!blocked_x || !blocked_y); ++i) {
        // Vertical first: a body rising past the top of a step moves over it in
        // the same stretch that lifts it clear.
        if (!blocked_y && step_y != 0.0) {
            bool b = false;
            sweep_y(step_y, b);
            blocked_y = b;
        }
        if (!blocked_x && step_x != 0.0) {
            bool b = false;
            sweep_x(step_x, b);
            blocked_x = b;
        }
    }

    if (blocked_x) {
        on_wall_ = true;
        velocity.x = 0.0;
    }
    if (blocked_y) {
        // The sign must be read before the velocity is zeroed, as it tells a ceiling from a floor.
        if (velocity.y < 0.0) on_ceiling_ = true;
        velocity.y = 0.0;
    }
    // Tested after the zeroing above, so a body that has just landed counts as on the floor, while
    // one still rising from it does not.
    on_floor_ = velocity.y >= 0.0 && is_touching_floor();
    velocity_ = velocity;
    return velocity;
}

}  // namespace stratum
