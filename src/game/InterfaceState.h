#pragma once
// What the in-game interface keeps between frames: which screens hold the
// input, its timers, the touch and drag state. The scene owns one and its
// frame and back request read and write it; the interface layer fills in the
// rest of its meaning.
#include <cstdint>
#include <string>
#include <vector>

#include "calc/SlotBoard.h"
#include "platform/core/Vector2.h"
#include "platform/io/Value.h"

namespace stratum {

struct InterfaceState {
    // A finger down on the world (one that no control took): its small
    // index, its window position (following drags), whether its press made
    // a double tap, and how long it has been down (seconds, counted by
    // the frames while it is down).
    struct Touch {
        int finger = -1;
        Vector2 position;
        bool double_tap = false;
        double timer = 0.0;
    };

    // ---- screens and modes ----
    bool is_input_frozen = false;
    bool is_pause = false;
    bool is_chat = false;
    bool is_map = false;
    bool is_inventory = false;
    bool is_crafting = false;
    bool is_sign_edit = false;
    bool is_online_info = false;
    bool is_mobile_attacking = false;
    bool is_mobile_sneaking = false;
    bool is_mobile_running = false;
    bool is_mouse_motion_updated = false;

    // ---- timers (seconds) ----
    double ui_freeze_timer = 0.0;
    double die_no_press_timer = 0.0;
    double block_selection_timer = 0.0;
    double item_name_timer = 0.0;
    double drop_timer = 0.0;

    // ---- touch and pointer ----
    std::int64_t block_touch_index = -1;
    std::vector<Touch> touch_list;
    std::vector<std::string> move_input_list;
    double last_left_time = 0.0;
    double last_right_time = 0.0;
    double last_jump_time = 0.0;
    Vector2 last_mouse_in_world_pos;

    // ---- dragging in the inventory ----
    std::string mouse_in_inventory_grid;  // empty: none
    std::int64_t dragging_total_amount = 0;
    std::string drag_inventory_grid_state = "null";
    std::string drag_inventory_grid_item_name = "null";
    std::string drag_inventory_last_grid_name = "null";
    Value drag_inventory_grid_dict = Value::object();
    Value drag_inventory_grid_amount_dict = Value::object();

    // ---- the crafting grids of the two screens ----
    // No part of the inventory: what they hold goes back to the player when
    // the screen closes or the game is saved.
    SlotBoard::CraftGrid inventory_craft_grid{2};
    SlotBoard::CraftGrid table_craft_grid{3};
};

}  // namespace stratum
