// Dropped items each frame. Figures are read, never asserted. Targets on the
// reference machine: 1000 stacks in one chunk stepping and merging for one
// frame under 0.5 ms; the headless frame with 81 chunks, one player and 100
// stacks under 0.8 ms (a twentieth of a 60 Hz frame).
#include <benchmark/benchmark.h>

#include "BenchWorld.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "entities/EntityKindFactory.h"
#include "entities/Item.h"
#include "game/DeveloperStart.h"
#include "game/Game.h"
#include "platform/core/MainLoop.h"
#include "platform/io/Files.h"
#include "platform/util/Uuid.h"
#include "world/StaticLoad.h"

namespace stratum {
namespace {

constexpr double kFrame = 1.0 / 60.0;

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
    sl.load_data_tables((std::filesystem::path(__FILE__).parent_path() / "../Assets/Data").lexically_normal().string());
    loaded = true;
}

// One loaded chunk with eight stone floors, on every other row, and a
// thousand stacks of twenty kinds lying on them, so that neighbours of a kind
// merge.
struct Heap {
    MainLoop loop;
    Game* game = nullptr;
    std::mt19937 random{7};

    Heap() {
        load_tables_once();
        static_load().run().is_muti_mode = false;
        static_load().run().is_in_game = true;
        GameServices services;
        services.entity_factory = std::make_unique<EntityKindFactory>();
        game = loop.root().add_child(std::make_unique<BenchGame>(Game::Role::single, std::move(services)));
        for (std::int64_t x = -1; x <= 1; ++x)
            for (std::int64_t y = -1; y <= 1; ++y) game->chunks().add({x, y}).record.is_loaded = true;
        const std::int64_t stone = static_load().get_block_id_by_name("STONE");
        for (std::int64_t y = 1; y < 16; y += 2)
            for (std::int64_t x = 0; x < 16; ++x) game->set_block({x, y}, stone, BlockLayer::solid, true);
    }

    void scatter(int count) {
        static const char* names[] = {"DIRT",  "STONE",     "COBBLESTONE", "LOG_OAK", "PLANKS_OAK", "SAND",  "GRAVEL",
                                      "STICK", "COAL",      "IRON_INGOT",  "DIAMOND", "APPLE",      "BREAD", "SEEDS_WHEAT",
                                      "WHEAT", "LEATHER",   "FEATHER",     "ARROW",   "TORCH",      "IRON_PICKAXE"};
        std::uniform_real_distribution<double> x(5.0, 795.0);
        std::uniform_int_distribution<int> floor(0, 7);
        for (int i = 0; i < count; ++i)
            game->create_entity(Value::array({"item", names[i % 20], vec2(x(random), 50.0 + 100.0 * floor(random)),
                                              1 + i % 5, 0, 2, random_uuid_v4()}));
    }

    void clear() {
        for (Node* n : game->items->get_children())
            if (auto* e = dynamic_cast<Entity*>(n)) e->destroy_entity(Value::array());
        loop.run_frame(kFrame);
    }

    // Out of line, so that a profile of the benchmark shows the timed part.
    [[gnu::noinline]] void frame() {
        loop.run_frame(kFrame);
        game->merge_items();
    }
};

// The first frame of a thousand fresh stacks: every sensor meets its
// neighbours anew and the merges of that frame run.
void BM_ThousandFreshItemsOneFrame(benchmark::State& state) {
    Heap h;
    for (auto _ : state) {
        state.PauseTiming();
        h.clear();
        h.scatter(1000);
        state.ResumeTiming();
        h.frame();
    }
    std::size_t live = 0;
    for (Node* n : h.game->items->get_children())
        if (auto* e = dynamic_cast<Entity*>(n); e && !e->get_is_freed()) ++live;
    state.counters["items_left"] = static_cast<double>(live);
}
BENCHMARK(BM_ThousandFreshItemsOneFrame)->Unit(benchmark::kMicrosecond);

// The same frame, its steps and its merging pass timed apart (the least and
// the middle of the runs), to tell where the time of the frame above goes.
void BM_ThousandFreshItemsStepAndMergeApart(benchmark::State& state) {
    Heap h;
    std::vector<double> runs, merges;
    for (auto _ : state) {
        state.PauseTiming();
        h.clear();
        h.scatter(1000);
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        h.loop.run_frame(kFrame);
        auto t1 = std::chrono::steady_clock::now();
        h.game->merge_items();
        auto t2 = std::chrono::steady_clock::now();
        runs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        merges.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
    if (runs.empty()) return;
    std::sort(runs.begin(), runs.end());
    std::sort(merges.begin(), merges.end());
    state.counters["step_least_us"] = runs.front();
    state.counters["step_middle_us"] = runs[runs.size() / 2];
    state.counters["merge_least_us"] = merges.front();
    state.counters["merge_middle_us"] = merges[merges.size() / 2];
}
BENCHMARK(BM_ThousandFreshItemsStepAndMergeApart)->Unit(benchmark::kMicrosecond);

// A thousand stacks at rest, every one stepping each frame.
void BM_ThousandRestingItemsOneFrame(benchmark::State& state) {
    Heap h;
    h.scatter(1000);
    for (int i = 0; i < 120; ++i) h.frame();
    for (auto _ : state) h.frame();
    state.counters["items"] = static_cast<double>(h.game->items->get_children().size());
}
BENCHMARK(BM_ThousandRestingItemsOneFrame)->Unit(benchmark::kMicrosecond);

// A single-player world with render distance 4, its 81 chunks in, its player
// standing and 100 stacks around it.
struct World : bench::SavedBenchWorld {
    World() : SavedBenchWorld("bench", "flat", bench::with_beings()) {
        const PlayerEntity* p = game->get_local_player();
        const Vector2 at = p ? p->position : Vector2{0, 0};
        // Thrown out of reach of the player, so they stay.
        for (int i = 0; i < 100; ++i)
            game->create_entity(Value::array({"item", i % 2 ? "DIRT" : "STICK",
                                              vec2(at.x + 300.0 + 12.0 * i, at.y - 200.0), 1, 0, 2, random_uuid_v4()}));
        for (int i = 0; i < 180; ++i) loop->run_frame(kFrame);
    }
};

void BM_HeadlessFrame81ChunksPlayerAnd100Items(benchmark::State& state) {
    World w;
    for (auto _ : state) w.loop->run_frame(kFrame);
    state.counters["chunks"] = static_cast<double>(w.game->chunks().size());
    // Loaded, not only placeholders: the figure means nothing with fewer.
    state.counters["loaded"] = static_cast<double>(w.game->loaded_chunk_num);
    state.counters["items"] = static_cast<double>(w.game->items->get_children().size());
    state.counters["players"] = static_cast<double>(w.game->get_all_players().size());
}
BENCHMARK(BM_HeadlessFrame81ChunksPlayerAnd100Items)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace stratum
