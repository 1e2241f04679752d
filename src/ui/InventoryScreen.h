#pragma once
// The inventory screen (the 2 x 2 grid, four armour cells, the player's
// model) or the crafting table's screen (the 3 x 3 grid) over a darkened
// window: the 36 slots in three main rows and the hotbar row, the grid and
// its result cell, laid out for any window size. In creative the inventory
// screen gains a tab row: "Inventory" shows the ordinary panel, "Blocks" and
// "Items" a scrolling catalogue in its place (the hotbar row stays), and the
// delete cell stands at the row's end. Every cell is an InventorySlotWidget
// on the shared controller.
#include <functional>
#include <string>
#include <vector>

#include "calc/CreativeTabs.h"
#include "platform/core/Vector2.h"
#include "platform/widgets/GuiRoot.h"

namespace stratum {

class Button;
class Game;
class InventoryController;
class InventoryPlayerModel;
class InventorySlotWidget;
class InventoryTab;
class Node;
class Panel;
class Widget;

class InventoryScreen : public GuiRoot {
public:
    // Rows of the catalogue shown at once, nine cells each.
    static constexpr int CATALOGUE_ROWS = 7;
    static constexpr int CATALOGUE_COLUMNS = 9;

    // grid_size 2: the inventory screen; 3: the crafting table's.
    InventoryScreen(Game& game, InventoryController& controller, int grid_size);

    int grid_size() const { return grid_size_; }
    // Places every part for a window of that size (pixels).
    void layout(Vector2 window);
    // The tabs and the delete cell are shown in creative only; shown again
    // after they were hidden, the tabs start over at "Inventory".
    void set_creative(bool creative);
    bool creative() const { return creative_; }

    const CreativeTabs& tabs() const { return tabs_; }
    // Selects a tab by its index in the row (the click on its cover does this).
    void switch_tab(int index);
    const std::vector<InventoryTab*>& tab_widgets() const { return tab_widgets_; }
    // The selected catalogue moves by rows (the wheel); the first row shown.
    void scroll_catalogue(int rows);
    int catalogue_row() const;
    // The main rows (and the small grid) are on screen: not behind a catalogue tab.
    bool main_rows_shown() const { return tabs_.main_rows_shown(); }

    const std::vector<InventorySlotWidget*>& cells() const { return cells_; }
    InventoryPlayerModel* player_model() const { return model_; }
    // The phone's close button (null in other builds) and what it does.
    Button* close_button() const { return close_; }
    std::function<void()> on_close;

private:
    InventorySlotWidget* add_cell(Node& parent, const std::string& node, const std::string& function);
    Widget& add_group(const std::string& name);
    void apply_tabs();
    // The catalogue panel of a tab ("Blocks", "Items") and its cells, or null.
    std::vector<InventorySlotWidget*>* catalogue_of(const std::string& tab);

    Game& game_;
    InventoryController& controller_;
    int grid_size_ = 2;
    bool creative_ = false;
    CreativeTabs tabs_;
    Panel* mask_ = nullptr;
    Panel* panel_ = nullptr;
    Widget* inventory_panel_ = nullptr;  // armour, model, grid and main rows
    Widget* blocks_panel_ = nullptr;
    Widget* items_panel_ = nullptr;
    std::vector<InventoryTab*> tab_widgets_;
    std::vector<InventorySlotWidget*> cells_;
    std::vector<InventorySlotWidget*> slots_;  // the 36, by index
    std::vector<InventorySlotWidget*> grid_;   // the grid's cells, row by row
    InventorySlotWidget* result_ = nullptr;
    std::vector<InventorySlotWidget*> armour_;
    std::vector<InventorySlotWidget*> blocks_;
    std::vector<InventorySlotWidget*> items_;
    Panel* scroll_track_ = nullptr;
    Panel* scroll_thumb_ = nullptr;
    InventorySlotWidget* delete_ = nullptr;
    InventoryPlayerModel* model_ = nullptr;
    Button* close_ = nullptr;
    Vector2 window_{1280, 720};
};

}  // namespace stratum
