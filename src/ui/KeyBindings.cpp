/*
 * Holds the default controls as a fixed table and feeds it to the input system. Each row names an
 * action and the texts of the inputs that trigger it.
 */
#include "ui/KeyBindings.h"

#include "platform/input/Input.h"

namespace stratum {

// S, Down and both Shift keys stand in two rows, so one press drives "down" and "shift" together;
// a change to one row usually concerns the other.
std::span<const KeyBindings::Row> KeyBindings::defaults() {
    // Desktop habits: A/D or the arrows walk, Space jumps, S or Shift go
    // down and sneak, E is the inventory, T the chat, Q drops.
    static const std::vector<Row> rows = {
        {"esc", {"Escape"}},
        {"inventory", {"E"}},
        {"open_map", {"M"}},
        {"select_item_grid_1", {"1", "Keypad 1"}},
        {"select_item_grid_2", {"2", "Keypad 2"}},
        {"select_item_grid_3", {"3", "Keypad 3"}},
        {"select_item_grid_4", {"4", "Keypad 4"}},
        {"select_item_grid_5", {"5", "Keypad 5"}},
        {"select_item_grid_6", {"6", "Keypad 6"}},
        {"select_item_grid_7", {"7", "Keypad 7"}},
        {"select_item_grid_8", {"8", "Keypad 8"}},
        {"select_item_grid_9", {"9", "Keypad 9"}},
        {"screenshot", {"F2"}},
        {"online_info", {"Tab"}},
        {"chat", {"T"}},
        {"chat_slash", {"/", "Keypad /"}},
        {"grab_item", {"mouse_middle"}},
        {"switch_layer", {"L"}},
        {"switch_ui_visibility", {"F1"}},
        {"switch_details_visibility", {"F3"}},
        {"drop_item", {"Q"}},
        {"move_left", {"A", "Left"}},
        {"move_right", {"D", "Right"}},
        {"jump", {"Space", "W", "Up"}},
        {"down", {"S", "Down", "Left Shift", "Right Shift"}},
        {"ctrl", {"Left Ctrl", "Right Ctrl"}},
        {"shift", {"Left Shift", "Right Shift", "S", "Down"}},
    };
    // The span looks into a static vector built on the first call, so callers may keep it.
    return rows;
}

void KeyBindings::bind_defaults(Input& input) {
    // Each text is bound separately: "jump" makes three bindings, any of which triggers it.
    for (const Row& row : defaults())
        for (std::string_view text : row.inputs) input.bind_text(row.action, text);
}

}  // namespace stratum
