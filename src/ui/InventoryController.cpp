/*
 * Carries mouse events on inventory cells to the rules that move items, and the results back to
 * the player. Each change works on a SlotBoard copied by load from the player and the interface
 * state, altered by the click and drag helpers, and written back by store. Store overwrites the
 * slots, the pointer stack and both craft grids, so a direct change made to them between the two
 * calls would be lost. Enter and leave keep track of the cell under the pointer, which button and
 * tick rely on. The drag and the name label live on between events, while the board does not.
 */
#include "ui/InventoryController.h"

#include <charconv>

#include "entities/Player.h"
#include "game/Game.h"
#include "game/GameInterface.h"
#include "game/SoundService.h"
#include "world/RecipeBook.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

using Kind = SlotClickActions::Kind;

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The number after `prefix` in `name`, or -1.
int number_after(const std::string& name, const std::string& prefix) {
    // A name equal to the prefix alone has no number and gives -1 as well.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
    int n = -1;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    const auto [end, ec] = std::from_chars(first, last, n);
    // The whole rest must be a number: InventoryGrid12 gives 12, InventoryGrid1x gives -1. A minus
    // sign is accepted by from_chars, so callers also test for a result of at least 0.
    return ec == std::errc() && end == last ? n : -1;
}

// The grid counts too, since the inventory's and the table's craft cells share the same indexes.
bool same_cell(const SlotClickActions::Cell& a, const SlotClickActions::Cell& b) {
    return a.kind == b.kind && a.index == b.index && a.grid == b.grid && a.item == b.item;
}

std::vector<std::string> keys_of(const Value& table) {
    std::vector<std::string> out;
    if (table.is_object())
        for (const auto& [key, v] : table.items()) out.push_back(key);
    return out;
}

}  // namespace

// Recipes and catalogue are read once here, so the static game data must be loaded before this
// object is made.
InventoryController::InventoryController(Game& game) : game_(game) {
    const GameData& data = static_load().game_data();
    recipes_ = RecipeBook::read(data.crafting_recipe_dict);
    catalogue_ = CreativeCatalogue::build(keys_of(data.block_ids), keys_of(data.item_model_types));
}

// Sorts a cell by its node name and its function text. Armour is the starting kind and also the
// fallback, so an index out of range or an unknown function ends there. Player slots are tested
// first and go by the node name alone.
InventoryController::Cell InventoryController::classify(const std::string& node, const std::string& function) const {
    Cell cell;
    cell.kind = Kind::armour;
    if (const int n = number_after(node, "InventoryGrid"); n >= 0 && n < SlotBoard::SLOT_COUNT) {
        cell.kind = Kind::player_slot;
        cell.index = n;
        return cell;
    }
    const int grid = contains(function, "table") ? 3 : contains(function, "inventory") ? 2 : 0;
    if (contains(function, "craft") && grid != 0) {
        // Tested before the inputs, because this function text also contains "craft".
        if (contains(function, "craft_result")) {
            cell.kind = Kind::craft_result;
            cell.grid = grid;
            return cell;
        }
        const int k = number_after(node, "Craft");
        // The small grid uses the upper left corner of the 3 by 3 numbering, so its cells are 0,
        // 1, 3 and 4. Craft2 is therefore an input at the table but not in the inventory.
        const bool in_grid = k >= 0 && k <= 8 && (grid == 3 || k == 0 || k == 1 || k == 3 || k == 4);
        if (in_grid) {
            cell.kind = Kind::craft_input;
            cell.index = k;
            cell.grid = grid;
        }
        return cell;
    }
    if (const int n = number_after(node, "InfiniteGrid"); n >= 0) {
        const std::vector<std::string>& list = contains(function, "items") ? catalogue_.items : catalogue_.blocks;
        if (static_cast<std::size_t>(n) < list.size()) {
            cell.kind = Kind::catalogue;
            cell.index = n;
            cell.item = list[static_cast<std::size_t>(n)];
        }
        return cell;
    }
    if (function == "delete") cell.kind = Kind::delete_cell;
    return cell;
}

// Gives back the names that classify reads, but without the grid or the catalogue list, so a name
// alone does not restore the cell.
std::string InventoryController::node_name(const Cell& cell) {
    switch (cell.kind) {
    case Kind::player_slot:
        return "InventoryGrid" + std::to_string(cell.index);
    case Kind::craft_input:
        return "Craft" + std::to_string(cell.index);
    case Kind::craft_result:
        return "CraftResult";
    case Kind::catalogue:
        return "InfiniteGrid" + std::to_string(cell.index);
    case Kind::delete_cell:
        return "DeleteGrid";
    case Kind::armour:
        break;
    }
    return "ArmorGrid";
}

Player* InventoryController::player() const { return dynamic_cast<Player*>(game_.get_local_player()); }

SlotBoard InventoryController::load() const {
    const StaticLoad& sl = static_load();
    SlotBoard::Rules rules;
    rules.max_amount = [&sl](const std::string& n) { return sl.get_max_amount_by_name(n); };
    rules.is_durable = [&sl](const std::string& n) { return sl.get_is_durable_by_name(n); };
    // The board keeps the address of recipes_, so it must not outlive this controller.
    SlotBoard board(std::move(rules), &recipes_);
    if (Player* p = player()) {
        // Stops at the shortest of the three lists; board slots beyond the player's lists keep
        // their initial contents.
        for (std::size_t i = 0; i < board.names.size() && i < p->item_bar_names.size() && i < p->item_bar_amounts.size();
             ++i) {
            board.names[i] = p->item_bar_names[i];
            board.amounts[i] = p->item_bar_amounts[i];
        }
        board.set_pointer(p->mouse_item_name, p->mouse_item_amount);
        board.selected_slot = static_cast<int>(std::clamp<std::int64_t>(p->selected_item_grid, 0, 8));
        board.creative = p->gamemode == "creative";
    }
    const InterfaceState& ui = game_.interface_state();
    board.inventory_grid = ui.inventory_craft_grid;
    board.table_grid = ui.table_craft_grid;
    return board;
}

// Writes the board back, copies the drag state for the rest of the interface, then asks for the
// redraws and awards achievements. Without a player nothing is written.
void InventoryController::store(SlotBoard& board) {
    Player* p = player();
    if (!p) return;
    p->item_bar_names = board.names;
    p->item_bar_amounts = board.amounts;
    p->mouse_item_name = board.pointer_name;
    p->mouse_item_amount = board.pointer_amount;
    InterfaceState& ui = game_.interface_state();
    ui.inventory_craft_grid = board.inventory_grid;
    ui.table_craft_grid = board.table_grid;
    ui.dragging_total_amount = drag_.total();
    ui.drag_inventory_grid_state = drag_.state_name();
    ui.drag_inventory_grid_item_name = drag_.item();
    GameInterface& gi = game_.interface();
    for (int n = 0; n < SlotBoard::HOTBAR_SIZE; ++n)
        if (board.refresh.hotbar_cells.test(static_cast<std::size_t>(n))) gi.refresh_item_grid(game_, n);
    if (board.refresh.item_grid) game_.append_process_refresh(InterfaceRefresh::item_grid);
    if (board.refresh.inventory) game_.append_process_refresh(InterfaceRefresh::inventory);
    if (board.refresh.crafting_inventory) game_.append_process_refresh(InterfaceRefresh::crafting_inventory);
    // Awarded before the materials went: the board keeps them in order.
    for (const std::string& item : board.crafted) {
        const std::string key = SlotClickActions::achievement_key(item);
        if (!key.empty()) p->process_achievement_progress(Value::object({{key, true}}));
    }
    board.crafted.clear();
    // The board's requests and crafted items are cleared once handled, so storing the same board
    // again would not repeat them.
    board.refresh = {};
}

// Only a client reports. The order of the four entries is names, amounts, pointer item, pointer
// amount, and the reader of this record depends on it.
void InventoryController::report() {
    Player* p = player();
    if (!p || !game_.is_client()) return;
    Value names = Value::array();
    Value amounts = Value::array();
    for (const std::string& n : p->item_bar_names) names.push_back(n);
    for (std::int64_t a : p->item_bar_amounts) amounts.push_back(a);
    p->changed_state_dict["inventory"] = Value::array({names, amounts, p->mouse_item_name, p->mouse_item_amount});
}

// The route is worked out from the state before the click, and only then do its parts run:
// gathering, arming the drag, emptying the drag set, acting. They share one board, so each sees
// what the earlier ones changed.
void InventoryController::button(const Cell& cell, const ButtonEvent& event, bool main_rows_shown, int open_grid) {
    if (!player()) return;
    const bool shift = game_.interface().is_action_held(game_, "shift");
    SlotGates::Event e;
    e.button = event.button;
    e.pressed = event.pressed;
    e.double_click = event.double_click;
    e.shift = shift;
    e.frozen = game_.interface_state().ui_freeze_timer > 0;
    e.under_pointer = has_under_ && same_cell(under_, cell);
    e.in_drag_set = drag_.contains(cell);
    const SlotGates::Route route = SlotGates::route(cell.kind, e);
    SlotBoard board = load();
    if (route.gather) SlotClickActions::gather(board, open_grid);
    if (route.arm_drag) drag_.arm(board, cell, event.button);
    if (route.empty_drag_set) drag_.clear_members();
    bool counted = false;
    if (route.act) counted = SlotClickActions::act(board, cell, {event.button, shift, main_rows_shown});
    // Read before store, which clears the refresh flags.
    const bool swapped = board.refresh.name_label;
    store(board);
    // Must follow store, because shown loads a new board and would otherwise still give the old
    // name.
    if (swapped) label_.replace(shown(cell).name);
    if (counted) report();
}

// The cell is remembered before the drag sees it, and the label is set after store, so it names
// what the cell holds once the drag has acted.
void InventoryController::enter(const Cell& cell) {
    under_ = cell;
    has_under_ = true;
    game_.interface_state().mouse_in_inventory_grid = node_name(cell);
    SlotBoard board = load();
    drag_.enter(board, cell);
    store(board);
    label_.enter(shown(cell).name);
}

void InventoryController::leave(const Cell& cell) {
    SlotBoard board = load();
    drag_.leave(board, cell);
    store(board);
    label_.leave();
    // Forgets the cell only if it is still the remembered one. When the pointer enters the next
    // cell before this one reports its leaving, the newer cell stays.
    if (has_under_ && same_cell(under_, cell)) {
        has_under_ = false;
        game_.interface_state().mouse_in_inventory_grid.clear();
    }
}

// Ends a drag wherever its button is let go. No board is stored here, so the drag fields of the
// interface state are reset by hand.
void InventoryController::release_anywhere(Button button) {
    const DragSpread::State s = drag_.state();
    const bool arming = (s == DragSpread::State::left && button == Button::left) ||
                        (s == DragSpread::State::right && button == Button::right) ||
                        (s == DragSpread::State::middle && button == Button::middle);
    if (!arming) return;
    drag_.end();
    InterfaceState& ui = game_.interface_state();
    ui.drag_inventory_grid_state = "null";
    ui.drag_inventory_grid_item_name = "null";
    ui.drag_inventory_last_grid_name = "null";
}

// Takes the items off the closing screen and throws what take_screen_items returns. The board is
// stored first, so the thrown items are written out of the player's state before drop_item is
// called.
void InventoryController::close_screen(int grid_size) {
    Player* p = player();
    if (!p) return;
    SlotBoard board = load();
    const std::vector<SlotBoard::Stack> thrown = board.take_screen_items(grid_size);
    store(board);
    for (const SlotBoard::Stack& s : thrown) p->drop_item(s.name, s.amount);
    if (!thrown.empty()) game_.sound_audio_manager().play_audio_static("player", "pop");
    has_under_ = false;
    label_.leave();
    game_.interface_state().mouse_in_inventory_grid.clear();
}

// The name is looked up again on each tick, so the label can follow a cell whose contents change
// under a resting pointer.
void InventoryController::tick(double dt) { label_.tick(dt, has_under_ ? shown(under_).name : std::string()); }

void InventoryController::dark_mask_click() {
    Player* p = player();
    if (!p || p->mouse_item_name == "AIR" || p->mouse_item_amount <= 0) return;
    game_.sound_audio_manager().play_audio_static("player", "pop");
    // The stack is thrown before the pointer is emptied, as both arguments come from the pointer
    // fields.
    p->drop_item(p->mouse_item_name, p->mouse_item_amount);
    p->mouse_item_name = "AIR";
    p->mouse_item_amount = 0;
}

void InventoryController::catalogue_to_hotbar(const std::string& item, int slot) {
    Player* p = player();
    // Only creative mode and hotbar slots 0 up to HOTBAR_SIZE - 1 are accepted; AIR is refused, so
    // this cannot clear a slot.
    if (!p || p->gamemode != "creative" || slot < 0 || slot >= SlotBoard::HOTBAR_SIZE || item == "AIR") return;
    SlotBoard board = load();
    board.write_slot(slot, item, board.max_amount(item));
    board.refresh.inventory = true;
    store(board);
}

// Reads through a newly loaded board, so it shows the stored state and not changes still waiting
// in another board. A catalogue cell counts as one item; armour, delete and out-of-range cells
// give AIR with amount 0.
SlotBoard::Stack InventoryController::shown(const Cell& cell) const {
    const SlotBoard board = load();
    switch (cell.kind) {
    case Kind::player_slot:
        if (cell.index >= 0 && cell.index < SlotBoard::SLOT_COUNT)
            return {board.names[static_cast<std::size_t>(cell.index)], board.amounts[static_cast<std::size_t>(cell.index)]};
        break;
    case Kind::craft_input: {
        const SlotBoard::CraftGrid& g = cell.grid == 3 ? board.table_grid : board.inventory_grid;
        if (cell.index >= 0 && cell.index <= 8)
            return {g.names[static_cast<std::size_t>(cell.index)], g.amounts[static_cast<std::size_t>(cell.index)]};
        break;
    }
    case Kind::craft_result: {
        const SlotBoard::CraftGrid& g = cell.grid == 3 ? board.table_grid : board.inventory_grid;
        return {g.result_name, g.result_amount};
    }
    case Kind::catalogue:
        return {cell.item, 1};
    default:
        break;
    }
    return {"AIR", 0};
}

std::string InventoryController::pointer_name() const {
    const Player* p = player();
    return p ? p->mouse_item_name : "AIR";
}

std::int64_t InventoryController::pointer_amount() const {
    const Player* p = player();
    return p ? p->mouse_item_amount : 0;
}

}  // namespace stratum
