#pragma once
// GameExitSteps: the steps of GameExit carried out on a running game: its
// savers, its local player, its network, the options file, the music and
// the menus. The change to the menu waits for the next frame, so the button
// whose press asked for it is not freed while its press is still running.
#include "ui/GameExit.h"

namespace stratum {

class Game;

class GameExitSteps : public GameExit::Steps {
public:
    explicit GameExitSteps(Game& game) : game_(game) {}

    void click_sound() override;
    void touch_as_pointer(bool on) override;
    bool save_world() override;
    bool is_local_player_dead() const override;
    void respawn_without_animation() override;
    bool save_player() override;
    bool is_multiplayer() const override;
    void clear_connections() override;
    void stop_lan_announcer() override;
    void multiplayer_off() override;
    void save_mini_map_zoom() override;
    void end_in_game() override;
    void refresh_bgm() override;
    void change_to_menu() override;
    void report_save_failure() override;

private:
    Game& game_;
};

}  // namespace stratum
