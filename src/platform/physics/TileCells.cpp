#include "platform/physics/TileCells.h"

#include <cmath>

#include "platform/util/Text.h"

namespace stratum {

namespace {
// Coordinates that land within this distance of a cell edge count as on the
// edge: snapping to an edge is done in floating point and must not leave a body
// a hair inside the block it was stopped by.
constexpr double EDGE_EPS = CELL_EDGE_EPS;
}  // namespace

CellRect overlapped_cells(const Aabb& box) {
    if (!is_sane_box(box) || box.max.x - box.min.x <= 2 * EDGE_EPS || box.max.y - box.min.y <= 2 * EDGE_EPS) return {};
    return {cell_of(box.min.x + EDGE_EPS), cell_of(box.min.y + EDGE_EPS),
            cell_of(box.max.x - EDGE_EPS), cell_of(box.max.y - EDGE_EPS)};
}

bool any_cell_colliding(const CellQuery& colliding, const Aabb& box) {
    if (!colliding) return false;
    const CellRect r = overlapped_cells(box);
    for (std::int64_t y = r.y0; y <= r.y1; ++y)
        for (std::int64_t x = r.x0; x <= r.x1; ++x)
            if (colliding(x, y)) return true;
    return false;
}

}  // namespace stratum
