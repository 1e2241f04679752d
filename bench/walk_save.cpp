// A player walking across chunks for 30 s of real time (paced at 60 frames
// a second) in a single-player world on the real disk, with render
// distance 4: every chunk that expires behind it is encoded on the loop and
// written by the world's writer thread, and every chunk generated ahead of it
// is stored. Reports the longest frame, the longest frame that saved a chunk
// and how many frames went over 20 ms. Target: no frame over 20 ms from
// saving. Figures are read, never asserted.
//
// STRATUM_WALK_SECONDS sets another length of the walk.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "entities/EntityKindFactory.h"
#include "game/DeveloperStart.h"
#include "game/Game.h"
#include "platform/core/MainLoop.h"
#include "platform/io/FileWriter.h"
#include "platform/io/Files.h"
#include "world/StaticLoad.h"

namespace stratum {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// Three blocks a second: a new column of chunks comes into range about every
// 5 s, which the loading pass (a chunk every half second) keeps up with.
constexpr double kWalkSpeed = 150.0;

double walk_seconds() {
    const char* text = std::getenv("STRATUM_WALK_SECONDS");
    const double s = text ? std::atof(text) : 30.0;
    return s > 0 ? s : 30.0;
}

struct WalkWorld : bench::SavedBenchWorld {
    // The temporary folder of this machine is on its disk, not in memory.
    WalkWorld() : SavedBenchWorld("walk", "default", bench::with_beings()) {
        // The loading screen lets the game go once the player stands; here
        // the walk starts at once.
        if (game->is_game_frozen) game->unfreeze_game();
        if (PlayerEntity* p = game->get_local_player(); p && p->is_frozen) p->unfreeze();
    }

    // The top of the ground under column x, in pixels (the first solid cell
    // from high above), or `fallback` where the column is not loaded.
    double ground_y(double x, double fallback) const {
        const std::int64_t cx = pixel_to_cell(x);
        for (std::int64_t cy = -120; cy < 120; ++cy)
            if (game->get_block_id({cx, cy}, BlockLayer::solid) != 0) return static_cast<double>(cy) * BLOCK_SIZE_PX;
        return fallback;
    }
};

void BM_WalkAcrossChunksSavingToDisk(benchmark::State& state) {
    WalkWorld w;
    PlayerEntity* me = w.game->get_local_player();
    if (!me) {
        state.SkipWithError("the local player did not enter the world");
        return;
    }
    const double seconds = walk_seconds();
    state.counters["chunks_loaded_at_start"] = static_cast<double>(w.game->loaded_chunk_num);
    state.counters["render_distance"] = static_cast<double>(me->render_chunk);
    state.counters["frozen_at_start"] = (w.game->is_game_frozen ? 1 : 0) + (me->is_frozen ? 2 : 0);
    const std::size_t files_at_start = w.game->database_chunks.size();
    const auto frames = static_cast<int>(seconds / kFrame);
    FileWriter& writer = static_load().world_store().writer();
    using clock = std::chrono::steady_clock;
    double longest = 0, longest_saving = 0, total = 0;
    int over_20 = 0, saving_frames = 0, freed = 0;
    std::vector<double> times;
    const double start_x = me->position.x;
    for (auto _ : state) {
        const double x0 = me->position.x;
        double y = me->position.y;
        auto next = clock::now();
        for (int f = 0; f < frames; ++f) {
            const double x = x0 + kWalkSpeed * kFrame * f;
            y = w.ground_y(x, y + 46.0) - 46.0;
            me->position = {x, y};
            const std::int64_t loaded_before = w.game->loaded_chunk_num;
            const auto start = clock::now();
            w.loop->run_frame(kFrame);
            const double ms = std::chrono::duration<double, std::milli>(clock::now() - start).count();
            const bool saved = w.game->loaded_chunk_num < loaded_before;
            freed += static_cast<int>(std::max<std::int64_t>(loaded_before - w.game->loaded_chunk_num, 0));
            times.push_back(ms);
            total += ms;
            longest = std::max(longest, ms);
            if (saved) {
                ++saving_frames;
                longest_saving = std::max(longest_saving, ms);
            }
            over_20 += ms > 20.0;
            next += std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(kFrame));
            std::this_thread::sleep_until(next);
        }
        writer.wait_all();
    }
    std::sort(times.begin(), times.end());
    state.counters["frames"] = static_cast<double>(times.size());
    state.counters["chunks_saved_and_freed"] = freed;
    state.counters["frames_that_saved"] = saving_frames;
    state.counters["longest_frame_ms"] = longest;
    state.counters["longest_saving_frame_ms"] = longest_saving;
    state.counters["p99_frame_ms"] = times.empty() ? 0 : times[times.size() * 99 / 100];
    state.counters["mean_frame_ms"] = times.empty() ? 0 : total / static_cast<double>(times.size());
    state.counters["frames_over_20ms"] = over_20;
    state.counters["chunks_loaded_at_end"] = static_cast<double>(w.game->loaded_chunk_num);
    state.counters["chunk_files_made"] = static_cast<double>(w.game->database_chunks.size() - files_at_start);
    state.counters["chunks_walked"] = (me->position.x - start_x) / 800.0;
}
BENCHMARK(BM_WalkAcrossChunksSavingToDisk)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace stratum
