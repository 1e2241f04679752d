// The game scene headless: one frame with 81 chunks loaded, loading a chunk
// from its file and freeing it, and the memory one loaded chunk holds.
// Figures are read, never asserted. Targets on the reference machine: a frame
// under 0.8 ms (a twentieth of a 60 Hz frame), a loaded chunk under 8 KiB.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <filesystem>
#include <memory>
#include <random>

#include "BenchWorld.h"
#include "game/DeveloperStart.h"
#include "game/Game.h"
#include "platform/core/MainLoop.h"
#include "platform/io/Files.h"
#include "world/StaticLoad.h"

namespace {
// Heap bytes in use, to weigh what a chunk keeps.
long long live_bytes() { return static_cast<long long>(mallinfo2().uordblks); }
}  // namespace

namespace stratum {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A single-player world with render distance 4 on a fresh data folder, its
// 9 x 9 chunks all in and the scene running.
struct World : bench::SavedBenchWorld {
    // With real beings: without its player the scene loads no chunk at all.
    World() : SavedBenchWorld("bench", "default", bench::with_beings()) {}
};

void BM_HeadlessFrame81Chunks(benchmark::State& state) {
    World w;
    for (auto _ : state) w.loop->run_frame(kFrame);
    state.counters["chunks"] = static_cast<double>(w.game->chunks().size());
}
BENCHMARK(BM_HeadlessFrame81Chunks)->Unit(benchmark::kMicrosecond);

// A chunk read from its file onto the layers, then freed again.
void BM_LoadChunkFromFile(benchmark::State& state) {
    World w;
    const GridPos pos{0, 0};
    for (auto _ : state) {
        std::optional<KstValue> kst = w.game->get_kst_value(pos);
        w.game->set_chunk(pos, kst->layers);
        state.PauseTiming();
        w.game->free_chunk(pos);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadChunkFromFile)->Unit(benchmark::kMicrosecond);

void BM_FreeChunk(benchmark::State& state) {
    World w;
    const GridPos pos{0, 0};
    const ChunkBlocks blocks = static_load().world_store().generate_chunk({0, 0}, "4172630958", "default");
    for (auto _ : state) {
        state.PauseTiming();
        w.game->set_chunk(pos, blocks);
        state.ResumeTiming();
        w.game->free_chunk(pos);
        w.game->chunks().erase(GridPos{0, 0});
    }
}
BENCHMARK(BM_FreeChunk)->Unit(benchmark::kMicrosecond);

// What 64 chunks far from the player keep on the heap, per chunk, once they
// are in and lit: record, timer, layers, mini-map copies, block bytes,
// sky-light row, the light object and its light tables.
void BM_MemoryPerLoadedChunk(benchmark::State& state) {
    World w;
    const ChunkBlocks blocks = static_load().world_store().generate_chunk({40, 1}, "4172630958", "default");
    double per_chunk = 0;
    double lit = 0;
    for (auto _ : state) {
        const long long before = live_bytes();
        for (int i = 0; i < 64; ++i) {
            const GridPos pos{100 + i, 1};
            w.game->chunks().add(pos).expiry = StaticLoad::CHUNK_FREE_TIME;
            w.game->set_chunk(pos, blocks);
            w.game->prepare_chunk_light(pos);
        }
        // The light jobs run one a frame; well within the chunks' 5 s expiry.
        auto count_lit = [&] {
            int n = 0;
            for (int i = 0; i < 64; ++i) n += w.game->light().levels(GridPos{100 + i, 1}) != nullptr;
            return n;
        };
        for (int f = 0; f < 200 && count_lit() < 64; ++f) w.loop->run_frame(kFrame);
        lit = count_lit();
        per_chunk = static_cast<double>(live_bytes() - before) / 64.0;
        state.PauseTiming();
        for (int i = 0; i < 64; ++i) {
            const GridPos pos{100 + i, 1};
            w.game->free_chunk(pos);
            w.game->light().jobs().erase(pos);
        }
        state.ResumeTiming();
    }
    state.counters["bytes_per_chunk"] = per_chunk;
    state.counters["lit_chunks"] = lit;
}
BENCHMARK(BM_MemoryPerLoadedChunk)->Unit(benchmark::kMicrosecond)->Iterations(3);

}  // namespace
}  // namespace stratum
