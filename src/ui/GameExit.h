#pragma once
// GameExit: the ordered steps of leaving a game from the pause or the death
// screen. Save and quit writes the world, then the player (a dead player is
// respawned first, so it is stored alive), closes a host's connections,
// keeps the mini-map zoom, ends the game's loops and goes to the menu; a
// save that fails stops there and the game goes on. Leaving a server saves
// nothing at all.
namespace stratum {

class GameExit {
public:
    // What the steps do; the game implements it, tests record the calls.
    class Steps {
    public:
        virtual ~Steps() = default;
        virtual void click_sound() = 0;
        virtual void touch_as_pointer(bool on) = 0;
        virtual bool save_world() = 0;
        virtual bool is_local_player_dead() const = 0;
        virtual void respawn_without_animation() = 0;
        virtual bool save_player() = 0;
        virtual bool is_multiplayer() const = 0;
        virtual void clear_connections() = 0;
        virtual void stop_lan_announcer() = 0;
        virtual void multiplayer_off() = 0;
        virtual void save_mini_map_zoom() = 0;
        virtual void end_in_game() = 0;
        virtual void refresh_bgm() = 0;
        virtual void change_to_menu() = 0;
        // Tells the player the world could not be written.
        virtual void report_save_failure() = 0;
    };

    // `restart_music`: from the pause screen; the death screen keeps the track.
    // False when a save failed (the game keeps running).
    static bool save_and_quit(Steps& steps, bool restart_music, bool is_phone);
    static void leave_server(Steps& steps, bool restart_music, bool is_phone);
};

}  // namespace stratum
