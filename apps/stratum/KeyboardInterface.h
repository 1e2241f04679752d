#pragma once
// KeyboardInterface: the movement keys of the keyboard, until the in-game
// interface takes them over. It reads the named actions of the platform's
// Input ("move_left", "move_right", "jump", "down", "shift") and leaves the
// intentions on the local player as the interface will: a second press of
// a direction within the double-click time runs, the key pressed last sets
// the facing, a double press of "jump" toggles flight where the game mode
// allows it. Everything else stays headless.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "entities/Player.h"
#include "game/Game.h"
#include "game/GameInterface.h"
#include "menus/MenuGameInterface.h"
#include "platform/input/Input.h"
#include "platform/util/Text.h"
#include "ui/InventoryScreens.h"
#include "world/StaticLoad.h"

namespace stratum {

// It keeps the menus' pause stand-in (MenuGameInterface) for Escape.
class KeyboardInterface final : public MenuGameInterface {
public:
    KeyboardInterface(MenuContext& menus, Input& input) : MenuGameInterface(menus), input_(input) {}

    // A through D or the arrows walk, a double press runs; W, Up or Space
    // jumps; S or Down climbs down; Shift sneaks.
    static void bind_default_keys(Input& input) {
        const std::pair<const char*, std::vector<const char*>> keys[] = {
            {"move_left", {"A", "Left"}}, {"move_right", {"D", "Right"}}, {"jump", {"W", "Up", "Space"}},
            {"down", {"S", "Down"}},     {"shift", {"Left Shift", "Right Shift"}},
            {"inventory", {"E"}}};
        for (const auto& [action, names] : keys)
            for (const char* name : names) input.bind_text(action, name);
    }

    bool is_action_held(const Game&, std::string_view action) const override {
        return input_.is_action_pressed(action);
    }

    // The inventory and crafting screens; the rest goes to the menus' screens.
    void set_screen_visible(Game& game, std::string_view screen, bool visible) override {
        GameInterface::set_screen_visible(game, screen, visible);
        if (!screens_.set_visible(game, screen, visible)) MenuGameInterface::set_screen_visible(game, screen, visible);
    }

    void update_local_player_data(Game& game) override {
        auto* p = dynamic_cast<Player*>(game.get_local_player());
        InterfaceState& ui = game.interface_state();
        screens_.resize({static_cast<double>(game.viewport_width), static_cast<double>(game.viewport_height)});
        // E opens the inventory, or closes whichever inventory screen is open.
        if (p && !p->is_dead && input_.is_action_just_pressed("inventory") && !ui.is_pause && !ui.is_chat &&
            !ui.is_sign_edit) {
            if (ui.is_inventory || ui.is_crafting) {
                game.back_request();
            } else if (!ui.is_input_frozen) {
                set_screen_visible(game, "inventory", true);
                ui.is_inventory = ui.is_input_frozen = true;
                ui.move_input_list.clear();
                p->stop_move();
            }
        }
        // A right press on a crafting table opens its screen.
        const bool right = input_.is_mouse_button_pressed(3);
        if (p && right && !right_was_down_ && !ui.is_input_frozen) open_table_under_pointer(game, *p);
        right_was_down_ = right;
        if (!p || p->is_dead || p->is_frozen || ui.is_input_frozen) return;
        p->is_down_pressed = input_.is_action_pressed("down");
        p->is_jump_pressed = input_.is_action_pressed("jump");
        const double now = input_.time();
        if (input_.is_action_just_pressed("jump") && p->gamemode == "creative") {
            if (now - ui.last_jump_time < StaticLoad::DOUBLE_CLICK_THRESHOLD) p->is_flying = !p->is_flying;
            ui.last_jump_time = now;
        }
        direction(*p, ui, "move_left", "left", ui.last_left_time, now);
        direction(*p, ui, "move_right", "right", ui.last_right_time, now);
        if (ui.move_input_list.empty()) {
            p->move_state = "idle";
        } else {
            p->face_state = ui.move_input_list.back() == "left" ? -1 : 1;
        }
    }

private:
    void open_table_under_pointer(Game& game, Player& p) {
        const Vector2 screen = input_.pointer_position();
        const Vector2 at{screen.x - game.world->position.x, screen.y - game.world->position.y};
        const GridPos cell{pixel_to_cell(at.x), pixel_to_cell(at.y)};
        const std::int64_t id = game.get_block_id(cell, BlockLayer::solid);
        if (static_load().get_block_name_by_id(id) != "CRAFTING_TABLE") return;
        InterfaceState& ui = game.interface_state();
        game.append_process_refresh(InterfaceRefresh::crafting_inventory);
        ui.ui_freeze_timer = 0.3;
        set_screen_visible(game, "crafting", true);
        ui.is_crafting = ui.is_input_frozen = true;
        p.stop_move();
    }

    void direction(Player& p, InterfaceState& ui, std::string_view action, const char* side, double& last,
                   double now) {
        if (input_.is_action_just_pressed(action)) {
            ui.move_input_list.emplace_back(side);
            const bool may_run = !p.is_sneaking && (p.hunger > 6 || p.gamemode == "creative");
            p.move_state = now - last < StaticLoad::DOUBLE_CLICK_THRESHOLD && may_run ? "run" : "walk";
            last = now;
        }
        if (input_.is_action_just_released(action) && !input_.is_action_pressed(action)) {
            auto it = std::find(ui.move_input_list.begin(), ui.move_input_list.end(), side);
            if (it != ui.move_input_list.end()) ui.move_input_list.erase(it);
        }
    }

    Input& input_;
    InventoryScreens screens_;
    bool right_was_down_ = false;
};

}  // namespace stratum
