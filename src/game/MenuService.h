#pragma once
// What the scene needs of the menus: the two loading screens that stand over
// a starting game, and the way back out of a game. The menu layer derives
// from this; the class itself is the headless version: the loading screens
// are tasks that watch the progress counters and finish the start exactly as
// the real screens do, and leaving a game that could not start ends the run
// with the reason on the console.
#include <string>

#include "platform/core/Task.h"

namespace stratum {

class Game;

class MenuService {
public:
    virtual ~MenuService() = default;

    // Single player and dedicated server: shown once the scene is frozen.
    virtual void show_world_loading(Game& game);
    // Client: freezes the scene, makes the local player and starts the client role.
    virtual void show_client_loading(Game& game);
    // A start that could not enter its world: tell the player why and leave.
    virtual void leave_game_after_failed_start(Game& game, const std::string& reason);
    // The player leaves a running game (save and quit, the death screen's
    // quit): the single player or host saves, the game is no longer running,
    // and the menus take over. Headless, with no menu to go to, the run ends.
    // A save that fails keeps the game running with a notice.
    virtual void leave_game(Game& game);
    // The game is over (saved, or a client's that saves nothing): the main
    // menu takes its place. Headless, with no menu to go to, the run ends.
    virtual void go_to_main_menu(Game& game);

    // The terrain part of a loading bar, 0..100 (whole part of loaded x 100 / total).
    static int loading_percent(const Game& game);

protected:
    // The saving and the flags of leave_game, without the change of screen;
    // false (with a notice, the game still running) when a file could not be
    // written.
    static bool save_and_close_game(Game& game);
    Task world_loading(Game& game);
    Task client_loading(Game& game);
};

}  // namespace stratum
