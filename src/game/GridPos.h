#pragma once
// An integer pair: a cell of the block grid or a chunk of the world
// (x to the right, y downward).
#include <compare>
#include <cstdint>
#include <string>

#include "platform/util/Text.h"

namespace stratum {

struct GridPos {
    std::int64_t x = 0;
    std::int64_t y = 0;
    // Spelled out so GridPos(x, y) builds on every compiler, not only where
    // parentheses may initialise an aggregate.
    constexpr GridPos() = default;
    constexpr GridPos(std::int64_t x_, std::int64_t y_) : x(x_), y(y_) {}
    friend bool operator==(const GridPos&, const GridPos&) = default;
    // Column first, then row: the order of the chunk store and the sets of chunks.
    friend auto operator<=>(const GridPos&, const GridPos&) = default;
};

// The chunk that holds a cell: cells -16..-1 lie in chunk -1.
inline GridPos chunk_of_cell(GridPos cell) { return {cell_to_chunk(cell.x), cell_to_chunk(cell.y)}; }
// The chunk of the block under a point in pixels.
inline GridPos chunk_of_point(double x, double y) { return chunk_of_cell({pixel_to_cell(x), pixel_to_cell(y)}); }
inline std::string chunk_key(GridPos chunk) { return chunk_key(chunk.x, chunk.y); }

}  // namespace stratum
