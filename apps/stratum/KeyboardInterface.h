#pragma once
// KeyboardInterface: the movement keys of the keyboard, until the in-game
// interface takes them over. It reads the named actions of the platform's
// Input ("move_left", "move_right", "jump", "down", "shift") and leaves the
// intentions on the local player as the interface will: a second press of
// a direction within the double-click time runs, the key pressed last sets
// the facing, a double press of "jump" toggles flight where the game mode
// allows it. Until the interface's own mouse actions, the left button swings
// a held sword or punches the being under the pointer, the right button
// draws a held bow and fires on release, and 1 to 9 choose the hotbar slot.
// Everything else stays headless.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "entities/Player.h"
#include "game/Game.h"
#include "game/GameInterface.h"
#include "menus/MenuGameInterface.h"
#include "platform/core/MainLoop.h"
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
        for (int i = 1; i <= 9; ++i) input.bind_text("slot_" + std::to_string(i), std::to_string(i));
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
        for (int i = 1; i <= 9; ++i)
            if (input_.is_action_just_pressed("slot_" + std::to_string(i))) p->selected_item_grid = i - 1;
        mouse_actions(game, *p);
    }

    // A stand-in for the mouse until the in-game interface: the cell under
    // the pointer is aimed at; the left button held breaks it, a right press
    // places the held block there (or eats a held food while held); the keys
    // 1 to 9 choose the hotbar slot.
    void process_mouse_action(Game& game) override {
        auto* p = dynamic_cast<Player*>(game.get_local_player());
        if (!p || p->is_dead || p->is_frozen || !game.world || game.interface_state().is_input_frozen) return;
        for (int i = 0; i < 9; ++i)
            if (input_.is_key_pressed('1' + i)) p->selected_item_grid = i;
        const Vector2 at = Input::screen_to_world(game.world->get_global_transform(), input_.pointer_position());
        const GridPos cell{pixel_to_cell(at.x), pixel_to_cell(at.y)};
        p->selected_block_pos = cell;
        const bool left = input_.is_mouse_button_pressed(1), right = input_.is_mouse_button_pressed(3);
        const double dt = game.get_loop() ? game.get_loop()->frame_delta() : 0.0;
        if (left && p->sword_breaking_timer <= 0.0) {
            if (p->gamemode == "creative") {
                p->destroy_block(cell);
            } else {
                p->destroy_timer += dt;
            }
        } else {
            p->destroy_timer = 0.0;
        }
        const Value& foods = static_load().game_data().food_dict;
        const bool food = foods.is_object() && foods.contains(p->in_hand_item_name);
        if (right && !right_was_pressed_ && p->sword_breaking_timer <= 0.0) {
            if (food && p->gamemode != "creative" && p->hunger < Player::MAX_HUNGER) {
                p->is_eating = true;
            } else if (!food) {
                p->place_block(cell);
            }
        }
        if (!right && p->is_eating) p->is_eating = false, p->eat_timer = 0.0, p->last_eat_stage = -1;
        right_was_pressed_ = right;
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

    void mouse_actions(Game& game, Player& p) {
        const bool left = input_.is_mouse_button_pressed(1), right = input_.is_mouse_button_pressed(3);
        if (left && !left_held_ && p.sword_breaking_timer <= 0.0) {
            if (Player::is_sword(p.in_hand_item_name)) {
                if (p.attack_timer <= 0.0) p.is_punching = true;
            } else if (p.punch_timer <= 0.0) {
                punch_under_pointer(game, p);
            }
        }
        const bool bow = p.in_hand_item_name.find("BOW") != std::string::npos;
        if (right && !right_held_ && bow && (p.gamemode == "creative" || p.has_item("ARROW"))) p.is_pulling = true;
        if (!right && right_held_ && p.is_pulling) {
            p.is_pulling = false;
            if (p.shoot_timer > 0.0) {
                p.shoot_arrow();
                p.shoot_timer = 0.0;
                p.last_shoot_stage = -1;
            }
        }
        left_held_ = left;
        right_held_ = right;
    }

    void punch_under_pointer(Game& game, Player& p) {
        const Vector2 at = get_mouse_world_position(game);
        const GridPos cell{static_cast<std::int64_t>(std::floor(at.x / 50.0)),
                           static_cast<std::int64_t>(std::floor(at.y / 50.0))};
        for (const auto& [peer, handle] : game.entities().player_peer_dict()) {
            auto* other = dynamic_cast<Player*>(handle.get());
            if (!other || other == &p) continue;
            if (other->feet_cell() == cell || other->head_cell() == cell) {
                p.start_punch("player", peer);
                return;
            }
        }
        for (Node2D* container : {game.mobs, game.undead_mobs}) {
            if (!container) continue;
            for (Node* n : container->get_children()) {
                auto* e = dynamic_cast<Entity*>(n);
                if (!e) continue;
                const GridPos feet{static_cast<std::int64_t>(std::floor(e->position.x / 50.0)),
                                   static_cast<std::int64_t>(std::floor((e->position.y - 1.0) / 50.0))};
                if (feet == cell || (container == game.undead_mobs && GridPos{feet.x, feet.y - 1} == cell)) {
                    p.start_punch("entity", e->uuid);
                    return;
                }
            }
        }
    }

    bool left_held_ = false, right_held_ = false;

    bool right_was_pressed_ = false;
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
