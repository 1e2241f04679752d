/*
 * Measures column widths and row heights from the visible widget children, turns them into running
 * offsets and places the cells there. The children's sizes are only read, so they must be current
 * before update_layout() runs. The grid's own size comes last, from the same measures.
 */
#include "platform/widgets/GridContainer.h"

#include <algorithm>

namespace stratum {

GridContainer::GridContainer(std::string name, int cols) : Widget(std::move(name)), columns(cols) {
    mouse_filter = MouseFilter::ignore;
}

std::vector<Widget*> GridContainer::get_cells() const {
    std::vector<Widget*> cells;
    for (std::size_t i = 0; i < get_child_count(); ++i) {
        auto* w = dynamic_cast<Widget*>(get_child(i));
        if (w && w->visible) cells.push_back(w);
    }
    return cells;
}

void GridContainer::update_layout() {
    const std::vector<Widget*> cells = get_cells();
    const std::size_t cols = static_cast<std::size_t>(std::max(1, columns));
    // Rounds up: 5 cells in 2 columns give (5 + 1) / 2 = 3 rows, and no cells give 0.
    const std::size_t rows = (cells.size() + cols - 1) / cols;
    std::vector<double> widths(cols, cell_size.x), heights(rows, cell_size.y);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cell_size.x <= 0) widths[i % cols] = std::max(widths[i % cols], cells[i]->size.x);
        if (cell_size.y <= 0) heights[i / cols] = std::max(heights[i / cols], cells[i]->size.y);
    }
    std::vector<double> xs(cols), ys(rows);
    double x = 0, y = 0;
    for (std::size_t c = 0; c < cols; ++c) {
        xs[c] = x;
        // The gap is left out after the last column: widths 30 and 20 with a separation of 4 end
        // at 54.
        x += widths[c] + (c + 1 < cols ? h_separation : 0);
    }
    for (std::size_t r = 0; r < rows; ++r) {
        ys[r] = y;
        y += heights[r] + (r + 1 < rows ? v_separation : 0);
    }
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i]->position = {xs[i % cols], ys[i / cols]};
    // A grid of fewer cells than columns is only as wide as the cells it has.
    const std::size_t used = std::min(cols, cells.size());
    double w = 0;
    for (std::size_t c = 0; c < used; ++c) w += widths[c] + (c + 1 < used ? h_separation : 0);
    size = {w, rows ? y : 0.0};
}

}  // namespace stratum
