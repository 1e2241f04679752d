#pragma once
// InGameButtons: what the buttons of the pause and death screens do to the
// game. Every one plays the click first (save and quit and leaving play it
// as their first step).
//
// Pause: 1 back to the game, 2 settings and 3 language over the pause
// screen, 4 the achievements list in its place, 5 open the world to others
// (back to the game first), 6 save and quit, 7 leave the server; PACK_BUTTON
// shows the resource-pack screen over the pause screen.
// Death: 1 respawn, 2 save and quit (the track plays on), 3 leave the server.
namespace stratum {

class Game;

class InGameButtons {
public:
    static constexpr int PACK_BUTTON = 8;

    static void press_pause(Game& game, int button);
    static void press_death(Game& game, int button);
};

}  // namespace stratum
