#pragma once
// The three block layers of one chunk as plain data: 16 rows (row 0 at the
// top) of 16 block ids (column 0 at the left), 0 for an empty cell. The
// generator makes them, the chunk files store them, the game scene moves
// them to and from its tile layers.
#include <array>
#include <cstdint>

#include "platform/io/Value.h"

namespace stratum {

using BlockRow = std::array<std::int64_t, 16>;
using BlockGrid = std::array<BlockRow, 16>;

struct ChunkBlocks {
    BlockGrid blocks{};           // the solid layer
    BlockGrid no_reach_blocks{};  // the layer in front that nothing collides with
    BlockGrid back_blocks{};      // the wall behind
    friend bool operator==(const ChunkBlocks&, const ChunkBlocks&) = default;
};

// Every cell of the grid set to `id`.
BlockGrid filled_grid(std::int64_t id);
// A grid as 16 lists of 16 whole numbers, the form of the chunk files.
Value grid_to_value(const BlockGrid& grid);
// Reads that form back. Files are not trusted: a missing row or cell, or a
// cell that is no number, reads as `fill`; extra rows and cells are ignored.
BlockGrid grid_from_value(const Value& value, std::int64_t fill = 0);
// True when the value is exactly 16 lists of 16 whole numbers.
bool is_grid_value(const Value& value);

}  // namespace stratum
