/*
 * Passes each setting on to the object that holds it: the game, its light, its sound manager, its
 * interface or the local player. The player is looked up at every call instead of being stored,
 * and player settings are skipped while there is none.
 */
#include "menus/GameSettings.h"

#include "entities/Player.h"
#include "game/Game.h"
#include "platform/core/Node2D.h"

namespace stratum {

namespace {

// Gives null both when there is no local player and when it is a PlayerEntity of another kind than
// Player, so one test at the caller covers both.
Player* local_player(Game& game) { return dynamic_cast<Player*>(game.get_local_player()); }

}  // namespace

void GameSettings::set_render_chunk(int chunks) {
    if (PlayerEntity* p = game_.get_local_player()) p->render_chunk = chunks;
}

void GameSettings::set_camera_zoom(double zoom) {
    if (Player* p = local_player(game_)) p->camera_zoom = {zoom, zoom};
}

// Players take their gain when they start, so a sound already playing keeps its old volume.
void GameSettings::set_sound_volume_db(double db) { game_.sound_audio_manager().volume_db = db; }

void GameSettings::set_block_selection_box(const std::string& mode) { game_.block_selection_box = mode; }

void GameSettings::set_mini_map_on(bool on) { game_.mini_map_on = on ? "on" : "off"; }

void GameSettings::set_auto_jump(bool on) {
    if (Player* p = local_player(game_)) p->is_auto_jump = on;
}

void GameSettings::set_smooth_lighting(bool on) {
    // An unchanged switch stops here, which spares a save that did not touch it the relight of the
    // whole world. Otherwise the mode must be set before refresh_all_light(), so that the new
    // light is computed with it.
    if (on == game_.light().is_smooth()) return;
    game_.light().set_smooth(on);
    game_.smooth_lighting_on = on ? "on" : "off";
    game_.refresh_all_light();
}

void GameSettings::set_particle_effect(bool on) {
    game_.is_particle_effect_on = on;
    if (on) return;
    game_.clear_particles();
}

void GameSettings::set_mini_map_zoom(int percent) {
    // The game keeps the percent and the interface gets the factor: 150 becomes 1.5.
    game_.mini_map_zoom = percent;
    // The interface's mini-map camera scales its player icons with it.
    game_.interface().set_mini_map_zoom(game_, percent / 100.0);
}

void GameSettings::show_mini_map(bool visible) { game_.interface().set_mini_map_visible(game_, visible); }

void GameSettings::hide_settings() {
    game_.interface().set_screen_visible(game_, "options", false);
    if (screen_) screen_->visible = false;
}

void GameSettings::update_state_dict() {
    if (PlayerEntity* p = game_.get_local_player()) p->update_state_dict();
}

void GameSettings::update_new_chunk() { game_.start_task(game_.update_new_chunk(true)); }

double GameSettings::mini_map_zoom_percent() const { return game_.mini_map_zoom; }

}  // namespace stratum
