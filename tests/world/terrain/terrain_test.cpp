// The terrain generator: the flat world, the seeds of the draws, a golden
// record of a few chunks, and the shape rules of the default world checked
// over a grid of chunks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/io/Files.h"
#include "platform/util/Text.h"
#include "world/StaticLoad.h"
#include "world/TerrainGenerator.h"

namespace stratum {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// The data tables are loaded once for a suite and shared by its tests through sl, so a test that
// changed them would affect those after it. DefaultWorldRules derives from this class and is a
// suite of its own, so the set-up and tear-down run again for it.
class Terrain : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sl = new StaticLoad();
        sl->console = [](const std::string&) {};
        sl->load_data_tables(asset_path("Data"));
    }
    static void TearDownTestSuite() {
        delete sl;
        sl = nullptr;
    }
    static std::int64_t id(const char* name) { return sl->get_block_id_by_name(name); }
    static StaticLoad* sl;
};
StaticLoad* Terrain::sl = nullptr;

// FNV-1a over the block names of the three layers, so that a renumbering of
// the id table leaves the record as it is.
std::uint64_t chunk_hash(const StaticLoad& s, const ChunkBlocks& c) {
    std::uint64_t h = 1469598103934665603ULL;
    // Layers, rows and columns are walked in a fixed order, since the hash depends on the order of
    // its input.
    for (const BlockGrid* g : {&c.blocks, &c.no_reach_blocks, &c.back_blocks})
        for (const auto& row : *g)
            for (std::int64_t id : row) {
                // The cast keeps a negative char from being sign-extended into the upper bits. The
                // multiplication wraps around, which is well defined for unsigned numbers.
                for (char ch : s.get_block_name_by_id(id)) h = (h ^ static_cast<unsigned char>(ch)) * 1099511628211ULL;
                // Marks the end of each name. Without it the names "AB", "C" and "A", "BC" would
                // hash alike.
                h = (h ^ 0xFF) * 1099511628211ULL;
            }
    return h;
}

TEST_F(Terrain, FlatWorldLayers) {
    const ChunkBlocks top = sl->world_store().generate_chunk({0, 0}, "1", "flat");
    for (int i = 0; i < 16; ++i) {
        // Row 0 is grass, rows 1 to 3 are dirt and rows 4 to 15 are stone. The back layer is the
        // same except for air behind the grass.
        const std::int64_t solid = i == 0 ? id("GRASS_BLOCK") : i <= 3 ? id("DIRT") : id("STONE");
        const std::int64_t back = i == 0 ? id("AIR") : solid;
        EXPECT_EQ(top.blocks[i], filled_grid(solid)[0]) << i;
        EXPECT_EQ(top.back_blocks[i], filled_grid(back)[0]) << i;
    }
    EXPECT_EQ(top.no_reach_blocks, filled_grid(id("AIR")));
    // The flat world is the same everywhere along a chunk row, whatever the seed.
    EXPECT_EQ(sl->world_store().generate_chunk({-9, 0}, "77", "flat"), top);

    // Rows grow downwards, so a negative chunk row lies above the surface and is all air, while
    // row 4 lies below and is solid stone in front and behind.
    const ChunkBlocks sky = sl->world_store().generate_chunk({7, -1}, "1", "flat");
    EXPECT_EQ(sky.blocks, filled_grid(id("AIR")));
    EXPECT_EQ(sky.back_blocks, filled_grid(id("AIR")));
    const ChunkBlocks deep = sl->world_store().generate_chunk({-3, 4}, "1", "flat");
    EXPECT_EQ(deep.blocks, filled_grid(id("STONE")));
    EXPECT_EQ(deep.back_blocks, filled_grid(id("STONE")));
    EXPECT_EQ(deep.no_reach_blocks, filled_grid(id("AIR")));
}

TEST_F(Terrain, SeedsAreTheIntegerReadingOfTheirJoinedTexts) {
    // The parts are joined as text and then read as a number. "345-27" gives 34527, because a
    // minus after a nonzero digit is passed over. "0-27" gives -27, because the minus still counts
    // as a sign while the value is 0.
    EXPECT_EQ(TerrainGenerator::joined_seed({345, -2, 7}), 34527);
    EXPECT_EQ(TerrainGenerator::joined_seed({0, -2, 7}), -27);
    // These values sit where the arithmetic can slip: around a change in the number of digits (9
    // and 10), at 12418, the largest remainder of a division by 12419, and at both ends of the
    // 64-bit range.
    const std::int64_t parts[] = {0, 1, -1, 9, -9, 10, -10, 12418, -12418, 305, 1234567, -7654321, kMax, kMin};
    for (std::int64_t a : parts)
        for (std::int64_t b : parts)
            for (std::int64_t c : {0L, 3L, -15L, 15L}) {
                // Building the text here gives a reference that does not depend on how joined_seed
                // puts the digits together.
                const std::string text = std::to_string(a) + std::to_string(b) + std::to_string(c);
                EXPECT_EQ(TerrainGenerator::joined_seed({a, b, c}), read_int(text)) << text;
                EXPECT_EQ(TerrainGenerator::joined_seed({a, b, c, c, a}),
                          read_int(text + std::to_string(c) + std::to_string(a)));
            }

    // The remainder keeps the seed's sign, and the draws use it.
    const TerrainGenerator::BlockIds ids = TerrainGenerator::block_ids_of(sl->game_data());
    // The seed is -37602, and its remainder after division by 12419 is -345, since C++ rounds the
    // quotient towards zero. The minus sign therefore takes part in the joined texts below.
    const TerrainGenerator negative(-12419 * 3 - 345, ids);
    EXPECT_EQ(negative.seed_remainder(), -345);
    EXPECT_EQ(negative.tree_seed(-2, 7), read_int("-345-27"));
    // The parts are -345, 4, -1, 15 and 0, joined in that order.
    EXPECT_EQ(negative.ore_seed(4, -1, 15, 0), read_int("-3454-1150"));
    const TerrainGenerator lowest(kMin, ids);
    // The lowest seed has no positive counterpart in 64 bits, so a remainder taken by way of its
    // absolute value would overflow.
    EXPECT_EQ(lowest.seed_remainder(), kMin % 12419);
}

TEST_F(Terrain, SeedTextsOfAnyLengthSaturate) {
    // Far more digits than 64 bits can hold: the reading has to stop at the limit, so this seed
    // and kMax must give the same chunk.
    const std::string huge(5000, '9');
    EXPECT_EQ(sl->world_store().generate_chunk({0, 0}, std::string_view(huge), "default"),
              sl->world_store().generate_chunk({0, 0}, kMax, "default"));
    EXPECT_EQ(sl->world_store().generate_chunk({1, 1}, std::string_view("-" + huge), "default"),
              sl->world_store().generate_chunk({1, 1}, kMin, "default"));
    // Reading stops at the dot, so the text stands for the seed 12.
    EXPECT_EQ(sl->world_store().generate_chunk({2, 0}, std::string_view("12.9x"), "default"),
              sl->world_store().generate_chunk({2, 0}, 12, "default"));
    // Chunk numbers at the ends of the range neither overflow nor differ
    // between two calls.
    for (std::int64_t c : {kMax, kMin, kMax / 16 + 1, kMin / 16 - 1}) {
        // Cell coordinates are 16 times the chunk number. kMax / 16 + 1 is the first chunk whose
        // product, 2^63, no longer fits, and kMin / 16 - 1 is the first one too low.
        EXPECT_EQ(sl->world_store().generate_chunk({c, c}, kMin, "default"), sl->world_store().generate_chunk({c, c}, kMin, "default"));
        // ~c equals -c - 1, which pairs opposite ends of the range: for kMax it gives kMin.
        EXPECT_EQ(sl->world_store().generate_chunk({c, ~c}, huge, "default"), sl->world_store().generate_chunk({c, ~c}, huge, "default"));
    }
}

// Fixed hashes catch any drift in the noise or the draws. The pass-by-pass test further down
// cannot, because it takes both from the generator it checks.
TEST_F(Terrain, GoldenChunksOfTwoSeeds) {
    struct Case {
        const char* seed;
        std::int64_t cx, cy;
        std::uint64_t hash;
    };
    const Case cases[] = {
        {"4172630958", 0, 0, 0x0da6699e098414ffULL},  {"4172630958", -1, 0, 0xb64b26eb47c2c15cULL},
        {"4172630958", 7, 0, 0xabc408409897863dULL}, {"4172630958", 3, 1, 0xa07db7652a9a0d09ULL},
        {"4172630958", -5, 2, 0x3581e782a2264cd3ULL}, {"4172630958", 2, 4, 0x77f830f8ad9f1782ULL},
        {"4172630958", -69, -1, 0xb638281106956227ULL},  // a crown over reeds
        {"-98765", 0, 0, 0x2b734e1a96428237ULL},      {"-98765", -1, 0, 0x3a280385d7766a38ULL},
        {"-98765", 0, -1, 0x7bea9be7320119a9ULL},     {"-98765", 10, 0, 0xe5a1ce7f7e583c43ULL},
        {"-98765", 3, 1, 0x686eaefc01720c8bULL},      {"-98765", 2, 4, 0x8dc47e148b866a98ULL},
    };
    for (const Case& c : cases) {
        const ChunkBlocks got = sl->world_store().generate_chunk({c.cx, c.cy}, std::string_view(c.seed), "default");
        EXPECT_EQ(chunk_hash(*sl, got), c.hash) << c.seed << " (" << c.cx << ", " << c.cy << ")";
        EXPECT_EQ(sl->world_store().generate_chunk({c.cx, c.cy}, std::string_view(c.seed), "mountains"), got)
            << "any type but flat is the default world";
    }
}

// The default world built the way the generator's rules read: one pass over
// the whole chunk after the other, each draw seeded from its decimal text.
// The generator folds several passes into one loop; this holds it to the
// passes, cell for cell.
ChunkBlocks default_chunk_pass_by_pass(const TerrainGenerator& gen, std::int64_t cx, std::int64_t cy) {
    // Ids, noise and draws come from the generator under test. What this function checks
    // independently is the order and the rules of the passes.
    const TerrainGenerator::BlockIds& b = gen.ids();
    ChunkBlocks out;
    out.blocks = filled_grid(b.air);
    out.no_reach_blocks = filled_grid(b.air);
    out.back_blocks = filled_grid(b.air);
    auto& solid = out.blocks;
    auto& front = out.no_reach_blocks;
    auto& back = out.back_blocks;
    const std::string m = std::to_string(gen.seed() % 12419);
    const auto draw_of = [](const std::string& text) { return TerrainGenerator::draw(read_int(text)); };
    // The seed leaves out cy, so all chunks above one another share one draw per column, and trees
    // and reeds use the same number. The parts are joined without a separator, so chunk 1 column
    // 12 and chunk 11 column 2 both end in "112" and get the same draw.
    const auto column_draw = [&](int j) { return draw_of(m + std::to_string(cx) + std::to_string(j)); };
    std::vector<std::pair<int, int>> trees;  // column, row of the lowest log
    // Removes a tree if its lowest log is exactly at this cell; otherwise nothing happens.
    const auto drop_tree_at = [&](int col, int row) {
        std::erase_if(trees, [&](const auto& t) { return t.first == col && t.second == row; });
    };
    const auto x_of = [&](int j) { return 16 * cx + j; };
    const auto y_of = [&](int i) { return 16 * cy + i; };

    for (int i = 0; i < 16; ++i) {
        for (int j = 0; j < 16; ++j) {
            const std::int64_t x = x_of(j), y = y_of(i);
            // The cast cuts towards zero: a noise of -0.37 gives -7.4 and so row -7, which is row
            // 9 of chunk row -1.
            const auto h = static_cast<std::int64_t>(20 * gen.terrain_noise(x, 0));
            if (y < h) continue;
            if (y == h) {
                solid[i][j] = b.grass_block;
                // The limits keep the whole tree inside its chunk. On grass in row 5 the logs fill
                // rows 4 to 2 and the crown rows 1 and 0; the crown is two columns wide on each
                // side, hence 2 to 13. Row i - 1 is stored, the cell right above the grass.
                if (column_draw(j) > 0.7 && i >= 5 && j >= 2 && j <= 13) trees.emplace_back(j, i - 1);
                continue;
            }
            const double q = gen.terrain_noise(x, y);
            // The noise sets the depth of the dirt. At q = 0 the limit is h + 6, so rows h + 1 to
            // h + 5 are dirt; at q = -1 there is none.
            if (y < h + 12 * (q + 1) / 2) {
                solid[i][j] = b.dirt;
                back[i][j] = b.dirt;
                continue;
            }
            // Unlike the column draw, this one takes in cy and the row, so it is made for each
            // cell.
            const double r = draw_of(m + std::to_string(cx) + std::to_string(cy) + std::to_string(i) +
                                     std::to_string(j));
            // The ranges do not overlap, so an ore that is too high up is not replaced by another.
            // A draw of 0.082 is gold from chunk row 3 down and plain stone above that.
            std::int64_t cell = b.stone;
            if (0 < r && r <= 0.05) cell = b.coal_ore;
            else if (0.05 < r && r <= 0.08) cell = b.iron_ore;
            else if (0.08 < r && r <= 0.085 && cy > 2) cell = b.gold_ore;
            else if (0.085 < r && r <= 0.09 && cy > 2) cell = b.lapis_ore;
            else if (0.09 < r && r <= 0.0925 && cy > 3) cell = b.diamond_ore;
            solid[i][j] = cell;
            // The wall behind is stone even where the front cell is an ore.
            back[i][j] = b.stone;
        }
    }
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 16; ++j) {
            // Caves are the cells whose noise lies strictly between -0.04 and 0. Only the front
            // cell is cleared, so the wall behind stays visible.
            const double n = gen.terrain_noise(x_of(j), y_of(i));
            if (-0.04 < n && n < 0) {
                // If the carved cell was the grass under a planned tree, that tree's lowest log is
                // at i - 1, and the tree goes with its ground.
                drop_tree_at(j, i - 1);
                solid[i][j] = b.air;
            }
        }
    // Runs after ores and caves and replaces plain stone only, so neither of them is overwritten.
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 16; ++j)
            if (gen.gravel_noise(x_of(j), y_of(i)) < -0.15 && solid[i][j] == b.stone) solid[i][j] = b.gravel;
    // Sand takes the place of grass and dirt but leaves the list of trees alone, so a trunk may
    // end up standing on sand.
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 16; ++j)
            if (gen.sand_noise(x_of(j), y_of(i)) < -0.01 && (solid[i][j] == b.grass_block || solid[i][j] == b.dirt))
                solid[i][j] = b.sand;
    for (int c = 0; c < 16; ++c) {
        // Searches from the bottom up and ends at row 1, since the cell above has to be in the
        // same chunk. The first sand with air over it settles the column, whether or not reeds
        // grow there, because of the break at the end.
        for (int r = 15; r >= 1; --r) {
            if (solid[r][c] != b.sand || solid[r - 1][c] != b.air) continue;
            if (column_draw(c) > 0.95) {
                drop_tree_at(c, r);
                // Up to three reeds, cut off at the top of the chunk. Cells that are not air are
                // skipped without ending the run. A tree on this sand has its lowest log at r - 1,
                // where the first reed goes, so it is removed from the list.
                for (int k = r - 1; k >= r - 3 && k >= 0; --k) {
                    if (solid[k][c] != b.air) continue;
                    solid[k][c] = b.reeds;
                    drop_tree_at(c, k);
                }
            }
            break;
        }
    }
    // Trees are drawn last, when caves and reeds have already struck out those that lost their
    // place.
    for (const auto& [c, l] : trees) {
        for (int k = l; k >= l - 2; --k) front[k][c] = b.log_oak;
        const auto leaf = [&](int row, int col) {
            // A leaf does not replace a log, so a crown cannot cut into the trunk of a tree drawn
            // earlier; a log drawn later does replace leaves.
            if (front[row][col] == b.log_oak) return;
            front[row][col] = b.leaves;
            // Reeds give way to a crown in front of them, and the cell becomes air.
            if (solid[row][col] == b.reeds) solid[row][col] = b.air;
        };
        // The crown is five leaves wide just above the top log and three wide in the row over
        // that.
        for (int col = c - 2; col <= c + 2; ++col) leaf(l - 3, col);
        for (int col = c - 1; col <= c + 1; ++col) leaf(l - 4, col);
    }
    return out;
}

TEST_F(Terrain, DefaultWorldFollowsItsPassesCellForCell) {
    struct Case {
        std::int64_t seed;
        // A chunk where a cave carves the grass of a column whose tree draw
        // passed: rare, since it needs the surface one row above 0.
        std::array<std::int64_t, 3> carved_tree;  // cx, cy, column
    };
    // The last seed is a multiple of 12419, so its remainder is 0 and the joined texts start with
    // a zero, the case where a following minus still counts as a sign.
    const Case cases[] = {{4172630958, {-199891, -1, 13}}, {-98765, {-199608, -1, 7}}, {12419 * 7, {-181429, -1, 3}}};
    for (const Case& c : cases) {
        const TerrainGenerator gen(c.seed, TerrainGenerator::block_ids_of(sl->game_data()));
        const auto [tx, ty, tj] = c.carved_tree;
        const std::int64_t x = 16 * tx + tj;
        // These asserts confirm that the chosen chunk still shows the rare case: surface in row 15
        // of the chunk, noise inside the cave band, and a draw high enough for a tree. If the
        // noise ever changes, they fail here instead of letting the case go untested.
        ASSERT_EQ(gen.surface_row(x), 16 * ty + 15);
        const double q = gen.terrain_noise(x, gen.surface_row(x));
        ASSERT_TRUE(q > -0.04 && q < 0 && TerrainGenerator::draw(gen.tree_seed(tx, tj)) > 0.7) << c.seed;
        // Row 14 is where the lowest log would have stood.
        EXPECT_EQ(gen.generate_chunk(tx, ty, "default").no_reach_blocks[14][tj], id("AIR")) << c.seed;

        std::vector<std::array<std::int64_t, 2>> chunks = {{tx, ty}, {-69, -1}, {-69, 0}};
        // 7 rows of 17 chunks, plus the 3 named above, make 122 chunks for each seed. Going down
        // to row 4 takes in the depths where gold, lapis and diamond begin.
        for (std::int64_t cy = -2; cy <= 4; ++cy)
            for (std::int64_t cx = -8; cx <= 8; ++cx) chunks.push_back({cx, cy});
        for (const auto& [cx, cy] : chunks) {
            ASSERT_EQ(gen.generate_chunk(cx, cy, "default"), default_chunk_pass_by_pass(gen, cx, cy))
                << "seed " << c.seed << " chunk (" << cx << ", " << cy << ")";
        }
    }
}


// What the default world looks like, cell by cell, against the surface row and
// the noise of its column.
class DefaultWorldRules : public Terrain {
protected:
    // Counts how often a rule met a cell it applies to, so that the caller can tell a rule that
    // held from one that was not exercised.
    struct Seen {
        std::map<std::string, int> ores_by_name;
        // Two counters cover more than their names say: gold_deep also counts lapis, and
        // coal_shallow also counts iron.
        int gold_deep = 0, diamond_deep = 0, coal_shallow = 0, trees = 0, caves = 0, gravel = 0, sand = 0;
    };

    // A failing ASSERT leaves this function but not the test that called it, so callers check
    // HasFatalFailure() after each call.
    void check_chunk(const TerrainGenerator& gen, std::int64_t cx, std::int64_t cy, Seen& seen) {
        const ChunkBlocks c = gen.generate_chunk(cx, cy, "default");
        const auto& s = c.blocks;
        const auto& f = c.no_reach_blocks;
        const auto& b = c.back_blocks;
        const std::int64_t AIR = id("AIR"), GRASS = id("GRASS_BLOCK"), DIRT = id("DIRT"), STONE = id("STONE"),
                           SAND = id("SAND"), REEDS = id("REEDS"), LOG = id("LOG_OAK"), LEAVES = id("LEAVES"),
                           GRAVEL = id("GRAVEL"), GOLD = id("GOLD_ORE"), LAPIS = id("LAPIS_ORE"),
                           DIAMOND = id("DIAMOND_ORE"), COAL = id("COAL_ORE"), IRON = id("IRON_ORE");
        const std::string where = "chunk (" + std::to_string(cx) + ", " + std::to_string(cy) + ")";
        for (int j = 0; j < 16; ++j) {
            const std::int64_t x = 16 * cx + j;
            const std::int64_t h = gen.surface_row(x);
            std::int64_t lowest_near = h;  // the highest surface of the columns a crown can reach
            // Rows grow downwards, so the minimum is the highest surface. Two columns on each side
            // is as far as a crown spreads from its trunk.
            for (int d = -2; d <= 2; ++d) lowest_near = std::min(lowest_near, gen.surface_row(x + d));
            for (int i = 0; i < 16; ++i) {
                const std::int64_t y = 16 * cy + i;
                const std::string at = where + " cell (" + std::to_string(j) + ", " + std::to_string(i) + ")";
                const std::int64_t cell = s[i][j];
                // These chunks end at row -33. With noise between -1 and 1 the surface is no
                // higher than -20, and a crown adds five rows, up to -25.
                if (cy <= -3) {
                    ASSERT_TRUE(cell == AIR && f[i][j] == AIR && b[i][j] == AIR) << at;
                }
                // These chunks start at row 32. The surface is no lower than 20 under the same
                // bound, and soil ends less than 12 rows below it.
                if (cy >= 2) {
                    ASSERT_TRUE(cell != GRASS && cell != DIRT && cell != SAND) << at;
                }

                // Well above the surface there is nothing but air; reeds reach
                // three cells above it, crowns five above the columns near.
                if (y < h - 3) {
                    ASSERT_EQ(cell, AIR) << at;
                }
                // The back layer starts one row below the surface, so the sky shows behind the
                // grass.
                if (y <= h) {
                    ASSERT_EQ(b[i][j], AIR) << at;
                }
                if (y < lowest_near - 5) {
                    ASSERT_EQ(f[i][j], AIR) << at;
                }

                if (cell == GRASS) {
                    ASSERT_EQ(y, h) << at;
                }
                if (cell == DIRT) {
                    ASSERT_TRUE(y > h && y < h + 12 && b[i][j] == DIRT) << at;
                }
                // Sand was either the surface grass, with air behind it, or dirt, with dirt behind
                // it. The back layer still tells which of the two it was.
                if (cell == SAND) {
                    ASSERT_TRUE(y >= h && y < h + 12) << at;
                    ASSERT_EQ(b[i][j], y == h ? AIR : DIRT) << at;
                    ++seen.sand;
                }
                const bool rock = cell == STONE || cell == GRAVEL || cell == COAL || cell == IRON || cell == GOLD ||
                                  cell == LAPIS || cell == DIAMOND;
                if (rock) {
                    ASSERT_TRUE(y > h && b[i][j] == STONE) << at;
                }
                if (cell == GRAVEL) ++seen.gravel;
                if (rock && cell != STONE && cell != GRAVEL) seen.ores_by_name[sl->get_block_name_by_id(cell)]++;
                if (cell == GOLD || cell == LAPIS) {
                    ASSERT_GT(cy, 2) << at;
                    ++seen.gold_deep;
                }
                if (cell == DIAMOND) {
                    ASSERT_GT(cy, 3) << at;
                    ++seen.diamond_deep;
                }
                // Coal and iron have no depth limit, so they have to turn up in the upper chunks
                // too.
                if ((cell == COAL || cell == IRON) && cy <= 1) ++seen.coal_shallow;

                // Air at or below the surface is a cave: the wall behind stays.
                if (cell == AIR && y >= h) {
                    // The surface row is included, since a cave can carve the grass itself. Below
                    // it, air has no cause other than the cave band of the noise.
                    const double q = gen.terrain_noise(x, y);
                    ASSERT_TRUE(q > -0.04 && q < 0.0) << at;
                    ++seen.caves;
                }
                if (cell == REEDS) {
                    bool on_sand = false;
                    // Looks at most three cells down and stays inside the chunk, as reeds and
                    // their sand are in the same one.
                    for (int k = 1; k <= 3 && i + k < 16; ++k) on_sand = on_sand || s[i + k][j] == SAND;
                    ASSERT_TRUE(on_sand) << at;
                }

                ASSERT_TRUE(f[i][j] == AIR || f[i][j] == LOG || f[i][j] == LEAVES) << at;
                if (f[i][j] == LEAVES) {
                    ASSERT_NE(cell, REEDS) << at;
                }
                // A trunk's lowest log stands on the surface, inside the part
                // of the chunk where a whole tree fits, in a column whose draw
                // passed.
                if (f[i][j] == LOG && (i == 15 || f[i + 1][j] != LOG)) {
                    // Guards the reads of row i + 1 below, as well as requiring the ground of a
                    // trunk to be in the same chunk.
                    ASSERT_LT(i, 15) << at;
                    ASSERT_EQ(y + 1, h) << at;
                    ASSERT_TRUE(s[i + 1][j] == GRASS || s[i + 1][j] == SAND) << at;
                    // With i at least 4 after this assert, the reads of rows i - 1 and i - 2 below
                    // stay inside the grid.
                    ASSERT_GE(i + 1, 5) << at;
                    ASSERT_TRUE(j >= 2 && j <= 13) << at;
                    ASSERT_GT(TerrainGenerator::draw(gen.tree_seed(cx, j)), 0.7) << at;
                    ASSERT_TRUE(f[i - 1][j] == LOG && f[i - 2][j] == LOG) << at;
                    ++seen.trees;
                }
            }
        }
    }
};

TEST_F(DefaultWorldRules, HoldOverAGridOfChunksOfTwoSeeds) {
    for (const char* seed : {"4172630958", "-98765"}) {
        const TerrainGenerator gen(read_int(seed), TerrainGenerator::block_ids_of(sl->game_data()));
        Seen seen;
        // Ten rows of 21 chunks, from the empty sky above row -2 down past row 4, where diamond
        // begins.
        for (std::int64_t cy = -4; cy <= 5; ++cy)
            for (std::int64_t cx = -10; cx <= 10; ++cx) {
                check_chunk(gen, cx, cy, seen);
                if (HasFatalFailure()) return;
            }
        check_chunk(gen, -69, -1, seen);  // where a crown meets reeds
        if (HasFatalFailure()) return;
        // Every rule above met real cells.
        EXPECT_GT(seen.trees, 3) << seed;
        EXPECT_GT(seen.caves, 100) << seed;
        EXPECT_GT(seen.gravel, 100) << seed;
        EXPECT_GT(seen.gold_deep, 0) << seed;
        EXPECT_GT(seen.diamond_deep, 0) << seed;
        EXPECT_GT(seen.coal_shallow, 0) << seed;
        // The five are coal, iron, gold, lapis and diamond.
        EXPECT_EQ(seen.ores_by_name.size(), 5u) << seed;
    }
}

TEST_F(DefaultWorldRules, ReedsGrowOnTheLowestOpenSandAndReplaceTheTreeThere) {
    const TerrainGenerator gen(-98765, TerrainGenerator::block_ids_of(sl->game_data()));
    const std::int64_t SAND = id("SAND"), REEDS = id("REEDS"), AIR = id("AIR"), LOG = id("LOG_OAK");
    int reed_columns = 0, trees_replaced = 0;
    Seen seen;
    for (std::int64_t cx = 0; cx <= 60; ++cx) {
        for (std::int64_t cy = -2; cy <= 1; ++cy) {
            check_chunk(gen, cx, cy, seen);
            if (HasFatalFailure()) return;
            const ChunkBlocks c = gen.generate_chunk(cx, cy, "default");
            for (int j = 0; j < 16; ++j) {
                // The lowest sand with air above in this column.
                int r = -1;
                // Works on the finished chunk, where the cell that was open air may now hold a
                // reed, so both count as open. A crown that took the reed leaves air there, which
                // also counts.
                for (int i = 15; i >= 1 && r < 0; --i)
                    if (c.blocks[i][j] == SAND && (c.blocks[i - 1][j] == AIR || c.blocks[i - 1][j] == REEDS)) r = i;
                // The same draw decides on trees, so a column that passes 0.95 has passed the 0.7
                // for a tree as well.
                const bool grows = TerrainGenerator::draw(gen.tree_seed(cx, j)) > 0.95;
                bool any_reed = false;
                for (int i = 0; i < 16; ++i) any_reed = any_reed || c.blocks[i][j] == REEDS;
                if (r < 0 || !grows) {
                    EXPECT_FALSE(any_reed) << cx << "," << cy << " column " << j;
                    continue;
                }
                ++reed_columns;
                // Right above the sand: reeds, unless a crown took them.
                EXPECT_TRUE(c.blocks[r - 1][j] == REEDS || c.no_reach_blocks[r - 1][j] != AIR);
                EXPECT_NE(c.no_reach_blocks[r - 1][j], LOG) << "no trunk on sand that took reeds";
                // Sand on the surface row, in a column and row where a tree fits, with a draw
                // above 0.95: a tree was planned here and the reeds took its place.
                if (j >= 2 && j <= 13 && r >= 5 && gen.surface_row(16 * cx + j) == 16 * cy + r) ++trees_replaced;
            }
        }
    }
    // Both counts must be above zero, or the checks in the loop could pass without having met a
    // single reed or replaced tree.
    EXPECT_GT(reed_columns, 0);
    EXPECT_GT(trees_replaced, 0);
}

}  // namespace
}  // namespace stratum
