#pragma once
// GameSettings: the settings save's steps applied to a running Game and its
// local player.
#include "menus/GameSettingsTarget.h"
#include "platform/core/NodeHandle.h"

namespace stratum {

class Game;
class Node2D;

class GameSettings : public GameSettingsTarget {
public:
    // `screen` is the settings screen the save hides (may be null).
    GameSettings(Game& game, Node2D* screen) : game_(game), screen_(screen) {}

    void set_render_chunk(int chunks) override;
    void set_camera_zoom(double zoom) override;
    void set_sound_volume_db(double db) override;
    void set_block_selection_box(const std::string& mode) override;
    void set_mini_map_on(bool on) override;
    void set_auto_jump(bool on) override;
    void set_smooth_lighting(bool on) override;
    void set_particle_effect(bool on) override;
    void set_mini_map_zoom(int percent) override;
    void show_mini_map(bool visible) override;
    void hide_settings() override;
    void update_state_dict() override;
    void update_new_chunk() override;
    double mini_map_zoom_percent() const override;

private:
    Game& game_;
    Node2D* screen_;
};

}  // namespace stratum
