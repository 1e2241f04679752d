#include "ui/InventoryScreen.h"

#include <algorithm>

#include "platform/widgets/Panel.h"
#include "ui/InventoryController.h"
#include "ui/InventorySlotWidget.h"

namespace stratum {

InventoryScreen::InventoryScreen(Game& game, InventoryController& controller, int grid_size)
    : GuiRoot(grid_size == 3 ? "CraftingUI" : "InventoryUI"), game_(game), controller_(controller),
      grid_size_(grid_size == 3 ? 3 : 2) {
    auto mask = std::make_unique<Panel>("DarkMask");
    mask->color = Color(0, 0, 0, 0.55f);
    mask_ = add_child(std::move(mask));
    mask_->gui_input.connect(this, [this](const WidgetEvent& e) {
        if ((e.is_press() || e.is_release()) && e.button() == 1) controller_.dark_mask_click();
    });
    auto panel = std::make_unique<Panel>("InventoryPanel");
    panel->color = Color(0.78f, 0.78f, 0.78f, 1.0f);
    panel->border_color = Color(0.1f, 0.1f, 0.1f, 1.0f);
    panel->border_width = 3;
    panel_ = add_child(std::move(panel));
    const std::string where = grid_size_ == 3 ? "table" : "inventory";
    for (int n = 0; n < 36; ++n) slots_.push_back(add_cell("InventoryGrid" + std::to_string(n), ""));
    for (int k : CraftingRecipes::grid_cells(grid_size_))
        grid_.push_back(add_cell("Craft" + std::to_string(k), "craft_" + where));
    result_ = add_cell("CraftResult", "craft_result_" + where);
    if (grid_size_ == 2) {
        for (const char* piece : {"helmet", "chestplate", "leggings", "boots"})
            armour_.push_back(add_cell(std::string("Armor_") + piece, std::string("armor_") + piece));
        const auto& c = controller_.catalogue();
        for (std::size_t i = 0; i < c.blocks.size(); ++i)
            catalogue_.push_back(add_cell("InfiniteGrid" + std::to_string(i), "catalogue_blocks"));
        for (std::size_t i = 0; i < c.items.size(); ++i)
            catalogue_.push_back(add_cell("InfiniteGrid" + std::to_string(i), "catalogue_items"));
        delete_ = add_cell("DeleteGrid", "delete");
    }
    for (InventorySlotWidget* w : cells_) w->open_grid = grid_size_;
    set_creative(false);
    layout(window_);
}

InventorySlotWidget* InventoryScreen::add_cell(const std::string& node, const std::string& function) {
    auto w = std::make_unique<InventorySlotWidget>(node, game_, controller_, controller_.classify(node, function));
    InventorySlotWidget* made = panel_->add_child(std::move(w));
    cells_.push_back(made);
    return made;
}

void InventoryScreen::set_creative(bool creative) {
    creative_ = creative && grid_size_ == 2;
    for (InventorySlotWidget* w : catalogue_) w->visible = creative_;
    if (delete_) delete_->visible = creative_;
    layout(window_);
}

void InventoryScreen::scroll_catalogue(int rows) {
    const int per_row = 9;
    const int total_rows = (static_cast<int>(catalogue_.size()) + per_row - 1) / per_row;
    catalogue_row_ = std::clamp(catalogue_row_ + rows, 0, std::max(0, total_rows - 2));
    layout(window_);
}

void InventoryScreen::layout(Vector2 window) {
    window_ = window;
    mask_->position = {0, 0};
    mask_->size = window;
    // Eleven cells across and nine down (twelve with the catalogue strip)
    // must fit; the cell grows with the window and stays legible when small.
    const double rows_needed = creative_ ? 12.6 : 9.6;
    // Cell plus gap is 1.08 cells; the panel is rows_needed steps tall.
    const double cell = std::clamp(std::min(window.x / 11.0, window.y / rows_needed) / 1.08, 18.0, 72.0);
    const double gap = cell * 0.08;
    const double step = cell + gap;
    const Vector2 panel_size{step * 9 + gap * 5, step * (creative_ ? 11.5 : 8.5) + gap * 4};
    panel_->size = panel_size;
    panel_->position = {(window.x - panel_size.x) / 2, (window.y - panel_size.y) / 2};
    const double left = gap * 2.5;
    auto place = [&](InventorySlotWidget* w, double x, double y) {
        w->position = {x, y};
        w->size = {cell, cell};
    };
    // Top part: armour (inventory) on the left, the grid and its result on the right.
    const double top = gap * 2;
    for (std::size_t i = 0; i < armour_.size(); ++i) place(armour_[i], left, top + step * static_cast<double>(i));
    const double grid_x = left + step * (grid_size_ == 3 ? 1.5 : 4.5);
    const double grid_y = top + (grid_size_ == 3 ? step * 0.5 : step);
    for (std::size_t i = 0; i < grid_.size(); ++i) {
        const auto col = static_cast<double>(i % static_cast<std::size_t>(grid_size_));
        const auto row = static_cast<double>(i / static_cast<std::size_t>(grid_size_));
        place(grid_[i], grid_x + step * col, grid_y + step * row);
    }
    place(result_, grid_x + step * (grid_size_ + 1.5), grid_y + step * (grid_size_ - 1) / 2.0);
    // The three main rows, then the hotbar row a little apart.
    const double rows_y = top + step * 4.3;
    for (int n = 9; n < 36; ++n)
        place(slots_[static_cast<std::size_t>(n)], left + step * ((n - 9) % 9), rows_y + step * ((n - 9) / 9));
    for (int n = 0; n < 9; ++n) place(slots_[static_cast<std::size_t>(n)], left + step * n, rows_y + step * 3.2);
    // The catalogue strip: two rows of nine below the hotbar, and the delete cell.
    const double strip_y = rows_y + step * 4.4;
    for (std::size_t i = 0; i < catalogue_.size(); ++i) {
        const int row = static_cast<int>(i / 9) - catalogue_row_;
        const bool shown = creative_ && row >= 0 && row < 2;
        catalogue_[i]->visible = shown;
        if (shown) place(catalogue_[i], left + step * static_cast<double>(i % 9), strip_y + step * row);
    }
    if (delete_) place(delete_, left + step * 8, top);
}

}  // namespace stratum
