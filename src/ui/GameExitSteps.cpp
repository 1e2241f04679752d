/*
 * Binds the exit sequence to a live Game: most calls go on to its sound, interface, network, music
 * and notice services, while the mode flags are read and written in the run state reached through
 * static_load(). The saves hand their result back to GameExit, which decides whether to go on. The
 * Game is held by reference and must outlive this object.
 */
#include "ui/GameExitSteps.h"

#include "game/Game.h"
#include "game/MenuService.h"
#include "game/MultiplayerService.h"
#include "game/MusicService.h"
#include "game/PlayerEntity.h"
#include "game/SoundService.h"
#include "platform/core/Wait.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

// Takes the Game and not the steps object, which InGameButtons creates as a local and which is
// gone by the time this resumes.
Task menu_next_frame(Game& game) {
    co_await next_frame();
    game.menus().go_to_main_menu(game);
}

}  // namespace

void GameExitSteps::click_sound() { game_.sound_audio_manager().play_click(); }

void GameExitSteps::touch_as_pointer(bool on) { game_.interface().set_touch_as_pointer(game_, on); }

bool GameExitSteps::save_world() {
    // A client, or a game with no loaded world, writes nothing here, and true lets the exit
    // continue.
    if (game_.is_client() || !game_.is_world_loaded) return true;
    // The pointer's stack and the crafting grids are the player's: back into its slots first.
    game_.fold_back_held_items();
    return game_.save_world();
}

bool GameExitSteps::is_local_player_dead() const {
    const PlayerEntity* p = game_.get_local_player();
    return p && p->is_dead;
}

void GameExitSteps::respawn_without_animation() {
    if (PlayerEntity* p = game_.get_local_player()) p->respawn_without_animation();
}

bool GameExitSteps::save_player() {
    // Relies on save_world() having run first, since held items are folded back there and not
    // here.
    if (game_.is_client() || !game_.is_world_loaded) return true;
    return game_.save_player();
}

bool GameExitSteps::is_multiplayer() const { return static_load().run().is_muti_mode; }

void GameExitSteps::clear_connections() { game_.network().clear_connections(game_); }

void GameExitSteps::stop_lan_announcer() { game_.network().stop_announcing(); }

void GameExitSteps::multiplayer_off() { static_load().run().is_muti_mode = false; }

void GameExitSteps::save_mini_map_zoom() { game_.save_mini_map_zoom(); }

void GameExitSteps::end_in_game() { static_load().run().is_in_game = false; }

void GameExitSteps::refresh_bgm() { game_.music().refresh_bgm(); }

void GameExitSteps::change_to_menu() { game_.start_task(menu_next_frame(game_)); }

void GameExitSteps::report_save_failure() {
    // Leaving now would lose everything since the last save: the player
    // stays, may free some space and try again.
    game_.notices().notification(&game_, "WARNING", "WORLD_SAVE_FAILED", true);
}

}  // namespace stratum
