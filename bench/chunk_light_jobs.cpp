// Costs of the light and of nature growth in a loaded square of 9 x 9 chunks of
// generated terrain, as a player with the widest render distance keeps it:
// - one light job's pass (full pass and image step of one chunk; goal under 25 µs),
//   plain and smooth;
// - a refresh of all light run to the end (every chunk relit, one job a frame,
//   with the relights it causes; goal under 2 ms of work in all);
// - one nature-growth tick over every chunk's lists (no draw succeeding, so the
//   world stays as it is).
#include <benchmark/benchmark.h>

#include <memory>

#include "game/ChunkLight.h"
#include "game/Game.h"
#include "platform/core/MainLoop.h"
#include "platform/io/Files.h"
#include "platform/util/ScriptedRandomSource.h"
#include "world/StaticLoad.h"

namespace {

using namespace stratum;

constexpr int kRadius = 4;  // 9 x 9 chunks
constexpr double kFrame = 1.0 / 60.0;

class QuietGame : public Game {
public:
    using Game::Game;

protected:
    void ready() override {}
};

// A game holding the square around the surface, every chunk lit once.
struct World {
    MainLoop loop;
    Game* game = nullptr;

    World() {
        StaticLoad& sl = static_load();
        sl.console = [](const std::string&) {};
        sl.load_data_tables(asset_path("Data"));
        sl.run().is_in_game = true;
        game = loop.root().add_child(std::make_unique<QuietGame>());
        sl.run().update_game_node(game);
        const std::int64_t dirt = sl.get_block_id_by_name("DIRT");
        const std::int64_t grass = sl.get_block_id_by_name("GRASS_BLOCK");
        for (int cx = -kRadius; cx <= kRadius; ++cx) {
            for (int cy = -kRadius + 1; cy <= kRadius + 1; ++cy) {
                const ChunkBlocks blocks = sl.world_store().generate_chunk({cx, cy}, std::int64_t{4172630958}, "default");
                game->set_chunk({cx, cy}, blocks);
                // The nature candidates the neighbour rules would list.
                Chunk& record = game->chunks().record(GridPos{cx, cy})[0];
                for (int y = 1; y < 16; ++y) {
                    for (int x = 0; x < 16; ++x) {
                        const std::int64_t id = blocks.blocks[y][x];
                        const bool open_above = blocks.blocks[y - 1][x] == 0;
                        if (id == dirt && open_above) Chunk::add_cell(record.dirt_list, {x, y});
                        if (id == grass) Chunk::add_cell(record.grass_block_list, {x, y});
                        if (blocks.no_reach_blocks[y][x] == sl.get_block_id_by_name("LEAVES"))
                            Chunk::add_cell(record.leaves_list, {x, y});
                    }
                }
            }
        }
        LoadedChunk::SkyRow full;
        full.fill(255);
        for (int cx = -kRadius; cx <= kRadius; ++cx) game->chunks().set_sky_row({cx, -kRadius + 1}, full);
        game->init_light();
        game->light_thread.start(loop.scheduler(), game->process_light(), game->get_id());
        settle();
    }
    ~World() {
        static_load().run().game = nullptr;
        static_load().run().is_in_game = false;
    }

    bool busy() const {
        if (!game->light().jobs().empty() || !game->light().repeated_jobs().empty()) return true;
        for (const auto& [pos, chunk] : game->chunks()) {
            if (const ChunkLight* light = chunk.light.node.get(); light && light->running_task_count() > 0) return true;
        }
        return false;
    }
    // Runs frames until no light job waits and no pass is under way.
    int settle() {
        int frames = 0;
        while (busy() && frames < 100000) {
            loop.run_frame(kFrame);
            ++frames;
        }
        return frames;
    }
};

World& world() {
    static World w;
    return w;
}

void BM_LightJobPass(benchmark::State& state) {
    World& w = world();
    w.game->light().set_smooth(state.range(0) != 0);
    ChunkLight* light = w.game->get_chunk_light(GridPos{0, 0});
    for (auto _ : state) {
        light->update_light_data();
        light->update_texture(LightJob::relight);
        benchmark::DoNotOptimize(light->light_data);
    }
    w.game->light().set_smooth(false);
    w.settle();
}
BENCHMARK(BM_LightJobPass)->Arg(0)->Arg(1)->ArgName("smooth")->Unit(benchmark::kMicrosecond);

void BM_RefreshAllLightToTheEnd(benchmark::State& state) {
    World& w = world();
    w.game->light().set_smooth(state.range(0) != 0);
    int frames = 0;
    for (auto _ : state) {
        w.game->refresh_all_light();
        frames = w.settle();
    }
    state.counters["frames"] = frames;
    state.counters["chunks"] = static_cast<double>(w.game->chunks().size());
    w.game->light().set_smooth(false);
}
BENCHMARK(BM_RefreshAllLightToTheEnd)->Arg(0)->Arg(1)->ArgName("smooth")->Unit(benchmark::kMillisecond);

void BM_NatureGrowthTick(benchmark::State& state) {
    World& w = world();
    ScriptedRandomSource no_luck({0.0});
    std::size_t candidates = 0;
    for (const auto& [pos, chunk] : w.game->chunks()) {
        const Chunk& c = chunk.record;
        candidates += c.dirt_list.size() + c.grass_block_list.size() + c.leaves_list.size();
    }
    for (auto _ : state) w.loop.start_task(w.game->update_nature_growth());
    state.counters["candidates"] = static_cast<double>(candidates);
    state.counters["draws_per_tick"] =
        benchmark::Counter(static_cast<double>(no_luck.real_draws()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NatureGrowthTick)->Unit(benchmark::kMicrosecond);

}  // namespace
