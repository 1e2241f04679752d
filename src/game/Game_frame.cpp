// The frame sequence, freezing, and the close and back requests.
#include <algorithm>
#include <cmath>

#include "game/ChunkPictures.h"
#include "game/Game.h"
#include "platform/core/MainLoop.h"
#include "platform/i18n/Translation.h"
#include "platform/io/ConfigFile.h"
#include "world/StaticLoad.h"

namespace stratum {

void Game::process(double dt) {
    update_camera();
    collect_write_failures();
    // A backend that cannot compose the pictures draws the world directly.
    if (uses_pictures_ && chunk_pictures && chunk_pictures->unable()) set_chunk_pictures_allowed(false);
    if (is_game_frozen) return;
    process_entity_save();
    update_local_player_nearby_chunk(dt);
    update_autosave(dt);
    // The dedicated server has no interface: its frame ends here.
    if (is_dedicated_server()) return;
    update_ui_freeze_timer(dt);
    update_die_no_press_timer(dt);
    update_hotbar_attack_indicator();
    interface().update_inventroy_player_model(*this);
    interface().update_game_details(*this);
    interface().update_local_player_data(*this);
    update_mini_map();
    interface().update_item_bar_text(*this);
    interface().update_block_selection(*this);
    update_destroy_ui();
    interface().process_mouse_action(*this);
    interface().process_touch_input(*this);
    process_drop_action();
    if (static_load().run().is_on_mobile_platform) interface().rectify_emulate_mouse_from_touch(*this);
}

void Game::freeze_game() {
    is_game_frozen = true;
    if (!is_dedicated_server()) music().stop();
}

void Game::unfreeze_game() {
    is_game_frozen = false;
    if (!is_dedicated_server()) music().refresh_bgm();
}

void Game::update_ui_freeze_timer(double dt) {
    double& timer = interface_state_.ui_freeze_timer;
    if (timer > 0) {
        timer -= dt;
    } else if (timer < 0) {
        timer = 0;
    }
}

void Game::update_die_no_press_timer(double dt) {
    double& timer = interface_state_.die_no_press_timer;
    if (timer <= 0) return;
    timer -= dt;
    if (timer <= 0) {
        interface().set_death_buttons_enabled(*this, true);
        timer = 0;
    }
}

void Game::update_hotbar_attack_indicator() {
    PlayerEntity* p = get_local_player();
    if (!p) return;
    const double t = p->attack_timer;
    if (t <= 0) {
        interface().show_attack_indicator(*this, false, 1.0);
        return;
    }
    // A gold sword is ready after half a second, any other after one.
    const bool gold = p->in_hand_item_name.find("GOLD") != std::string::npos;
    interface().show_attack_indicator(*this, true, gold ? std::max((0.5 - t) * 2.0, 0.0) : 1.0 - t);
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
void Game::update_mini_map() { interface().update_mini_map(*this); }
void Game::process_drop_action() { interface().process_drop_action(*this); }

void Game::save_mini_map_zoom() {
    // Nothing is written where the options file cannot be read (a dedicated
    // server without one): writing would make a file of defaults.
    ConfigFile probe;
    if (probe.load(static_load().options_store().options_file_path()) != ConfigFile::LoadResult::ok) return;
    const auto zoom = static_cast<std::int64_t>(std::llround(mini_map_zoom));
    static_load().options_store().save_options(Value::object({{"mini_map_zoom", std::to_string(zoom)}}));
}

void Game::update_autosave(double dt) {
    if (is_client() || !is_world_loaded) return;
    autosave_timer += std::isfinite(dt) && dt > 0 ? dt : 0.0;
    if (autosave_timer < AUTOSAVE_INTERVAL) return;
    autosave_timer = 0.0;
    // A crash or a power cut then loses minutes of play, not the evening.
    if (!save_all() && !is_dedicated_server()) notices().notification(this, "WARNING", "WORLD_SAVE_FAILED", true);
}

bool Game::save_all() {
    if (is_client() || !is_world_loaded) return true;  // nothing of ours to write
    fold_back_held_items();
    // Both run even when the first fails: each file that can be written is.
    const bool world_ok = save_world();
    const bool players_ok = save_player();
    last_save_failed = !(world_ok && players_ok);
    if (last_save_failed) static_load().print_console("ERROR: the world could not be saved; its last saved files stay whole");
    return !last_save_failed;
}

void Game::close_request() {
    if (!is_client()) {
        const bool saved = save_all();
        save_mini_map_zoom();
        if (!saved && !is_dedicated_server()) {
            // The player may free some space and close again; leaving now
            // would lose everything since the last save.
            notices().notification(this, "WARNING", "WORLD_SAVE_FAILED", true);
            return;
        }
        // Said only when there was a world to save: a start that was refused
        // (unreadable level.dat) wrote nothing.
        if (saved && !static_load().run().is_muti_mode && !is_dedicated_server() && is_world_loaded)
            static_load().print_console(tr("WINDOW_CLOSED_SAVED"));
    }
    if (MainLoop* loop = get_loop()) loop->request_quit();
}

Game::BackAction Game::back_action() const {
    const PlayerEntity* p = get_local_player();
    if (p && p->is_dead) return BackAction::none;
    const InterfaceState& state = interface_state_;
    if (state.is_chat) return BackAction::close_chat;
    if (state.is_map) return BackAction::close_map;
    if (state.is_crafting) return BackAction::close_crafting;
    if (state.is_inventory) return BackAction::close_inventory;
    if (state.is_sign_edit) return BackAction::close_sign_edit;
    const GameInterface& ui = *services_.interface;
    for (const char* screen : {"achievement", "language", "options", "resource_pack"})
        if (ui.is_screen_visible(*this, screen)) return BackAction::back_to_pause;
    return BackAction::toggle_pause;
}

void Game::back_request(bool is_click) {
    const bool on_phone = static_load().run().is_on_mobile_platform;
    if (is_click) sound_audio_manager().play_click();
    GameInterface& ui = interface();
    InterfaceState& state = interface_state_;
    PlayerEntity* p = get_local_player();
    auto stop_player = [&] {
        if (p) p->stop_move();
    };
    switch (back_action()) {
        case BackAction::none:
            return;
        case BackAction::close_chat:
            ui.close_chat_ui(*this);
            break;
        case BackAction::close_map:
            ui.restore_mini_map(*this);
            if (on_phone) ui.set_screen_visible(*this, "mobile", true);
            ui.set_screen_visible(*this, "item_bar", true);
            state.move_input_list.clear();
            stop_player();
            state.is_map = false;
            state.is_input_frozen = false;
            break;
        case BackAction::close_crafting:
            ui.set_screen_visible(*this, "crafting", false);
            state.is_input_frozen = false;
            state.is_crafting = false;
            state.mouse_in_inventory_grid.clear();
            stop_player();
            break;
        case BackAction::close_inventory:
            for (const char* screen : {"inventory", "language", "options", "resource_pack", "achievement"})
                ui.set_screen_visible(*this, screen, false);
            state.is_input_frozen = false;
            state.is_inventory = false;
            state.mouse_in_inventory_grid.clear();
            stop_player();
            break;
        case BackAction::close_sign_edit:
            ui.set_screen_visible(*this, "sign_edit", false);
            state.is_sign_edit = false;
            state.is_input_frozen = false;
            break;
        case BackAction::back_to_pause:
            // A screen opened from the pause menu goes back to it.
            for (const char* screen : {"achievement", "language", "options", "resource_pack"}) {
                if (!ui.is_screen_visible(*this, screen)) continue;
                ui.set_screen_visible(*this, screen, false);
                break;
            }
            ui.set_screen_visible(*this, "pause", true);
            return;
        case BackAction::toggle_pause: {
            const bool shown = !ui.is_screen_visible(*this, "pause");
            ui.set_screen_visible(*this, "pause", shown);
            state.is_pause = shown;
            state.is_input_frozen = shown;
            if (shown) {
                state.move_input_list.clear();
                stop_player();
            }
            break;
        }
    }
    if (on_phone) ui.set_touch_as_pointer(*this, false);
}

}  // namespace stratum
