// How long the texture step of the build takes: painting every picture, and
// encoding and writing them into a fresh tree. The figures are read by people.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "AssetNames.h"
#include "TextureGenerator.h"

namespace {

stratum::AssetNames names() {
    stratum::AssetNames n;
    n.load(STRATUM_TEXGEN_DATA_DIR);
    return n;
}

void BM_paint_every_picture(benchmark::State& state) {
    const stratum::TextureGenerator gen(names());
    for (auto _ : state) {
        auto files = gen.build();
        benchmark::DoNotOptimize(files.data());
        state.counters["pictures"] = static_cast<double>(files.size());
    }
}
BENCHMARK(BM_paint_every_picture)->Unit(benchmark::kMillisecond);

void BM_write_fresh_tree(benchmark::State& state) {
    const auto files = stratum::TextureGenerator(names()).build();
    const auto root = std::filesystem::temp_directory_path() / "stratum-bench-texgen";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(root);
        state.ResumeTiming();
        benchmark::DoNotOptimize(stratum::TextureGenerator::write(files, root.string()).written);
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_write_fresh_tree)->Unit(benchmark::kMillisecond);

}  // namespace
