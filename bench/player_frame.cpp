// The cost of players each frame. Targets: one player's frame step under
// 5 µs; drawing the player model at its in-game size under 0.2 ms; 50
// players stepping headless in one frame under 0.3 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "BenchWorld.h"
#include "entities/PlayerModel.h"

namespace stratum {
namespace {

using bench::BenchWorld;

constexpr double FRAME = 1.0 / 60.0;

// A single-player scene with a long stone floor and players walking on it,
// turning every second so that they never leave it.
struct Walkers {
    BenchWorld world;
    std::vector<Player*> players;
    int frame = 0;

    explicit Walkers(int count) {
        world.load_chunks({-2, -2}, {2, 2});
        const int stone = static_cast<int>(static_load().game_data().get_block_id_by_name("STONE"));
        for (std::int64_t x = -40; x < 40; ++x) world.game->blocks().set({x, 0}, BlockLayer::solid, stone, false);
        for (int i = 0; i < count; ++i) {
            Player* p = world.add_player(1, "w" + std::to_string(i), {-500.0 + 20.0 * i, 0.0});
            p->move_state = i % 3 == 0 ? "run" : "walk";
            players.push_back(p);
        }
    }

    void step() {
        if (++frame % 60 == 0)
            for (Player* p : players) p->face_state = -p->face_state;
        for (Player* p : players) p->process(FRAME);
    }
};

void BM_OnePlayerFrameStep(benchmark::State& state) {
    Walkers w(1);
    for (auto _ : state) w.step();
    benchmark::DoNotOptimize(w.players[0]->position);
}
BENCHMARK(BM_OnePlayerFrameStep)->Unit(benchmark::kMicrosecond);

void BM_FiftyPlayersStepHeadless(benchmark::State& state) {
    Walkers w(50);
    for (auto _ : state) w.step();
    benchmark::DoNotOptimize(w.players[0]->position);
}
BENCHMARK(BM_FiftyPlayersStepHeadless)->Unit(benchmark::kMicrosecond);

// The model walking with a pickaxe in its hand, drawn at the size the world
// shows it, while it turns.
void BM_DrawPlayerModelInGameSize(benchmark::State& state) {
    Walkers w(1);
    Player* p = w.players[0];
    p->in_hand_item_name = "IRON_PICKAXE";
    for (int i = 0; i < 30; ++i) w.step();
    double t = 0;
    for (auto _ : state) {
        t += FRAME;
        p->walk_blend = 1.0;
        p->turn_state = std::sin(t);
        p->update_player_face_rotation();
        const Image& picture = p->render_model();
        benchmark::DoNotOptimize(picture.pixels.data());
    }
    state.counters["pixels"] = PlayerModel::PICTURE_WIDTH * PlayerModel::PICTURE_HEIGHT;
}
BENCHMARK(BM_DrawPlayerModelInGameSize)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace stratum
