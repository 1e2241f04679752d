#pragma once
// The set-up the scene benchmarks share: the packaged data tables (read once
// a program, from the source tree), and a game scene on a main loop of its
// own that skips its start, so a benchmark lays out exactly the chunks and
// the players it measures.
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>

#include "entities/EntityKindFactory.h"
#include "entities/Player.h"
#include "game/DeveloperStart.h"
#include "platform/io/Files.h"
#include "game/Game.h"
#include "platform/core/MainLoop.h"
#include "platform/util/Uuid.h"
#include "world/StaticLoad.h"

namespace stratum::bench {

// The scene without its start: no files, no role, no worker tasks.
class BenchGame : public Game {
public:
    using Game::Game;

protected:
    void ready() override {}
};

inline void load_tables_once() {
    static bool loaded = false;
    if (loaded) return;
    StaticLoad& sl = static_load();
    sl.console = [](const std::string&) {};
    sl.load_data_tables((std::filesystem::path(__FILE__).parent_path() / "../Assets/Data").lexically_normal().string());
    loaded = true;
}

// One single-player scene (in multiplayer as the host when `multiplayer`),
// made with these services.
struct BenchWorld {
    MainLoop loop;
    Game* game = nullptr;

    explicit BenchWorld(GameServices services = {}, bool multiplayer = false) {
        load_tables_once();
        RunState& run = static_load().run();
        run.is_muti_mode = multiplayer;
        run.is_dedicated_server = false;
        game = loop.root().add_child(std::make_unique<BenchGame>(Game::Role::single, std::move(services)));
    }
    ~BenchWorld() { static_load().run().is_muti_mode = false; }
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;

    // The chunks from..to (both corners included) loaded and empty; with
    // `with_bytes` they also get the block bytes the light reads.
    void load_chunks(GridPos from, GridPos to, bool with_bytes = false) {
        for (std::int64_t x = from.x; x <= to.x; ++x)
            for (std::int64_t y = from.y; y <= to.y; ++y) {
                game->chunks().add({x, y}).record.is_loaded = true;
                if (with_bytes) game->chunks().make_bytes({x, y}).fill(0);
            }
    }

    // A player of this peer, named and identified as a real one, free to move.
    Player* add_player(std::int64_t peer_id, const std::string& name, Vector2 position = {}) {
        auto made = std::make_unique<Player>();
        made->player_peer_id = peer_id;
        made->player_name = name;
        made->uuid = player_uuid(name);
        made->position = position;
        Player* p = game->players->add_child(std::move(made));
        p->unfreeze();
        return p;
    }
};


// Services whose scene makes real beings (players, items, arrows).
inline GameServices with_beings() {
    GameServices services;
    services.entity_factory = std::make_unique<EntityKindFactory>();
    return services;
}

// A real single-player world on a fresh data folder (removed at the end):
// render distance 4, made from a fixed seed, entered and stepped until its
// 9 x 9 chunks are in.
struct SavedBenchWorld {
    static constexpr double kFrame = 1.0 / 60.0;
    std::filesystem::path dir;
    std::unique_ptr<MainLoop> loop = std::make_unique<MainLoop>();
    Game* game = nullptr;

    SavedBenchWorld(const std::string& name, const std::string& type, GameServices services = {}) {
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() / ("stratum-bench-" + name + "-" + std::to_string(rd()));
        std::filesystem::create_directories(dir);
        set_data_dir_override(dir.string());
        StaticLoad& sl = static_load();
        sl.console = [](const std::string&) {};
        sl.load_data_tables(asset_path("Data"));
        sl.options_store().generate_options(Value::object());
        sl.options_store().save_options(Value::object({{"render_chunk", "4"}}));
        DeveloperStart::create_world_if_missing(name, std::string("4172630958"), type);
        sl.run().select_world = name;
        sl.run().is_in_game = true;
        sl.run().is_muti_mode = false;
        game = loop->root().add_child(std::make_unique<Game>(std::move(services)));
        for (int i = 0; i < 100 * Game::CHUNK_STEP_FRAMES && (game->is_game_frozen || game->loaded_chunk_num < 81); ++i)
            loop->run_frame(kFrame);
    }
    ~SavedBenchWorld() {
        loop.reset();
        static_load().run().game = nullptr;
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    SavedBenchWorld(const SavedBenchWorld&) = delete;
    SavedBenchWorld& operator=(const SavedBenchWorld&) = delete;
};

}  // namespace stratum::bench
