/*
 * Checks light in chunks of 16 by 16 cells, from spreading the levels to drawing them as an image.
 * Normal light spreads from seeds and loses 16 on entering an air cell or 48 on entering any other
 * block. Sky light comes in as a row of levels at the top, falls without loss through open
 * columns, spreads by the same rule, and hands its bottom row to the chunk below. The image tests
 * blend the levels with those of the four neighbours, so that adjoining chunks meet without a
 * seam. Expected values come from closed formulas, from a slow solver, or from bounds on random
 * chunks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "calc/GameCalculator.h"

namespace stratum {
namespace {

using Calc = GameCalculator;
using Levels = Calc::LightArray;
using Blocks = Calc::BlockArray;
using Row = Calc::SkyRow;

constexpr std::uint8_t STONE = 1;
constexpr std::uint8_t GLASS = 20;
constexpr std::uint8_t LEAVES = 21;
// This list matters to the falling sky light. For normal light, glass and leaves cost as much to
// enter as stone.
const std::vector<std::int64_t> TRANSPARENT = {0, GLASS, LEAVES};

// Cells are stored row by row, and y grows downwards: row 0 is where sky light enters and row 15
// is the bottom.
int at(int x, int y) { return y * 16 + x; }

Row full_row(std::uint8_t level) {
    Row row;
    row.fill(level);
    return row;
}

Blocks air() { return Blocks{}; }

// '.' air, '#' stone, 'g' glass, 'l' leaves; 16 lines of 16.
Blocks blocks_from(const std::vector<std::string>& lines) {
    Blocks b{};
    // Needs 16 lines of at least 16 characters, since neither index is checked.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            switch (lines[y][x]) {
                case '#': b[at(x, y)] = STONE; break;
                case 'g': b[at(x, y)] = GLASS; break;
                case 'l': b[at(x, y)] = LEAVES; break;
                default: b[at(x, y)] = 0; break;
            }
        }
    }
    return b;
}

// The defining rule, solved the slow way: relax every cell against its
// neighbours until nothing changes.
Levels reference_spread(Levels lv, const Blocks& blocks) {
    // The loss depends on the cell being entered, not on the one the light leaves.
    const auto loss = [&](int c) {
        const int id = blocks[c];
        return id == 0 ? 16 : 48;
    };
    // Ends because levels only ever rise and none can pass the brightest seed. The order in which
    // cells are visited affects the number of rounds, not the result.
    for (bool changed = true; changed;) {
        changed = false;
        for (int c = 0; c < 256; ++c) {
            const int x = c % 16, y = c / 16;
            // Starting from the cell's own level keeps seeds from being lowered. The sums are done
            // in int, so a loss larger than the neighbour's level goes negative and is dropped by
            // max instead of wrapping round.
            int best = lv[c];
            if (x > 0) best = std::max(best, lv[c - 1] - loss(c));
            if (x < 15) best = std::max(best, lv[c + 1] - loss(c));
            if (y > 0) best = std::max(best, lv[c - 16] - loss(c));
            if (y < 15) best = std::max(best, lv[c + 16] - loss(c));
            if (best > lv[c]) {
                lv[c] = static_cast<std::uint8_t>(best);
                changed = true;
            }
        }
    }
    return lv;
}

Blocks random_blocks(std::mt19937& rng) {
    Blocks b{};
    std::uniform_int_distribution<int> pick(0, 9);
    for (auto& id : b) {
        const int r = pick(rng);
        // About half the cells are air, three in ten stone, and one in ten each glass and leaves,
        // which leaves open columns as well as walls.
        id = r < 5 ? 0 : r < 8 ? STONE : r == 8 ? GLASS : LEAVES;
    }
    return b;
}

Levels random_seeds(std::mt19937& rng) {
    Levels lv{};
    std::uniform_int_distribution<int> cell(0, 255), level(0, 255), count(0, 12);
    // Between 0 and 12 seeds are placed, so a fully dark chunk can come up. When a cell is drawn
    // twice, the later level stands.
    for (int n = count(rng); n > 0; --n) lv[cell(rng)] = static_cast<std::uint8_t>(level(rng));
    return lv;
}

TEST(NormalLight, TorchInOpenAirLosesSixteenPerStep) {
    Levels seeds{};
    seeds[at(8, 8)] = 255;
    const Levels out = Calc::spread_normal_light(seeds, air(), TRANSPARENT);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // In open air the loss is 16 times the steps across and down. The corner (0, 0) is 16
            // steps from the torch, 255 - 256 = -1, which must read 0.
            const int want = std::max(0, 255 - 16 * (std::abs(x - 8) + std::abs(y - 8)));
            ASSERT_EQ(out[at(x, y)], want) << x << "," << y;
        }
    }
}

TEST(NormalLight, CrossingAWallCostsByWhatTheWallIs) {
    struct Case {
        std::uint8_t wall;
        int in_wall, behind_wall;
    };
    const Case cases[] = {
        {STONE, 255 - 48, 255 - 48 - 16},
        {GLASS, 255 - 48, 255 - 48 - 16},  // transparent, but a block to cross
        {LEAVES, 255 - 48, 255 - 48 - 16},
        {0, 255 - 16, 255 - 32},
        {42, 255 - 48, 255 - 48 - 16},  // an id nobody listed is a block
    };
    for (const Case& c : cases) {
        Blocks b{};
        // The wall runs the full height, so light can't reach column 2 without crossing it. Past
        // stone that gives 255 - 48 = 207 in the wall and 191 behind it.
        for (int y = 0; y < 16; ++y) b[at(1, y)] = c.wall;
        Levels seeds{};
        seeds[at(0, 8)] = 255;
        const Levels out = Calc::spread_normal_light(seeds, b, TRANSPARENT);
        // The id is cast because a std::uint8_t would be printed as a character.
        EXPECT_EQ(out[at(1, 8)], c.in_wall) << int(c.wall);
        EXPECT_EQ(out[at(2, 8)], c.behind_wall) << int(c.wall);
        EXPECT_EQ(out[at(0, 8)], 255) << int(c.wall);
    }
}

TEST(NormalLight, SeedsNoBrighterThanTheLossLightNothing) {
    Levels seeds{};
    // A level equal to the loss arrives as 0, so both seeds, 16 next to air and 48 next to stone,
    // leave the chunk as it was.
    seeds[at(0, 3)] = 16;   // open cells around it
    seeds[at(15, 9)] = 48;  // stone around it
    Blocks b{};
    b[at(14, 9)] = b[at(15, 8)] = b[at(15, 10)] = STONE;
    EXPECT_EQ(Calc::spread_normal_light(seeds, b, TRANSPARENT), seeds);
    // 60 - 48 = 12 gets into the stone, and 12 is less than the 16 needed for the next cell.
    seeds[at(15, 9)] = 60;
    const Levels out = Calc::spread_normal_light(seeds, b, TRANSPARENT);
    EXPECT_EQ(out[at(14, 9)], 12);
    EXPECT_EQ(out[at(13, 9)], 0);
}

// Random chunks and seeds: the spread is exactly the rule's closure, never
// below a seed, never above what the brightest seed can reach, and a second
// call (callers make two) changes nothing.
TEST(NormalLight, RandomChunksFollowTheRuleExactly) {
    // The fixed seed makes a failing round repeatable with the same standard library. The
    // distributions may give other chunks on another one.
    std::mt19937 rng(20240611);
    for (int round = 0; round < 300; ++round) {
        const Blocks b = random_blocks(rng);
        const Levels seeds = random_seeds(rng);
        const Levels out = Calc::spread_normal_light(seeds, b, TRANSPARENT);
        ASSERT_EQ(out, reference_spread(seeds, b)) << "round " << round;
        // Feeding the result back in as seeds must change nothing.
        ASSERT_EQ(Calc::spread_normal_light(out, b, TRANSPARENT), out) << "round " << round;
        for (int c = 0; c < 256; ++c) {
            int bound = seeds[c];
            for (int s = 0; s < 256; ++s) {
                const int d = std::abs(c % 16 - s % 16) + std::abs(c / 16 - s / 16);
                // 16 per step is the cheapest path there is, so this bound holds whatever blocks
                // lie between. It is independent of the reference solver and would catch a mistake
                // shared by both.
                bound = std::max(bound, seeds[s] - 16 * d);
            }
            ASSERT_GE(out[c], seeds[c]);
            ASSERT_LE(out[c], bound) << "round " << round << " cell " << c;
        }
    }
}

TEST(SkyLight, OpenColumnKeepsItsEnteringLevelAllTheWayDown) {
    // Open means air or a listed transparent block.
    const Blocks glassy = blocks_from({
        "................", "..g.............", "..l.............", "..g.............",
        "................", "................", "..l.............", "................",
        "................", "................", "................", "................",
        "................", "................", "................", "..g.............",
    });
    // The weaker levels show that nothing is charged on the way down: 48 would drop to 0 at the
    // first cell counted as a block.
    for (const std::uint8_t level : {std::uint8_t{255}, std::uint8_t{48}, std::uint8_t{144}}) {
        for (const Blocks& b : {air(), glassy}) {
            const Levels out = Calc::spread_sky_light(Levels{}, b, full_row(level), TRANSPARENT);
            for (int c = 0; c < 256; ++c) ASSERT_EQ(out[c], level) << int(level) << " cell " << c;
        }
    }
}

TEST(SkyLight, CaveBelowARoofDarkensAndAHoleLightsItsColumn) {
    std::vector<std::string> lines(16, "................");
    lines[4] = "################";
    const Levels roofed = Calc::spread_sky_light(Levels{}, blocks_from(lines), full_row(255), TRANSPARENT);
    // Opening one cell of the same roof leaves the hole as the sole difference between the two
    // results.
    lines[4][8] = '.';
    const Levels holed = Calc::spread_sky_light(Levels{}, blocks_from(lines), full_row(255), TRANSPARENT);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const int c = at(x, y);
            if (y < 4) {
                EXPECT_EQ(roofed[c], 255);
                EXPECT_EQ(holed[c], 255);
                continue;
            }
            // The roof row gets 255 - 48 = 207, and each row below it loses 16 more, down to 31 at
            // the bottom.
            const int from_roof = 207 - 16 * (y - 4);
            EXPECT_EQ(roofed[c], from_roof) << x << "," << y;
            // Column 8 stays at 255 all the way down, and light spreads sideways from it at 16 per
            // cell. In the roof row the neighbours are stone and cost 48.
            const int through_hole = x == 8 ? 255 : 255 - (y == 4 ? 48 : 16 * std::abs(x - 8));
            // The brighter source wins. In the bottom left corner the roof gives 31 and the hole
            // 255 - 128 = 127, so 127 is expected.
            EXPECT_EQ(holed[c], std::max({from_roof, through_hole, 0})) << x << "," << y;
        }
    }
}

TEST(SkyLight, FullLevelOnlyWhereTheSkyIsOpenAndNothingAboveTheEntry) {
    std::mt19937 rng(77);
    std::uniform_int_distribution<int> level(0, 255), coin(0, 1);
    for (int round = 0; round < 300; ++round) {
        const Blocks b = random_blocks(rng);
        Row entering;
        // About half the columns enter at full level; with purely random levels there would hardly
        // be an open one to test.
        for (auto& e : entering) e = coin(rng) ? 255 : static_cast<std::uint8_t>(level(rng));
        const int brightest = *std::max_element(entering.begin(), entering.end());
        const Levels out = Calc::spread_sky_light(Levels{}, b, entering, TRANSPARENT);
        for (int x = 0; x < 16; ++x) {
            bool open = entering[x] == 255;
            for (int y = 0; y < 16; ++y) {
                const int c = at(x, y);
                const int id = b[c];
                // Once blocked, a column stays closed further down. Light that comes in from the
                // side has lost at least 16, so 255 can't appear there again.
                open = open && (id == 0 || id == GLASS || id == LEAVES);
                ASSERT_EQ(out[c] == 255, open) << "round " << round << " " << x << "," << y;
                // The base is dark, so the entering row is the one source of light and sets the
                // ceiling.
                ASSERT_LE(out[c], brightest);
            }
        }
        // Sky light already satisfies the normal spreading rule, so running that spread over it
        // adds nothing.
        ASSERT_EQ(Calc::spread_normal_light(out, b, TRANSPARENT), out);
    }
}

TEST(SkyLight, KeepsBrighterBaseLevels) {
    Levels base{};
    base[at(3, 12)] = 250;
    const Blocks b = blocks_from(std::vector<std::string>(16, "################"));
    const Levels out = Calc::spread_sky_light(base, b, full_row(255), TRANSPARENT);
    EXPECT_EQ(out[at(3, 12)], 250);
    // The base light spreads as well: 202 reaches the stone above it, where the sky light that
    // entered at 207 has long run out.
    EXPECT_EQ(out[at(3, 11)], 250 - 48);
    EXPECT_EQ(out[at(3, 0)], 207);
}

TEST(SkyLight, LeavingRowIsTheBottomRowAndFeedsTheChunkBelow) {
    std::mt19937 rng(9001);
    std::uniform_int_distribution<int> level(0, 255);
    for (int round = 0; round < 200; ++round) {
        const Blocks b = random_blocks(rng);
        Row entering;
        for (auto& e : entering) e = static_cast<std::uint8_t>(level(rng));
        const Levels sky = Calc::spread_sky_light(Levels{}, b, entering, TRANSPARENT);
        // This call takes no base levels, so it is compared with a sky spread over a dark base.
        const Row leaving = Calc::get_final_sky_light_data(b, entering, TRANSPARENT);
        for (int x = 0; x < 16; ++x) ASSERT_EQ(leaving[x], sky[at(x, 15)]) << "round " << round;
    }
    // An open shaft through two stacked chunks stays open sky in the lower one.
    std::vector<std::string> lines(16, "########.#######");
    const Blocks shaft = blocks_from(lines);
    const Row handed = Calc::get_final_sky_light_data(shaft, full_row(255), TRANSPARENT);
    EXPECT_EQ(handed[8], 255);
    // Column 7 is stone, reached at 255 - 48 = 207 both from the top and from the shaft beside it.
    EXPECT_EQ(handed[7], 207);
    // The leaving row of the upper chunk goes in unchanged as the entering row of the lower one. A
    // full 255 in it is what marks a column as still open to the sky.
    const Levels lower = Calc::spread_sky_light(Levels{}, shaft, handed, TRANSPARENT);
    EXPECT_EQ(lower[at(8, 15)], 255);
    EXPECT_LT(lower[at(7, 15)], 255);
}

// --- the light image ---

using Image = std::vector<std::uint8_t>;
using Border = Calc::BorderLevels;

Levels random_levels(std::mt19937& rng) {
    Levels lv;
    std::uniform_int_distribution<int> level(0, 255);
    for (auto& v : lv) v = static_cast<std::uint8_t>(level(rng));
    return lv;
}

// The row width is fixed at 128, so this reads correctly only from images made 128 wide.
int px(const Image& img, int x, int y) { return img[static_cast<std::size_t>(y) * 128 + x]; }

TEST(LightImage, UniformLightGivesAUniformImageAtEverySize) {
    // Sizes below 16, uneven sizes and sizes that are no multiple of 16 are included, because
    // there the pixels don't line up with the cells.
    const int sizes[][2] = {{128, 128}, {16, 16}, {1, 1}, {3, 7}, {200, 9}};
    for (const int v : {0, 77, 255}) {
        Levels lv;
        lv.fill(static_cast<std::uint8_t>(v));
        Border border;
        // The border has to carry the same value, or the edge pixels would fade towards it.
        border.fill(static_cast<std::uint8_t>(v));
        for (const auto& s : sizes) {
            const Image img = Calc::apply_bilinear_interpolation(lv, border, s[0], s[1]);
            ASSERT_EQ(img.size(), static_cast<std::size_t>(s[0] * s[1]));
            for (const std::uint8_t p : img) ASSERT_EQ(p, v) << s[0] << "x" << s[1];
        }
    }
}

TEST(LightImage, RefusesSizesOutsideTheRange) {
    // Zero, negative or too large on either side is answered with an empty image.
    const int sizes[][2] = {{0, 128}, {128, 0}, {-1, 5}, {4097, 1}, {1, 100000}};
    for (const auto& s : sizes) {
        EXPECT_TRUE(Calc::apply_bilinear_interpolation(Levels{}, Border{}, s[0], s[1]).empty());
    }
}

TEST(LightImage, RowOrderAndAxesFollowTheLevels) {
    // Light growing to the right, the same in every row, continued by the
    // borders above and below: the image grows along x and not along y.
    Levels lv;
    // The border holds 16 levels per side in the order above, below, left, right, starting at 0,
    // 16, 32 and 48.
    Border border{};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) lv[at(x, y)] = static_cast<std::uint8_t>(8 + 16 * x);
    }
    for (int i = 0; i < 16; ++i) {
        border[i] = border[16 + i] = static_cast<std::uint8_t>(8 + 16 * i);
        // The left and right borders repeat the outer columns, 8 and 248, so the blend is flat at
        // both ends and the first and last pixels show exactly those values.
        border[32 + i] = 8;
        border[48 + i] = 248;
    }
    const Image img = Calc::apply_bilinear_interpolation(lv, border, 128, 128);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            if (x > 0) {
                ASSERT_GE(px(img, x, y), px(img, x - 1, y)) << x << "," << y;
            }
            ASSERT_EQ(px(img, x, y), px(img, x, 0)) << x << "," << y;
        }
    }
    EXPECT_EQ(px(img, 0, 0), 8);
    EXPECT_EQ(px(img, 127, 0), 248);
}

TEST(LightImage, EdgeOfALoneLitChunkIsHalfWayToItsDarkBorder) {
    Levels lv;
    lv.fill(255);
    const Image img = Calc::apply_bilinear_interpolation(lv, Border{}, 128, 128);
    EXPECT_EQ(px(img, 64, 64), 255);
    // The edge blends 255 with the dark border to 127.5, which is rounded up to 128. The middle of
    // the image is out of the border's reach and keeps 255.
    EXPECT_EQ(px(img, 0, 64), 128);
    EXPECT_EQ(px(img, 127, 64), 128);
    EXPECT_EQ(px(img, 64, 0), 128);
    EXPECT_EQ(px(img, 64, 127), 128);
}

TEST(LightImage, StaysWithinTheLevelsAroundEachPixel) {
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> level(0, 255);
    for (int round = 0; round < 50; ++round) {
        const Levels lv = random_levels(rng);
        Border border;
        for (auto& v : border) v = static_cast<std::uint8_t>(level(rng));
        const Image img = Calc::apply_bilinear_interpolation(lv, border, 128, 128);
        // Pixel (x, y) lies among cells floor(x / 8) - 1 .. floor(x / 8) + 1.
        for (int y = 8; y < 120; ++y) {
            // A cell covers 8 pixels. Staying within 8 to 119 keeps the cell indexes between 0 and
            // 15, so the borders never come into it; x = 119 lies in cell 14 and looks as far as
            // 15.
            for (int x = 8; x < 120; ++x) {
                int lo = 255, hi = 0;
                for (int cy = y / 8 - 1; cy <= y / 8 + 1; ++cy) {
                    for (int cx = x / 8 - 1; cx <= x / 8 + 1; ++cx) {
                        lo = std::min<int>(lo, lv[at(cx, cy)]);
                        hi = std::max<int>(hi, lv[at(cx, cy)]);
                    }
                }
                ASSERT_GE(px(img, x, y), lo);
                ASSERT_LE(px(img, x, y), hi);
            }
        }
    }
}

// Two neighbouring chunks, each given the other's facing column or row (and
// zeros for the absent chunks): their pixels along the shared edge are equal,
// corners included.
TEST(LightImage, NeighboursMatchAlongTheirSharedEdge) {
    std::mt19937 rng(31337);
    for (int round = 0; round < 40; ++round) {
        const Levels a = random_levels(rng);
        const Levels b = random_levels(rng);
        // a left of b
        Border ab{}, ba{};
        for (int i = 0; i < 16; ++i) {
            // The right side of a's border takes b's first column, and the left side of b's border
            // takes a's last one. Swapping the offsets or the columns would break the match below.
            ab[48 + i] = b[at(0, i)];
            ba[32 + i] = a[at(15, i)];
        }
        const Image left = Calc::apply_bilinear_interpolation(a, ab, 128, 128);
        const Image right = Calc::apply_bilinear_interpolation(b, ba, 128, 128);
        // Both images blend the same two columns along this edge, so the pixels must be exactly
        // equal; even a difference of one in rounding would fail.
        for (int y = 0; y < 128; ++y) ASSERT_EQ(px(left, 127, y), px(right, 0, y)) << "row " << y;
        // a above b
        Border au{}, bu{};
        for (int i = 0; i < 16; ++i) {
            // The same for a vertical pair: a's lower side takes b's top row, and b's upper side
            // takes a's bottom row.
            au[16 + i] = b[at(i, 0)];
            bu[i] = a[at(i, 15)];
        }
        const Image upper = Calc::apply_bilinear_interpolation(a, au, 128, 128);
        const Image lower = Calc::apply_bilinear_interpolation(b, bu, 128, 128);
        for (int x = 0; x < 128; ++x) ASSERT_EQ(px(upper, x, 127), px(lower, x, 0)) << "column " << x;
    }
}

}  // namespace
}  // namespace stratum
