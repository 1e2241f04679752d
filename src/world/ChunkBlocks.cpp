/*
 * Fills, writes, reads and checks 16 by 16 grids of block ids. Reading is lenient and mends what
 * it can, while is_grid_value is the strict test for callers that must refuse a malformed grid.
 */
#include "world/ChunkBlocks.h"

namespace stratum {

BlockGrid filled_grid(std::int64_t id) {
    BlockGrid grid;
    for (auto& row : grid) row.fill(id);
    return grid;
}

Value grid_to_value(const BlockGrid& grid) {
    Value out = Value::array();
    for (const auto& row : grid) {
        Value r = Value::array();
        for (std::int64_t id : row) r.push_back(id);
        out.push_back(std::move(r));
    }
    return out;
}

BlockGrid grid_from_value(const Value& value, std::int64_t fill) {
    // The grid starts out full of `fill`, so whatever the loops skip keeps it: a value with 3 rows
    // leaves rows 3 to 15 at `fill`.
    BlockGrid grid = filled_grid(fill);
    if (!value.is_array()) return grid;
    const std::size_t rows = value.size() < 16 ? value.size() : 16;
    for (std::size_t i = 0; i < rows; ++i) {
        const Value& row = value[i];
        if (!row.is_array()) continue;
        const std::size_t cols = row.size() < 16 ? row.size() : 16;
        for (std::size_t j = 0; j < cols; ++j) {
            if (row[j].is_number()) grid[i][j] = value_int(row[j], fill);
        }
    }
    return grid;
}

bool is_grid_value(const Value& value) {
    if (!value.is_array() || value.size() != 16) return false;
    for (const auto& row : value) {
        if (!row.is_array() || row.size() != 16) return false;
        // A real number fails here, although grid_from_value accepts it through value_int.
        for (const auto& cell : row)
            if (!cell.is_number_integer() && !cell.is_number_unsigned()) return false;
    }
    return true;
}

}  // namespace stratum
