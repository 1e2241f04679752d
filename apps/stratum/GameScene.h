#pragma once
// GameScene: the Game as the window's scene. It hands the window's close,
// back and resize to the Game through the loop's scene switch; the Game's
// own construction is untouched (its constructors are taken over as they are).
#include "game/Game.h"
#include "platform/core/SceneEvents.h"

namespace stratum {

class GameScene final : public Game, public SceneEvents {
public:
    using Game::Game;

    void close_request() override { Game::close_request(); }
    void back_request() override { Game::back_request(); }
    void viewport_resized(int width, int height) override {
        viewport_width = width;
        viewport_height = height;
        update_path_2d();
    }
};

}  // namespace stratum
