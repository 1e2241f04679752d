/*
 * Drives the two ways out of a game through the Steps interface and keeps no state, so the
 * behaviour lies in which steps are called and in what order.
 */
#include "ui/GameExit.h"

namespace stratum {

bool GameExit::save_and_quit(Steps& steps, bool restart_music, bool is_phone) {
    steps.click_sound();
    if (is_phone) steps.touch_as_pointer(true);
    if (!steps.save_world()) {
        steps.report_save_failure();
        return false;
    }
    if (steps.is_local_player_dead()) steps.respawn_without_animation();
    if (!steps.save_player()) {
        steps.report_save_failure();
        return false;
    }
    // Both saves have succeeded by now, and no later step can turn the exit back. The mode has to
    // be read before multiplayer_off() clears it.
    if (steps.is_multiplayer()) {
        steps.clear_connections();
        steps.stop_lan_announcer();
        steps.multiplayer_off();
    }
    steps.save_mini_map_zoom();
    steps.end_in_game();
    if (restart_music) steps.refresh_bgm();
    steps.change_to_menu();
    return true;
}

void GameExit::leave_server(Steps& steps, bool restart_music, bool is_phone) {
    if (is_phone) steps.touch_as_pointer(true);
    steps.click_sound();
    steps.clear_connections();
    steps.multiplayer_off();
    steps.end_in_game();
    if (restart_music) steps.refresh_bgm();
    steps.change_to_menu();
}

}  // namespace stratum
