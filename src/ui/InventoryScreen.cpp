/*
 * Builds the widget tree of one crafting or inventory screen and places it for a window size. The
 * constructor makes the parts once and keeps raw pointers to them, while the tree owns them.
 * Afterwards creative mode, the chosen tab and the scroll row decide what is visible: set_creative
 * and switch_tab go through apply_tabs, which ends in layout, while scrolling calls layout
 * directly. Cell events are not handled here, since each cell widget is given the shared
 * controller.
 */
#include "ui/InventoryScreen.h"

#include <algorithm>

#include "game/Game.h"
#include "game/SoundService.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Panel.h"
#include "ui/InventoryController.h"
#include "ui/InventoryPlayerModel.h"
#include "ui/InventorySlotWidget.h"
#include "ui/InventoryTab.h"
#include "ui/SmallButton.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

const Color PANEL_COLOR(0.78f, 0.78f, 0.78f, 1.0f);
const Color FRAME_COLOR(0.1f, 0.1f, 0.1f, 1.0f);

// Builds the tab row from the game data's tab table, in the table's order, with "AIR" as the
// fallback passed for an icon. A missing, non-object or empty table gives the three built-in tabs.
// The names matter: catalogue_of and apply_tabs match "Blocks" and "Items" literally, so a tab
// with another name opens neither catalogue.
std::vector<CreativeTabs::Tab> tabs_of_game() {
    std::vector<CreativeTabs::Tab> tabs;
    const Value& table = static_load().game_data().tab_panels;
    if (table.is_object())
        for (const auto& [name, icon] : table.items())
            tabs.push_back({name, value_string(icon, "AIR"), 0});
    // The catalogues need their tabs even when the data file names none.
    if (tabs.empty()) tabs = {{"Inventory", "CRAFTING_TABLE", 0}, {"Blocks", "STONE", 0}, {"Items", "STICK", 0}};
    return tabs;
}

}  // namespace

// Any grid_size other than 3 builds the 2 x 2 inventory screen. Tabs, armour, model, catalogues,
// scroll bar and delete cell exist only there; on the crafting screen their pointers stay null and
// their lists empty, which the later methods check for or loop over harmlessly.
InventoryScreen::InventoryScreen(Game& game, InventoryController& controller, int grid_size)
    : GuiRoot(grid_size == 3 ? "CraftingUI" : "InventoryUI"), game_(game), controller_(controller),
      grid_size_(grid_size == 3 ? 3 : 2) {
    auto mask = std::make_unique<Panel>("DarkMask");
    mask->color = Color(0, 0, 0, 0.55f);
    mask_ = add_child(std::move(mask));
    // Both the press and the release of button 1 are passed on, so letting go over the mask counts
    // too.
    mask_->gui_input.connect(this, [this](const WidgetEvent& e) {
        if ((e.is_press() || e.is_release()) && e.button() == 1) controller_.dark_mask_click();
    });
    if (grid_size_ == 2) {
        tabs_ = CreativeTabs(tabs_of_game());
        // Made before the panel: an unselected tab lies under its top edge.
        for (std::size_t i = 0; i < tabs_.tabs().size(); ++i) {
            const CreativeTabs::Tab& t = tabs_.tabs()[i];
            InventoryTab* tab = add_child(std::make_unique<InventoryTab>(t.name, t.icon, game_.resource_pack));
            // The index is captured by value and must stay the tab's place in tabs_; tab_widgets_
            // is filled in the same order, and apply_tabs pairs the two by index.
            tab->on_select = [this, i] {
                game_.sound_audio_manager().play_click();
                switch_tab(static_cast<int>(i));
            };
            tab_widgets_.push_back(tab);
        }
    }
    auto panel = std::make_unique<Panel>("ScreenPanel");
    panel->color = PANEL_COLOR;
    panel->border_color = FRAME_COLOR;
    panel->border_width = 3;
    panel_ = add_child(std::move(panel));
    inventory_panel_ = &add_group("InventoryPanel");
    const std::string where = grid_size_ == 3 ? "table" : "inventory";
    // Slots 0 to 8 are the hotbar and hang on the panel itself, so they stay visible when a
    // catalogue tab hides inventory_panel_. Slots 9 to 35 are hidden along with that group.
    for (int n = 0; n < 36; ++n)
        slots_.push_back(add_cell(n < 9 ? static_cast<Node&>(*panel_) : static_cast<Node&>(*inventory_panel_),
                                  "InventoryGrid" + std::to_string(n), ""));
    // layout places these cells by their position in grid_, not by k, so grid_cells must list them
    // row by row.
    for (int k : CraftingRecipes::grid_cells(grid_size_))
        grid_.push_back(add_cell(*inventory_panel_, "Craft" + std::to_string(k), "craft_" + where));
    result_ = add_cell(*inventory_panel_, "CraftResult", "craft_result_" + where);
    if (grid_size_ == 2) {
        for (const char* piece : {"helmet", "chestplate", "leggings", "boots"})
            armour_.push_back(add_cell(*inventory_panel_, std::string("Armor_") + piece, std::string("armor_") + piece));
        model_ = inventory_panel_->add_child(std::make_unique<InventoryPlayerModel>(game_));
        blocks_panel_ = &add_group("BlocksPanel");
        items_panel_ = &add_group("ItemsPanel");
        const auto& c = controller_.catalogue();
        for (std::size_t i = 0; i < c.blocks.size(); ++i)
            blocks_.push_back(add_cell(*blocks_panel_, "InfiniteGrid" + std::to_string(i), "catalogue_blocks"));
        for (std::size_t i = 0; i < c.items.size(); ++i)
            items_.push_back(add_cell(*items_panel_, "InfiniteGrid" + std::to_string(i), "catalogue_items"));
        auto track = std::make_unique<Panel>("ScrollTrack");
        track->color = Color(0.35f, 0.35f, 0.35f, 1.0f);
        track->mouse_filter = Widget::MouseFilter::ignore;
        scroll_track_ = panel_->add_child(std::move(track));
        auto thumb = std::make_unique<Panel>("ScrollThumb");
        thumb->color = Color(0.95f, 0.95f, 0.95f, 1.0f);
        thumb->mouse_filter = Widget::MouseFilter::ignore;
        scroll_thumb_ = panel_->add_child(std::move(thumb));
        // Beside the tabs, outside the panel.
        delete_ = add_cell(*this, "DeleteGrid", "delete");
    }
#ifdef STRATUM_PHONE
    // No key closes a screen on a phone.
    // The small skin's fill, so the cross reads over the mini-map it may cover.
    auto close = std::make_unique<SmallButton>(grid_size_ == 3 ? "CraftingCloseButton" : "InventoryCloseButton", "X");
    close_ = add_child(std::move(close));
    // on_close is looked up at the press, so it may be set after construction; while it is empty
    // the button does nothing.
    close_->pressed.connect(this, [this] {
        if (on_close) on_close();
    });
#endif
    // This has to follow the last add_cell, as cells made later would not get the grid size.
    // set_creative then runs the first apply_tabs and layout, which dereference the mask, panel,
    // inventory group and result cell, so those must exist by now.
    for (InventorySlotWidget* w : cells_) w->open_grid = grid_size_;
    set_creative(false);
}

// Adds an invisible-to-the-mouse container inside the panel, so that a whole set of cells can be
// shown or hidden through one flag.
Widget& InventoryScreen::add_group(const std::string& name) {
    auto group = std::make_unique<Widget>(name);
    // The gaps between cells belong to the panel beneath.
    group->mouse_filter = Widget::MouseFilter::ignore;
    return *panel_->add_child(std::move(group));
}

// The cell's kind is fixed here from its node name and function, so both strings must keep the
// forms that classify knows. Every cell is also entered in cells_, through which open_grid and
// main_rows_shown are handed out.
InventorySlotWidget* InventoryScreen::add_cell(Node& parent, const std::string& node, const std::string& function) {
    auto w = std::make_unique<InventorySlotWidget>(node, game_, controller_, controller_.classify(node, function));
    InventorySlotWidget* made = parent.add_child(std::move(w));
    cells_.push_back(made);
    return made;
}

// The crafting screen never becomes creative, whatever is asked. Tabs reset only on the change
// from off to on, so repeating true keeps the selected tab.
void InventoryScreen::set_creative(bool creative) {
    const bool was = creative_;
    creative_ = creative && grid_size_ == 2;
    if (creative_ && !was) tabs_.reset();
    apply_tabs();
}

void InventoryScreen::switch_tab(int index) {
    if (!creative_) return;
    tabs_.switch_to(index);
    apply_tabs();
}

std::vector<InventorySlotWidget*>* InventoryScreen::catalogue_of(const std::string& tab) {
    if (tab == "Blocks") return &blocks_;
    if (tab == "Items") return &items_;
    return nullptr;
}

// Does nothing outside creative or on a tab without a catalogue. The selection stays the same, so
// a new layout is enough and apply_tabs is not needed.
void InventoryScreen::scroll_catalogue(int rows) {
    if (!creative_) return;
    const std::vector<InventorySlotWidget*>* cells = catalogue_of(tabs_.selected_name());
    if (!cells) return;
    tabs_.scroll(rows, static_cast<int>(cells->size()), CATALOGUE_COLUMNS, CATALOGUE_ROWS);
    layout(window_);
}

int InventoryScreen::catalogue_row() const { return tabs_.scroll_row(tabs_.selected()); }

// Brings visibility in step with creative_ and the selected tab. Call it after either changes;
// layout comes last because the cell size, the tab row's height and the catalogue rows depend on
// both.
void InventoryScreen::apply_tabs() {
    const std::string& selected = tabs_.selected_name();
    const bool main_rows = !creative_ || tabs_.main_rows_shown();
    for (std::size_t i = 0; i < tab_widgets_.size(); ++i) {
        InventoryTab* tab = tab_widgets_[i];
        tab->visible = creative_;
        tab->set_darkened(tabs_.darkened(static_cast<int>(i)));
        tab->z_index = tabs_.draw_level(static_cast<int>(i));
    }
    inventory_panel_->visible = main_rows;
    if (blocks_panel_) blocks_panel_->visible = creative_ && selected == "Blocks";
    if (items_panel_) items_panel_->visible = creative_ && selected == "Items";
    if (delete_) delete_->visible = creative_;
    // Each cell carries its own copy of the flag, so it has to be refreshed on every change of tab
    // or mode.
    for (InventorySlotWidget* w : cells_) w->main_rows_shown = main_rows;
    layout(window_);
}

void InventoryScreen::layout(Vector2 window) {
    window_ = window;
    mask_->position = {0, 0};
    mask_->size = window;
    // Eleven cells across and nine and a half down (with the tab row above
    // in creative) must fit; the cell grows with the window and stays
    // legible when small.
    const double rows_needed = creative_ ? 10.8 : 9.6;
    // Cell plus gap is 1.08 cells; the panel is 8.5 steps tall.
    const double cell = std::clamp(std::min(window.x / 11.0, window.y / rows_needed) / 1.08, 18.0, 72.0);
    const double gap = cell * 0.08;
    const double step = cell + gap;
    const double tab_h = creative_ ? step * 1.05 : 0.0;
    const Vector2 panel_size{step * 9 + gap * 5, step * 8.5 + gap * 4};
    panel_->size = panel_size;
    // The tab row and panel are centred as one block, so the panel sits half a tab height lower
    // than it would alone.
    panel_->position = {(window.x - panel_size.x) / 2, (window.y - panel_size.y - tab_h) / 2 + tab_h};
    // The groups cover the panel exactly, so cells in a group and hotbar cells on the panel share
    // the same coordinates.
    for (Widget* group : {inventory_panel_, blocks_panel_, items_panel_}) {
        if (!group) continue;
        group->position = {0, 0};
        group->size = panel_size;
    }
    const double left = gap * 2.5;
    auto place = [&](InventorySlotWidget* w, double x, double y) {
        w->position = {x, y};
        w->size = {cell, cell};
    };
    // Top part: armour and the model (inventory) on the left, the grid and
    // its result on the right.
    const double top = gap * 2.5;
    for (std::size_t i = 0; i < armour_.size(); ++i) place(armour_[i], left, top + step * static_cast<double>(i));
    const double grid_x = left + step * (grid_size_ == 3 ? 1.5 : 4.5);
    const double grid_y = top + (grid_size_ == 3 ? step * 0.5 : step);
    for (std::size_t i = 0; i < grid_.size(); ++i) {
        const auto col = static_cast<double>(i % static_cast<std::size_t>(grid_size_));
        const auto row = static_cast<double>(i / static_cast<std::size_t>(grid_size_));
        place(grid_[i], grid_x + step * col, grid_y + step * row);
    }
    // The result stands level with the grid's middle: half a step down for two rows, one step for
    // three. On the inventory screen it falls in the ninth column, 4.5 + 3.5 = 8 steps from the
    // left.
    place(result_, grid_x + step * (grid_size_ + 1.5), grid_y + step * (grid_size_ - 1) / 2.0);
    if (model_) {
        model_->position = {left + step + gap, top};
        model_->size = {step * 2.6, step * 4 - gap};
    }
    // The three main rows, then the hotbar row a little apart.
    const double rows_y = top + step * 4.3;
    // Integer division picks the row: slot 20 gives 11, so column 2 of the second main row.
    for (int n = 9; n < 36; ++n)
        place(slots_[static_cast<std::size_t>(n)], left + step * ((n - 9) % 9), rows_y + step * ((n - 9) / 9));
    const double hotbar_y = rows_y + step * 3.2;
    for (int n = 0; n < 9; ++n) place(slots_[static_cast<std::size_t>(n)], left + step * n, hotbar_y);
    // A catalogue fills the place of the top part and the main rows.
    const int first_row = catalogue_row();
    for (std::vector<InventorySlotWidget*>* list : {&blocks_, &items_}) {
        const bool selected = list == catalogue_of(tabs_.selected_name());
        for (std::size_t i = 0; i < list->size(); ++i) {
            // Only the selected catalogue is shifted by the scroll row. With first_row 1, cell 70
            // moves from row 7 to row 6 and shows, while cell 5 moves to row -1 and is hidden.
            // Hiding matters because rows past the seventh would run over the hotbar.
            const int row = static_cast<int>(i / CATALOGUE_COLUMNS) - (selected ? first_row : 0);
            InventorySlotWidget* w = (*list)[i];
            w->visible = row >= 0 && row < CATALOGUE_ROWS;
            place(w, left + step * static_cast<double>(i % CATALOGUE_COLUMNS), top + step * row);
        }
    }
    if (scroll_track_) {
        const std::vector<InventorySlotWidget*>* list = catalogue_of(tabs_.selected_name());
        // Rounds up to whole rows: 100 cells make 108 / 9 = 12 rows.
        const int total_rows = list ? (static_cast<int>(list->size()) + CATALOGUE_COLUMNS - 1) / CATALOGUE_COLUMNS : 1;
        // Shown only when there is somewhere to scroll.
        const bool shown = creative_ && list && total_rows > CATALOGUE_ROWS;
        scroll_track_->visible = shown;
        scroll_thumb_->visible = shown;
        const double x = left + step * 9 - gap * 0.25;
        const double h = step * CATALOGUE_ROWS - gap;
        scroll_track_->position = {x, top};
        scroll_track_->size = {gap * 1.5, h};
        // The thumb's length is the share of rows in view and its offset the share scrolled past.
        // With 12 rows and first row 5 it starts at 5/12 and spans 7/12 of the track, ending at
        // the bottom.
        const double part = std::min(1.0, CATALOGUE_ROWS / static_cast<double>(std::max(1, total_rows)));
        const double at = total_rows > 0 ? first_row / static_cast<double>(total_rows) : 0.0;
        scroll_thumb_->position = {x, top + h * at};
        scroll_thumb_->size = {gap * 1.5, std::max(4.0, h * part)};
    }
    // The tab row sits on the panel's top edge; the selected tab covers the edge.
    const double tab_w = step * 1.5;
    for (std::size_t i = 0; i < tab_widgets_.size(); ++i) {
        const Vector2 at{panel_->position.x + gap * 2.5 + (tab_w + gap) * static_cast<double>(i), panel_->position.y - tab_h};
        // The extra 4 pixels reach over the panel's 3-pixel border; the draw level set in
        // apply_tabs decides which tab shows there.
        tab_widgets_[i]->place(at, {tab_w, tab_h + 4});
    }
    // The delete cell is a child of the screen, not of the panel, so unlike the other cells it
    // needs the panel's position added.
    if (delete_)
        place(delete_, panel_->position.x + panel_size.x - gap * 2.5 - cell, panel_->position.y - tab_h + gap);
    if (close_) {
        // Right of the panel's top corner, clear of the tab row and the delete cell.
        const double side = std::max(cell * 0.8, 32.0);
        // Clamped to the window: when there is no room beside the panel, the button slides left
        // over it rather than off the screen.
        close_->position = {std::min(panel_->position.x + panel_size.x + gap, window.x - side),
                            std::max(panel_->position.y - tab_h, 0.0)};
        close_->size = {side, side};
    }
}

}  // namespace stratum
