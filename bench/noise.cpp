// Costs of the terrain's random sources: one noise sample of the generator's
// five octaves, one plain octave, one seeded first draw, and the noise work
// of a whole generated chunk.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/util/Noise.h"
#include "platform/util/Random.h"
#include "platform/util/RandomSource.h"

namespace {

using stratum::Noise;
using stratum::Random;

void BM_NoiseFiveOctaves(benchmark::State& state) {
    const Noise noise(123456789, 0.005);
    std::int64_t x = -100000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(noise.sample(static_cast<double>(x), static_cast<double>(x & 255)));
        ++x;
    }
}
BENCHMARK(BM_NoiseFiveOctaves);

void BM_NoiseOneOctave(benchmark::State& state) {
    const Noise noise(123456789, 0.005);
    double x = -1000.25;
    for (auto _ : state) {
        benchmark::DoNotOptimize(noise.perlin(x, 17.5));
        x += 0.37;
    }
}
BENCHMARK(BM_NoiseOneOctave);

void BM_SeededFirstDraw(benchmark::State& state) {
    std::int64_t seed = 34527;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Random(seed).randf());
        ++seed;
    }
}
BENCHMARK(BM_SeededFirstDraw);

void BM_GameplayDraw(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(stratum::randf());
}
BENCHMARK(BM_GameplayDraw);

// 256 cells, each with the terrain sample of its column and of itself, a cave
// test, gravel and sand samples and one seeded ore draw: the random work of
// one generated chunk.
void BM_ChunkOfNoise(benchmark::State& state) {
    const std::int64_t seed = 123456789;
    std::int64_t cx = 0;
    for (auto _ : state) {
        const Noise terrain(seed, 0.005), gravel(seed, 0.5), sand(seed, 0.001);
        double acc = 0.0;
        for (int i = 0; i < 16; ++i) {
            for (int j = 0; j < 16; ++j) {
                const double x = static_cast<double>(16 * cx + j), y = static_cast<double>(16 + i);
                acc += terrain.sample(x, 0.0) + terrain.sample(x, y) + gravel.sample(x, y) + sand.sample(x, y);
                acc += Random(seed + 31 * i + j).randf();
            }
        }
        benchmark::DoNotOptimize(acc);
        ++cx;
    }
}
BENCHMARK(BM_ChunkOfNoise);

}  // namespace
