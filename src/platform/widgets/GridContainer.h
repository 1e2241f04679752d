#pragma once
// GridContainer: places its shown widget children in rows of `columns`
// cells, in child order, and takes the size of the grid. Each column is as
// wide as its widest cell and each row as tall as its tallest, unless
// `cell_size` fixes them. Hidden children take no cell, so one column makes
// a list that closes up when an entry is hidden. Other children are left
// where they are.
#include "platform/core/Vector2.h"
#include "platform/widgets/Widget.h"

namespace stratum {

class GridContainer : public Widget {
public:
    explicit GridContainer(std::string name = {}, int columns = 1);

    int columns = 1;
    float h_separation = 0;
    float v_separation = 0;
    Vector2 cell_size;  // 0 on an axis: measured from the cells

    void update_layout() override;
    // The shown widget children in cell order.
    std::vector<Widget*> get_cells() const;
};

}  // namespace stratum
