/*
 * Builds the three block layers of a 16 by 16 chunk from the world seed and the chunk position
 * alone. A flat world is filled by depth; the default one takes its ground and caves from one
 * noise field, swaps in gravel and sand by two others, then adds reeds and oak trees from one draw
 * per column. Rows grow downward, so a smaller row is higher up. The methods change no member, so
 * chunks can be made in any order, and nothing is placed outside the chunk asked for.
 */
#include "world/TerrainGenerator.h"

#include <charconv>
#include <limits>

#include "platform/util/Random.h"
#include "platform/util/Text.h"
#include "world/GameData.h"

namespace stratum {

namespace {

constexpr double kTerrainFrequency = 0.005;
constexpr double kGravelFrequency = 0.5;
constexpr double kSandFrequency = 0.001;
constexpr std::int64_t kSeedModulus = 12419;

// A column's draw must exceed these, so about 30% of the columns are tree candidates and 5% may
// carry reeds. Both tests use the same draw: a column that passes for reeds passes for trees too.
constexpr double kTreeChance = 0.7;
constexpr double kReedChance = 0.95;
// Caves are the thin band of terrain noise between this and 0, both ends excluded.
constexpr double kCaveLow = -0.04;
constexpr double kGravelBelow = -0.15;
constexpr double kSandBelow = -0.01;

// A tree noted during the terrain pass but placed only after the reeds, which may still cancel it
// by clearing alive. Both positions are cells of the chunk, not world coordinates.
struct Tree {
    int col = 0;
    int row = 0;  // of the lowest log
    bool alive = true;
};

}  // namespace

TerrainGenerator::BlockIds TerrainGenerator::block_ids_of(const GameData& sl) {
    BlockIds ids;
    ids.air = sl.get_block_id_by_name("AIR");
    ids.grass_block = sl.get_block_id_by_name("GRASS_BLOCK");
    ids.dirt = sl.get_block_id_by_name("DIRT");
    ids.stone = sl.get_block_id_by_name("STONE");
    ids.coal_ore = sl.get_block_id_by_name("COAL_ORE");
    ids.iron_ore = sl.get_block_id_by_name("IRON_ORE");
    ids.gold_ore = sl.get_block_id_by_name("GOLD_ORE");
    ids.lapis_ore = sl.get_block_id_by_name("LAPIS_ORE");
    ids.diamond_ore = sl.get_block_id_by_name("DIAMOND_ORE");
    ids.gravel = sl.get_block_id_by_name("GRAVEL");
    ids.sand = sl.get_block_id_by_name("SAND");
    ids.reeds = sl.get_block_id_by_name("REEDS");
    ids.log_oak = sl.get_block_id_by_name("LOG_OAK");
    ids.leaves = sl.get_block_id_by_name("LEAVES");
    return ids;
}

// The remainder keeps the seed's sign because % cuts toward zero: seed -12420 gives -1. The fields
// share the seed and differ in frequency, so sand changes over far longer stretches than gravel.
TerrainGenerator::TerrainGenerator(std::int64_t seed, const BlockIds& ids)
    : seed_(seed),
      remainder_(seed % kSeedModulus),
      ids_(ids),
      terrain_(seed, kTerrainFrequency),
      gravel_(seed, kGravelFrequency),
      sand_(seed, kSandFrequency) {}

// The sign of c alone picks the end on overflow, which is right while k is a small cell index. For
// c = -1 and k = 15 the result is -1, the cell just before the origin.
std::int64_t TerrainGenerator::world_coordinate(std::int64_t c, std::int64_t k) {
    std::int64_t scaled = 0, out = 0;
    if (__builtin_mul_overflow(c, std::int64_t{16}, &scaled) || __builtin_add_overflow(scaled, k, &out)) {
        return c < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    }
    return out;
}

double TerrainGenerator::terrain_noise(std::int64_t x, std::int64_t y) const {
    return terrain_.sample(static_cast<double>(x), static_cast<double>(y));
}

double TerrainGenerator::gravel_noise(std::int64_t x, std::int64_t y) const {
    return gravel_.sample(static_cast<double>(x), static_cast<double>(y));
}

double TerrainGenerator::sand_noise(std::int64_t x, std::int64_t y) const {
    return sand_.sample(static_cast<double>(x), static_cast<double>(y));
}

// Samples the field along row 0 only, so chunks stacked above each other agree on where the
// surface of a column lies.
std::int64_t TerrainGenerator::surface_row(std::int64_t x) const {
    return to_int64_saturated(20.0 * terrain_noise(x, 0));
}

std::int64_t TerrainGenerator::joined_seed(std::initializer_list<std::int64_t> parts) {
    // The same walk as read_int over the joined text: each part's minus sign
    // flips the sign only while the digits so far make 0.
    constexpr std::uint64_t cap = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
    // Unsigned, so that it can hold 2^63, the size of the lowest int64. That value is the cap and
    // also marks a saturated reading.
    std::uint64_t magnitude = 0;
    bool negative = false;
    for (const std::int64_t part : parts) {
        char digits[24];
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, part);
        (void)ec;  // 24 bytes hold every int64
        for (const char* p = digits; p != end; ++p) {
            if (*p == '-') {
                // Parts {0, -3, 1} read as -31, since the digits before the minus make 0, while
                // {5, -3, 1} read as 531.
                if (magnitude == 0) negative = !negative;
                continue;
            }
            const auto digit = static_cast<std::uint64_t>(*p - '0');
            // The test comes before the multiplication, so the product cannot wrap. Once the cap
            // is reached, further digits leave it there.
            magnitude = magnitude > (cap - digit) / 10 ? cap : magnitude * 10 + digit;
        }
    }
    if (negative) {
        // Returned directly because 2^63 does not fit in an int64 that could then be negated.
        if (magnitude >= cap) return std::numeric_limits<std::int64_t>::min();
        return -static_cast<std::int64_t>(magnitude);
    }
    if (magnitude >= cap) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(magnitude);
}

std::int64_t TerrainGenerator::tree_seed(std::int64_t cx, std::int64_t j) const {
    return joined_seed({remainder_, cx, j});
}

// The order of the parts matters: another order reads as other numbers and would move the ores of
// existing worlds.
std::int64_t TerrainGenerator::ore_seed(std::int64_t cx, std::int64_t cy, std::int64_t i, std::int64_t j) const {
    return joined_seed({remainder_, cx, cy, i, j});
}

// Each call makes its own generator, so a draw does not depend on how many were made before it.
double TerrainGenerator::draw(std::int64_t seed) { return Random(seed).randf(); }

ChunkBlocks TerrainGenerator::generate_chunk(std::int64_t cx, std::int64_t cy, std::string_view world_type) const {
    return world_type == "flat" ? generate_flat(cy) : generate_default(cx, cy);
}

ChunkBlocks TerrainGenerator::generate_flat(std::int64_t cy) const {
    ChunkBlocks out;
    out.blocks = filled_grid(ids_.air);
    out.no_reach_blocks = filled_grid(ids_.air);
    out.back_blocks = filled_grid(ids_.air);
    if (cy <= -1) return out;
    if (cy >= 1) {
        out.blocks = filled_grid(ids_.stone);
        out.back_blocks = filled_grid(ids_.stone);
        return out;
    }
    for (int i = 0; i < 16; ++i) {
        // Row 0 is grass, rows 1 to 3 are dirt and rows 4 to 15 stone. The back wall is the same
        // except behind the grass, where it stays air.
        const std::int64_t solid = i == 0 ? ids_.grass_block : (i <= 3 ? ids_.dirt : ids_.stone);
        const std::int64_t back = i == 0 ? ids_.air : solid;
        out.blocks[i].fill(solid);
        out.back_blocks[i].fill(back);
    }
    return out;
}

ChunkBlocks TerrainGenerator::generate_default(std::int64_t cx, std::int64_t cy) const {
    ChunkBlocks out;
    out.blocks = filled_grid(ids_.air);
    out.no_reach_blocks = filled_grid(ids_.air);
    out.back_blocks = filled_grid(ids_.air);
    BlockGrid& solid = out.blocks;
    BlockGrid& front = out.no_reach_blocks;
    BlockGrid& back = out.back_blocks;

    std::int64_t xs[16], surface[16];
    double column_draw[16];
    for (int j = 0; j < 16; ++j) {
        xs[j] = world_coordinate(cx, j);
        surface[j] = surface_row(xs[j]);
        column_draw[j] = draw(tree_seed(cx, j));
    }

    // Terrain, then on the same cell the caves, gravel and sand: each of those
    // passes looks at its own cell only, so doing them together is the same
    // as doing them one after the other.
    Tree trees[256];
    // A column meets its surface in at most one row and only columns 2 to 13 qualify, so at most
    // 12 entries are used.
    int tree_count = 0;
    for (int i = 0; i < 16; ++i) {
        const std::int64_t y = world_coordinate(cy, i);
        for (int j = 0; j < 16; ++j) {
            const std::int64_t h = surface[j];
            if (y < h) continue;  // air, and a cave there changes nothing
            const std::int64_t x = xs[j];
            const double q = terrain_noise(x, y);
            const bool cave = kCaveLow < q && q < 0.0;
            std::int64_t cell = ids_.air;
            if (y == h) {
                cell = ids_.grass_block;
                // These limits keep the whole tree inside the chunk: the trunk takes rows i - 1 to
                // i - 3 and the leaves i - 4 and i - 5, reaching two columns to each side.
                if (column_draw[j] > kTreeChance && i >= 5 && j >= 2 && j <= 13 && !cave) {
                    trees[tree_count++] = Tree{j, i - 1, true};
                }
            } else if (static_cast<double>(y) < static_cast<double>(h) + 12.0 * (q + 1.0) / 2.0) {
                // The depth of the dirt follows the noise, from 0 to 12 rows below h. At q = 0 the
                // bound is h + 6, so rows h + 1 to h + 5 are dirt and h + 6 is stone.
                cell = ids_.dirt;
                back[i][j] = ids_.dirt;
            } else {
                back[i][j] = ids_.stone;
                if (cave) continue;  // the ore draw would be carved away
                const double r = draw(ore_seed(cx, cy, i, j));
                // Bands of one uniform draw: 5% coal, 3% iron, 0.5% gold, 0.5% lapis and 0.25%
                // diamond. A rare band too high up falls through to stone, not to another ore: r =
                // 0.082 at cy = 2 is stone.
                if (r > 0.0 && r <= 0.05) {
                    cell = ids_.coal_ore;
                } else if (r > 0.05 && r <= 0.08) {
                    cell = ids_.iron_ore;
                } else if (r > 0.08 && r <= 0.085 && cy > 2) {
                    cell = ids_.gold_ore;
                } else if (r > 0.085 && r <= 0.09 && cy > 2) {
                    cell = ids_.lapis_ore;
                } else if (r > 0.09 && r <= 0.0925 && cy > 3) {
                    cell = ids_.diamond_ore;
                } else {
                    cell = ids_.stone;
                }
            }
            if (cave) continue;  // the solid cell becomes air, the wall stays
            if (cell == ids_.stone) {
                if (gravel_noise(x, y) < kGravelBelow) cell = ids_.gravel;
            } else if (cell == ids_.grass_block || cell == ids_.dirt) {
                // Sand may replace the grass under a noted tree. The tree stays noted, and only
                // the reeds below can cancel it.
                if (sand_noise(x, y) < kSandBelow) cell = ids_.sand;
            }
            solid[i][j] = cell;
        }
    }

    // Compares with the lowest log: for a tree noted on row 9 that log is in row 8, so a reed put
    // in row 8 cancels the tree.
    auto remove_tree_at = [&](int col, int row) {
        for (int t = 0; t < tree_count; ++t)
            if (trees[t].col == col && trees[t].row == row) trees[t].alive = false;
    };

    // Reeds on the lowest sand of each column that has air above it.
    for (int c = 0; c < 16; ++c) {
        for (int r = 15; r >= 1; --r) {
            if (solid[r][c] != ids_.sand || solid[r - 1][c] != ids_.air) continue;
            if (column_draw[c] > kReedChance) {
                remove_tree_at(c, r);
                // Near the top edge there are fewer than three: sand in row 2 gets reeds in rows 1
                // and 0 only.
                for (int k = 1; k <= 3 && r - k >= 0; ++k) {
                    if (solid[r - k][c] != ids_.air) continue;
                    solid[r - k][c] = ids_.reeds;
                    remove_tree_at(c, r - k);
                }
            }
            // Reached whether or not the draw passed, so higher sand in the same column is not
            // tried.
            break;
        }
    }

    // Oak trees on the front layer. Trunks need rows 0..4 above the grass and
    // two columns on each side, which the listing guaranteed.
    for (int t = 0; t < tree_count; ++t) {
        if (!trees[t].alive) continue;
        const int c = trees[t].col, l = trees[t].row;
        for (int k = 0; k < 3; ++k) front[l - k][c] = ids_.log_oak;
        auto leaf = [&](int row, int col) {
            // Leaves give way to logs, while a later trunk overwrites leaves, so trees standing
            // close together keep whole trunks in whatever order they are placed.
            if (front[row][col] == ids_.log_oak) return;
            front[row][col] = ids_.leaves;
            if (solid[row][col] == ids_.reeds) solid[row][col] = ids_.air;
        };
        // With the lowest log in row 10, the logs fill rows 10 to 8, five leaves lie in row 7 and
        // three in row 6.
        for (int col = c - 2; col <= c + 2; ++col) leaf(l - 3, col);
        for (int col = c - 1; col <= c + 1; ++col) leaf(l - 4, col);
    }
    return out;
}

}  // namespace stratum
