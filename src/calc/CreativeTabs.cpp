/*
 * Keeps one selected index and a scroll row per tab. The constructor ends in reset, so a row of
 * tabs starts on the inventory tab if it has one; switch_to moves the selection, and scroll
 * changes only the selected tab's row.
 */
#include "calc/CreativeTabs.h"

#include <algorithm>
#include <cstdint>

namespace stratum {

CreativeTabs::CreativeTabs(std::vector<Tab> tabs) : tabs_(std::move(tabs)) { reset(); }

const std::string& CreativeTabs::selected_name() const {
    static const std::string none;
    return selected_ >= 0 && selected_ < static_cast<int>(tabs_.size()) ? tabs_[static_cast<std::size_t>(selected_)].name
                                                                        : none;
}

int CreativeTabs::index_of(const std::string& name) const {
    for (std::size_t i = 0; i < tabs_.size(); ++i)
        if (tabs_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool CreativeTabs::switch_to(int i) {
    if (i < 0 || i >= static_cast<int>(tabs_.size()) || i == selected_) return false;
    selected_ = i;
    return true;
}

void CreativeTabs::reset() {
    const int inventory = index_of(INVENTORY);
    selected_ = inventory >= 0 ? inventory : 0;
    for (Tab& t : tabs_) t.scroll_row = 0;
}

bool CreativeTabs::main_rows_shown() const { return tabs_.empty() || selected_name() == INVENTORY; }

void CreativeTabs::scroll(int rows, int cell_count, int per_row, int visible_rows) {
    // This also returns for an empty tab list, so the index below is valid, and it rules out a
    // division by zero.
    if (main_rows_shown() || per_row <= 0) return;
    Tab& t = tabs_[static_cast<std::size_t>(selected_)];
    // Wide enough that no count or wheel delta overflows.
    const std::int64_t total_rows = (std::max<std::int64_t>(0, cell_count) + per_row - 1) / per_row;
    // With 50 cells, 9 per row and 5 visible rows, total_rows is 58 / 9 = 6, so last is 1.
    const std::int64_t last = std::max<std::int64_t>(0, total_rows - std::max(1, visible_rows));
    t.scroll_row = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{t.scroll_row} + rows, 0, last));
}

int CreativeTabs::scroll_row(int i) const {
    return i >= 0 && i < static_cast<int>(tabs_.size()) ? tabs_[static_cast<std::size_t>(i)].scroll_row : 0;
}

}  // namespace stratum
