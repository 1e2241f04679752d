// The frame sequence, freezing, and the close and back requests.
#include <algorithm>
#include <cmath>

#include "game/Game.h"
#include "platform/core/MainLoop.h"
#include "platform/io/ConfigFile.h"
#include "world/StaticLoad.h"

namespace stratum {

void Game::process(double dt) {
    update_camera();
    if (is_game_frozen) return;
    process_entity_save();
    update_local_player_nearby_chunk(dt);
    // The dedicated server has no interface: its frame ends here.
    if (is_dedicated_server()) return;
    update_ui_freeze_timer(dt);
    update_die_no_press_timer(dt);
    update_hotbar_attack_indicator();
    interface_->update_inventroy_player_model(*this);
    interface_->update_game_details(*this);
    interface_->update_local_player_data(*this);
    update_mini_map();
    interface_->update_item_bar_text(*this);
    interface_->update_block_selection(*this);
    update_destroy_ui();
    interface_->process_mouse_action(*this);
    interface_->process_touch_input(*this);
    process_drop_action();
    if (static_load().run().is_on_mobile_platform) interface_->rectify_emulate_mouse_from_touch(*this);
}

void Game::freeze_game() {
    is_game_frozen = true;
    if (!is_dedicated_server()) music_->stop();
}

void Game::unfreeze_game() {
    is_game_frozen = false;
    if (!is_dedicated_server()) music_->refresh_bgm();
}

void Game::update_ui_freeze_timer(double dt) {
    if (ui_freeze_timer > 0) {
        ui_freeze_timer -= dt;
    } else if (ui_freeze_timer < 0) {
        ui_freeze_timer = 0;
    }
}

void Game::update_die_no_press_timer(double dt) {
    if (die_no_press_timer <= 0) return;
    die_no_press_timer -= dt;
    if (die_no_press_timer <= 0) {
        interface_->set_death_buttons_enabled(*this, true);
        die_no_press_timer = 0;
    }
}

void Game::update_hotbar_attack_indicator() {
    PlayerEntity* p = get_local_player();
    if (!p) return;
    const double t = p->attack_timer;
    if (t <= 0) {
        interface_->show_attack_indicator(*this, false, 1.0);
        return;
    }
    // A gold sword is ready after half a second, any other after one.
    const bool gold = p->in_hand_item_name.find("GOLD") != std::string::npos;
    interface_->show_attack_indicator(*this, true, gold ? std::max((0.5 - t) * 2.0, 0.0) : 1.0 - t);
}

void Game::update_local_player_nearby_chunk(double dt) {
    if (update_chunk_timer > 0) {
        update_chunk_timer -= dt;
        return;
    }
    update_chunk_timer = StaticLoad::UPDATE_CHUNK_TIME;
    start_task(update_new_chunk(false));
}

// The hotbar and HUD routines keep their place in the frame; their rules come
// with the interface.
void Game::update_mini_map() {}
void Game::process_drop_action() {}

void Game::save_mini_map_zoom() {
    // Nothing is written where the options file cannot be read (a dedicated
    // server without one): writing would make a file of defaults.
    ConfigFile probe;
    if (probe.load(static_load().options_store().options_file_path()) != ConfigFile::LoadResult::ok) return;
    const auto zoom = static_cast<std::int64_t>(std::llround(mini_map_zoom));
    static_load().options_store().save_options(Value::object({{"mini_map_zoom", std::to_string(zoom)}}));
}

void Game::close_request() {
    if (!is_client()) {
        save_world();
        save_player();
        save_mini_map_zoom();
        // Said only when there was a world to save: a start that was refused
        // (unreadable level.dat) wrote nothing.
        if (!static_load().run().is_muti_mode && !is_dedicated_server() && is_world_loaded)
            static_load().print_console("窗口意外关闭，游戏已自动保存");
    }
    if (MainLoop* loop = get_loop()) loop->request_quit();
}

void Game::back_request(bool is_click) {
    StaticLoad& sl = static_load();
    if (is_click) sound_->play_click();
    GameInterface& ui = *interface_;
    PlayerEntity* p = get_local_player();
    auto stop_player = [&] {
        if (p) p->stop_move();
    };
    auto pointer_off = [&] {
        if (sl.run().is_on_mobile_platform) ui.set_touch_as_pointer(*this, false);
    };
    if (p && p->is_dead) return;
    if (is_chat) {
        ui.close_chat_ui(*this);
    } else if (is_map) {
        ui.restore_mini_map(*this);
        if (sl.run().is_on_mobile_platform) ui.set_screen_visible(*this, "mobile", true);
        ui.set_screen_visible(*this, "item_bar", true);
        move_input_list.clear();
        stop_player();
        is_map = false;
        is_input_frozen = false;
    } else if (is_crafting) {
        ui.set_screen_visible(*this, "crafting", false);
        is_input_frozen = false;
        is_crafting = false;
        mouse_in_inventory_grid.clear();
        stop_player();
    } else if (is_inventory) {
        for (const char* screen : {"inventory", "language", "options", "achievement"})
            ui.set_screen_visible(*this, screen, false);
        is_input_frozen = false;
        is_inventory = false;
        mouse_in_inventory_grid.clear();
        stop_player();
    } else if (is_sign_edit) {
        ui.set_screen_visible(*this, "sign_edit", false);
        is_sign_edit = false;
        is_input_frozen = false;
    } else {
        for (const char* screen : {"achievement", "language", "options"}) {
            if (ui.is_screen_visible(*this, screen)) {
                ui.set_screen_visible(*this, screen, false);
                ui.set_screen_visible(*this, "pause", true);
                return;
            }
        }
        const bool shown = !ui.is_screen_visible(*this, "pause");
        ui.set_screen_visible(*this, "pause", shown);
        is_pause = shown;
        is_input_frozen = shown;
        if (shown) {
            move_input_list.clear();
            stop_player();
        }
    }
    pointer_off();
}

}  // namespace stratum
