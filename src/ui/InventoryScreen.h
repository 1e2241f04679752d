#pragma once
// The inventory screen (the 2 x 2 grid, four armour cells) or the crafting
// table's screen (the 3 x 3 grid) over a darkened window: the 36 slots in
// three main rows and the hotbar row, the grid and its result cell, laid out
// for any window size. In creative the inventory screen adds a strip of the
// catalogues (blocks, then items) and the delete cell. Every cell is an
// InventorySlotWidget on the shared controller.
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/widgets/GuiRoot.h"

namespace stratum {

class Game;
class InventoryController;
class InventorySlotWidget;
class Panel;

class InventoryScreen : public GuiRoot {
public:
    // grid_size 2: the inventory screen; 3: the crafting table's.
    InventoryScreen(Game& game, InventoryController& controller, int grid_size);

    int grid_size() const { return grid_size_; }
    // Places every part for a window of that size (pixels).
    void layout(Vector2 window);
    // The catalogue strip and the delete cell are shown in creative only.
    void set_creative(bool creative);
    // First catalogue cell shown in the strip (the wheel scrolls it).
    void scroll_catalogue(int rows);
    int catalogue_row() const { return catalogue_row_; }

    const std::vector<InventorySlotWidget*>& cells() const { return cells_; }

private:
    InventorySlotWidget* add_cell(const std::string& node, const std::string& function);

    Game& game_;
    InventoryController& controller_;
    int grid_size_ = 2;
    bool creative_ = false;
    int catalogue_row_ = 0;
    Panel* mask_ = nullptr;
    Panel* panel_ = nullptr;
    std::vector<InventorySlotWidget*> cells_;
    std::vector<InventorySlotWidget*> slots_;  // the 36, by index
    std::vector<InventorySlotWidget*> grid_;   // the grid's cells, row by row
    InventorySlotWidget* result_ = nullptr;
    std::vector<InventorySlotWidget*> armour_;
    std::vector<InventorySlotWidget*> catalogue_;
    InventorySlotWidget* delete_ = nullptr;
    Vector2 window_{1280, 720};
};

}  // namespace stratum
