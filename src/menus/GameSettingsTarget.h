#pragma once
// GameSettingsTarget: what a settings save changes in a running game, one
// call per step, in the order the save makes them. GameSettings is the real
// one over a Game; the tests record the calls.
#include <string>

namespace stratum {

class GameSettingsTarget {
public:
    virtual ~GameSettingsTarget() = default;

    virtual void set_render_chunk(int chunks) = 0;
    virtual void set_camera_zoom(double zoom) = 0;
    virtual void set_sound_volume_db(double db) = 0;
    virtual void set_block_selection_box(const std::string& mode) = 0;
    virtual void set_mini_map_on(bool on) = 0;
    virtual void set_auto_jump(bool on) = 0;
    // Recomputes the light of every loaded chunk when the switch changes.
    virtual void set_smooth_lighting(bool on) = 0;
    // Off also removes the particles on screen.
    virtual void set_particle_effect(bool on) = 0;
    // Percent; the mini-map camera takes percent / 100.
    virtual void set_mini_map_zoom(int percent) = 0;
    virtual void show_mini_map(bool visible) = 0;
    virtual void hide_settings() = 0;
    // The local player publishes its changed state.
    virtual void update_state_dict() = 0;
    // Chunks of the new render distance start loading at once.
    virtual void update_new_chunk() = 0;
    // The mini-map camera's zoom now, percent (the mouse wheel changes it in play).
    virtual double mini_map_zoom_percent() const = 0;
};

}  // namespace stratum
