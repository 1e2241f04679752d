// Cost of the terrain: one generated chunk of each world type (through
// StaticLoad, as the chunk loader calls it), and one noise sample of the
// five octaves the generator layers.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "platform/io/Files.h"
#include "platform/util/Noise.h"
#include "world/StaticLoad.h"

namespace {

using stratum::StaticLoad;

StaticLoad& tables() {
    static StaticLoad* sl = [] {
        auto* s = new StaticLoad();
        s->console = [](const std::string&) {};
        s->load_data_tables(stratum::asset_path("Data"));
        return s;
    }();
    return *sl;
}

// Chunk row as the argument: -1 holds the surface and the trees, 1 the dirt
// and the first stone, 4 deep stone with every ore.
void BM_GenerateDefaultChunk(benchmark::State& state) {
    const StaticLoad& sl = tables();
    const std::int64_t cy = state.range(0);
    std::int64_t cx = -500;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sl.world_store().generate_chunk({cx, cy}, std::string_view("4172630958"), "default"));
        ++cx;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GenerateDefaultChunk)->Arg(-3)->Arg(-1)->Arg(0)->Arg(1)->Arg(4);

void BM_GenerateFlatChunk(benchmark::State& state) {
    const StaticLoad& sl = tables();
    std::int64_t cx = -500;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sl.world_store().generate_chunk({cx, cx & 3}, std::string_view("4172630958"), "flat"));
        ++cx;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GenerateFlatChunk);

// The terrain and cave field: five octaves at frequency 0.005.
void BM_TerrainNoiseSample(benchmark::State& state) {
    const stratum::Noise noise(4172630958, 0.005);
    std::int64_t x = -100000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(noise.sample(static_cast<double>(x), static_cast<double>(x % 97)));
        ++x;
    }
}
BENCHMARK(BM_TerrainNoiseSample);

}  // namespace
