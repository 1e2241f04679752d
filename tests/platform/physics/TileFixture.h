#pragma once
// A small tile world drawn as text: '#' collides, anything else is empty. Row 0
// is cell y = 0, column 0 is cell x = 0; cells outside the drawing are empty.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/physics/TileCells.h"

namespace stratum::test {

struct TileFixture {
    std::vector<std::string> rows;

    bool colliding(std::int64_t x, std::int64_t y) const {
        if (y < 0 || y >= static_cast<std::int64_t>(rows.size())) return false;
        const std::string& row = rows[static_cast<std::size_t>(y)];
        return x >= 0 && x < static_cast<std::int64_t>(row.size()) && row[static_cast<std::size_t>(x)] == '#';
    }
    CellQuery query() const {
        return [this](std::int64_t x, std::int64_t y) { return colliding(x, y); };
    }
};

}  // namespace stratum::test
