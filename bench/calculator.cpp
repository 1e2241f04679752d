// Costs of the numeric module: one full chunk light computation as a chunk's
// light pass makes it (sky pass, emitters, border seeds, the normal spread
// twice and the smooth 128 x 128 image; the goal is under 20 µs), each light
// function alone, and an inventory pick-up.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/GameCalculator.h"

namespace {

using stratum::GameCalculator;
using Levels = GameCalculator::LightArray;
using Blocks = GameCalculator::BlockArray;

// Times the light functions of GameCalculator and its get_item on fixed inputs. hillside() and
// neighbour_levels() supply a chunk and the light around it; BM_FullChunkLight chains the passes,
// each taking the levels the one before left, while the other benchmarks call a single function.
// Cells are numbered row by row as y * 16 + x, with row 0 at the top. Inputs are prepared before
// the timed loops, so setup does not count.
constexpr std::uint8_t STONE = 1, DIRT = 2, GLASS = 20, LEAVES = 21, TORCH = 22;
const std::vector<std::int64_t> TRANSPARENT = {0, GLASS, LEAVES, TORCH};

// A hillside: open sky, leaves and a glass pane over dirt and stone, with a
// cave that opens to the left and a torch inside it.
Blocks hillside() {
    // Each string must have 16 characters, since the loop below reads x from 0 to 15. A character
    // without a case of its own becomes 0, the empty cell.
    static const char* const rows[16] = {
        "................", "................", "..........lll...", ".........lllll..",
        "...........#....", "......gg...#....", "#####dddddddddd.", "###############d",
        "...############d", "......##########", "...T.....#######", "##.......#######",
        "####....########", "################", "################", "################",
    };
    Blocks b{};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const char c = rows[y][x];
            b[y * 16 + x] = c == '#' ? STONE : c == 'd' ? DIRT : c == 'g' ? GLASS : c == 'l' ? LEAVES
                          : c == 'T' ? TORCH : 0;
        }
    }
    return b;
}

GameCalculator::BorderLevels neighbour_levels() {
    GameCalculator::BorderLevels border{};
    for (int i = 0; i < 16; ++i) {
        border[i] = 255;                                   // sky above
        border[16 + i] = 0;                                // deep rock below
        // The left side falls from full light to a slope: i = 5 gives 255, i = 6 gives 64 and i =
        // 15 gives 10, so the cast never sees a negative number.
        border[32 + i] = static_cast<std::uint8_t>(i < 6 ? 255 : 100 - 6 * i);
        border[48 + i] = static_cast<std::uint8_t>(i < 7 ? 255 : 0);
    }
    return border;
}

void BM_FullChunkLight(benchmark::State& state) {
    const Blocks blocks = hillside();
    const GameCalculator::BorderLevels border = neighbour_levels();
    GameCalculator::SkyRow entering;
    entering.fill(255);
    for (auto _ : state) {
        Levels levels = GameCalculator::spread_sky_light(Levels{}, blocks, entering, TRANSPARENT);
        // Torches go in after the sky pass and before the seeds. A seed is at most 255 - 16 = 239,
        // so it cannot lower a torch.
        for (int c = 0; c < 256; ++c) {
            if (blocks[c] == TORCH) levels[c] = 255;
        }
        // Border seeds as the chunk's light pass adds them.
        const auto seed = [&](int cell, int level) {
            // Entering an empty cell costs 16 and entering a filled one 48, with a floor of 0. On
            // the left side, row 5 is empty and gets 255 - 16 = 239, while row 6 is stone and gets
            // 64 - 48 = 16.
            const int lost = std::max(0, level - (blocks[cell] == 0 ? 16 : 48));
            // Only a brighter seed replaces a level. Corner cells are seeded from two sides and
            // keep the larger value, whichever comes first.
            if (lost > levels[cell]) levels[cell] = static_cast<std::uint8_t>(lost);
        };
        // The border holds four runs of 16: above, below, left and right. They map to row 0, row
        // 15 (cells from 240), column 0 and column 15.
        for (int i = 0; i < 16; ++i) {
            seed(i, border[i]);
            seed(240 + i, border[16 + i]);
            seed(i * 16, border[32 + i]);
            seed(i * 16 + 15, border[48 + i]);
        }
        levels = GameCalculator::spread_normal_light(levels, blocks, TRANSPARENT);
        levels = GameCalculator::spread_normal_light(levels, blocks, TRANSPARENT);
        benchmark::DoNotOptimize(GameCalculator::apply_bilinear_interpolation(levels, border, 128, 128));
        // Takes the blocks and the entering sky row, not the levels computed above, so it adds its
        // own cost without depending on the earlier steps.
        benchmark::DoNotOptimize(GameCalculator::get_final_sky_light_data(blocks, entering, TRANSPARENT));
    }
}
BENCHMARK(BM_FullChunkLight);

void BM_SpreadSkyLight(benchmark::State& state) {
    const Blocks blocks = hillside();
    GameCalculator::SkyRow entering;
    entering.fill(255);
    for (auto _ : state) {
        benchmark::DoNotOptimize(GameCalculator::spread_sky_light(Levels{}, blocks, entering, TRANSPARENT));
    }
}
BENCHMARK(BM_SpreadSkyLight);

void BM_SpreadNormalLightTorches(benchmark::State& state) {
    const Blocks blocks = hillside();
    Levels seeds{};
    // The seeds are cells 163, 34 and 238 of the hillside: the torch in the cave, open air near
    // the top, and solid stone near the bottom.
    seeds[10 * 16 + 3] = seeds[2 * 16 + 2] = seeds[14 * 16 + 14] = 255;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GameCalculator::spread_normal_light(seeds, blocks, TRANSPARENT));
    }
}
BENCHMARK(BM_SpreadNormalLightTorches);

void BM_BilinearImage(benchmark::State& state) {
    Levels levels;
    // As 37 is odd, the 256 cells get each value from 0 to 255 exactly once, and cells side by
    // side differ strongly: cell 6 holds 222, cell 7 holds 3.
    for (int c = 0; c < 256; ++c) levels[c] = static_cast<std::uint8_t>((c * 37) & 255);
    const GameCalculator::BorderLevels border = neighbour_levels();
    for (auto _ : state) {
        benchmark::DoNotOptimize(GameCalculator::apply_bilinear_interpolation(levels, border, 128, 128));
    }
}
BENCHMARK(BM_BilinearImage);

void BM_GetItemIntoFullBackpack(benchmark::State& state) {
    std::vector<std::string> names(36, "STONE");
    std::vector<std::int64_t> amounts(36, 64);
    // The other 35 slots hold 64 STONE each, which leaves the last slot as the only empty one for
    // the DIRT.
    names[35] = "AIR";
    amounts[35] = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GameCalculator::get_item("DIRT", 10, 0, 36, names, amounts, false, 64, 0));
    }
}
BENCHMARK(BM_GetItemIntoFullBackpack);

}  // namespace
