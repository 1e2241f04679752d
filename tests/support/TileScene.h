#pragma once
// A game scene for tests that lay the world out by hand, tile by tile: the
// packaged data tables, the run flags of a single player in a game, a main
// loop stepped by hand, and a Game that enters the loop without its start
// (no files, no role, no worker tasks). A fixture derives from it, opens the
// scene in its SetUp and closes it in its TearDown. Header only: it is for
// the test programs of the game layer and above.
#include <cstdint>
#include <memory>

#include "game/Game.h"
#include "platform/core/MainLoop.h"
#include "platform/io/Files.h"
#include "world/StaticLoad.h"

namespace stratum::test {

// The scene without its start: each test builds what it needs.
class QuietGame : public Game {
public:
    using Game::Game;

protected:
    void ready() override {}
};

class TileScene {
protected:
    std::unique_ptr<MainLoop> loop;
    Game* game = nullptr;

    // A single-player scene made with these services, in a new loop.
    Game* open_scene(GameServices services = {}) {
        StaticLoad& sl = static_load();
        sl.load_data_tables(asset_path("Data"));
        RunState& run = sl.run();
        run.is_in_game = true;
        run.is_muti_mode = false;
        run.is_dedicated_server = false;
        loop = std::make_unique<MainLoop>();
        game = loop->root().add_child(std::make_unique<QuietGame>(Game::Role::single, std::move(services)));
        return game;
    }

    // The chunk records of the square -r..r around the origin, as loaded.
    void load_square(std::int64_t r) {
        for (std::int64_t x = -r; x <= r; ++x)
            for (std::int64_t y = -r; y <= r; ++y) game->chunks().add({x, y}).record.is_loaded = true;
    }

    // The scene freed, and the run flags as they were before any game.
    void close_scene() {
        loop.reset();
        game = nullptr;
        RunState& run = static_load().run();
        run.game = nullptr;
        run.is_in_game = false;
        run.is_muti_mode = false;
        run.is_dedicated_server = false;
    }
};

}  // namespace stratum::test
