// The cost of arrows in flight. Target: 200 arrows flying for one frame
// (moving, sensing blocks and bodies, turning, gravity) under 0.3 ms, with a
// few players and beings about to be struck.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "entities/Arrow.h"
#include "entities/Player.h"
#include "game/Game.h"
#include "platform/core/MainLoop.h"
#include "platform/util/Uuid.h"
#include "world/StaticLoad.h"

namespace stratum {
namespace {

// Times one main-loop frame of a scene that holds a volley of arrows. Volley builds the scene
// before timing starts: first the tables, because the stone id is looked up in them, then the
// game, its chunks, a floor, the players and the arrows. Each timed iteration calls frame(), which
// puts the arrows back and steps the loop once by FRAME, so the small cost of the reset is part of
// the result.
constexpr double FRAME = 1.0 / 60.0;

class BenchGame : public Game {
public:
    using Game::Game;

protected:
    void ready() override {}
};

void load_tables_once() {
    static bool loaded = false;
    if (loaded) return;
    StaticLoad& sl = static_load();
    sl.console = [](const std::string&) {};
    // The path comes from this source file's own location, so the source tree must still be in
    // place when the benchmark runs.
    sl.load_data_tables((std::filesystem::path(__FILE__).parent_path() / "../Assets/Data").lexically_normal().string());
    // Set only after the load returns, so a load that throws is tried again by the next call.
    loaded = true;
}

struct Volley {
    // The scene hangs from this loop's root, so the bare pointers below are good only while the
    // loop lives.
    MainLoop loop;
    Game* game = nullptr;
    std::vector<Arrow*> arrows;
    // Runs parallel to arrows: starts[i] belongs to arrows[i], and frame() relies on both having
    // the same length.
    std::vector<Vector2> starts;

    explicit Volley(int count) {
        load_tables_once();
        static_load().run().is_muti_mode = false;
        game = loop.root().add_child(std::make_unique<BenchGame>(Game::Role::single, GameServices{}));
        for (std::int64_t x = -2; x <= 2; ++x)
            for (std::int64_t y = -2; y <= 2; ++y) game->chunks().add({x, y}).record.is_loaded = true;
        const int stone = static_cast<int>(static_load().game_data().get_block_id_by_name("STONE"));
        for (std::int64_t x = -40; x < 40; ++x) game->blocks().set({x, 10}, BlockLayer::solid, stone, false);
        // Four players standing far below the volley.
        for (int i = 0; i < 4; ++i) {
            auto made = std::make_unique<Player>();
            made->player_peer_id = i + 1;
            made->player_name = "p" + std::to_string(i);
            made->uuid = player_uuid(made->player_name);
            made->position = {-300.0 + 200.0 * i, 500.0};
            made->set_name(std::to_string(i + 1));
            Player* p = game->players->add_child(std::move(made));
            p->unfreeze();
        }
        for (int i = 0; i < count; ++i) {
            auto made = std::make_unique<Arrow>();
            const std::string u = random_uuid_v4();
            // Spreads the arrows over 40 heights, 3 apart: arrow 0 starts at (-1000, -400), arrow
            // 41 at (-590, -403) and arrow 199 at (990, -517).
            const Vector2 at{-1000.0 + 10.0 * i, -400.0 - 3.0 * (i % 40)};
            made->init(Value::array({u, u, vec2(at.x, at.y), vec2(1500, -300), vec2(1500, -300), "player", "p0",
                                     "p0", true}));
            Arrow* a = game->arrows->add_child(std::move(made));
            game->entities().add(*a);
            arrows.push_back(a);
            starts.push_back(at);
        }
    }

    // The volley is put back at its start, so every frame measured is one in flight.
    void frame() {
        // At this velocity a 1/60 s step covers about 25 units across and 5 up. Without the reset
        // the arrows would travel on from frame to frame, and later iterations would measure
        // another scene.
        for (std::size_t i = 0; i < arrows.size(); ++i) {
            arrows[i]->position = starts[i];
            arrows[i]->velocity = {1500, -300};
        }
        loop.run_frame(FRAME);
    }
};

void BM_TwoHundredArrowsInFlightOneFrame(benchmark::State& state) {
    Volley v(200);
    for (auto _ : state) v.frame();
    benchmark::DoNotOptimize(v.arrows[0]->position);
    state.counters["arrows"] = static_cast<double>(v.arrows.size());
}
BENCHMARK(BM_TwoHundredArrowsInFlightOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace stratum
