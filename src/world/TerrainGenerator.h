#pragma once
// The terrain of chunks never generated before, from the world's seed.
// Everything comes from the seed: three noise fields (terrain and caves,
// gravel, sand) and one seeded draw per column (trees and reeds) and per deep
// cell (ores), so a chunk comes out the same on every run.
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/util/Noise.h"
#include "world/ChunkBlocks.h"

namespace stratum {

class GameData;

class TerrainGenerator {
public:
    // The ids of the blocks the generator places.
    struct BlockIds {
        std::int64_t air = 0, grass_block = 0, dirt = 0, stone = 0, coal_ore = 0, iron_ore = 0, gold_ore = 0,
                     lapis_ore = 0, diamond_ore = 0, gravel = 0, sand = 0, reeds = 0, log_oak = 0, leaves = 0;
    };
    // Looked up by name in the current id table.
    static BlockIds block_ids_of(const GameData& data);

    TerrainGenerator(std::int64_t seed, const BlockIds& ids);

    // "flat" gives the flat world, any other type the default one.
    ChunkBlocks generate_chunk(std::int64_t cx, std::int64_t cy, std::string_view world_type) const;
    ChunkBlocks generate_flat(std::int64_t cy) const;
    ChunkBlocks generate_default(std::int64_t cx, std::int64_t cy) const;

    // World block coordinate of cell k of chunk c (16 c + k), held at the
    // ends of the integer range.
    static std::int64_t world_coordinate(std::int64_t c, std::int64_t k);
    // The surface row of world column x: 20 N(x, 0) cut toward zero, -20..20.
    std::int64_t surface_row(std::int64_t x) const;
    // The three noise fields at a world block.
    double terrain_noise(std::int64_t x, std::int64_t y) const;
    double gravel_noise(std::int64_t x, std::int64_t y) const;
    double sand_noise(std::int64_t x, std::int64_t y) const;

    // The seeds of the draws, made as the decimal texts of their parts
    // joined and read back with the game's integer reading. A column's tree
    // and reed draws share one seed.
    std::int64_t tree_seed(std::int64_t cx, std::int64_t j) const;
    std::int64_t ore_seed(std::int64_t cx, std::int64_t cy, std::int64_t i, std::int64_t j) const;
    // The integer reading of the joined decimal texts of `parts`, without
    // building the text; saturates like the reading does.
    static std::int64_t joined_seed(std::initializer_list<std::int64_t> parts);
    // The first uniform real in [0, 1) of the generator seeded with `seed`.
    static double draw(std::int64_t seed);

    std::int64_t seed() const { return seed_; }
    // The seed's remainder by 12419, with the seed's sign.
    std::int64_t seed_remainder() const { return remainder_; }
    const BlockIds& ids() const { return ids_; }

private:
    std::int64_t seed_;
    std::int64_t remainder_;
    BlockIds ids_;
    Noise terrain_;  // also the caves
    Noise gravel_;
    Noise sand_;
};

}  // namespace stratum
