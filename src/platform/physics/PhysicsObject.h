#pragma once
// A handle to something an area sensor can overlap: a whole tile layer (seen as
// one body), a kinematic body or another sensor of the same space.
#include <compare>
#include <cstdint>

namespace stratum {

struct PhysicsObject {
    enum class Kind : std::uint8_t { tile_layer, body, sensor };
    Kind kind = Kind::body;
    std::uint32_t id = 0;

    friend constexpr auto operator<=>(const PhysicsObject&, const PhysicsObject&) = default;
};

}  // namespace stratum
