#pragma once
// Everything the scene holds of one loaded chunk, in one record of the chunk
// store: the chunk record the files keep, its expiry, the block bytes the
// light reads, and its light. Freeing the chunk drops the record, so no part
// of it can be left behind.
#include <array>
#include <cstdint>
#include <optional>

#include "platform/core/NodeHandle.h"
#include "world/Chunk.h"

namespace stratum {

class ChunkLight;

struct LoadedChunk {
    static constexpr int SIDE = 16;
    static constexpr int CELLS = SIDE * SIDE;
    using BlockBytes = std::array<std::uint8_t, CELLS>;
    using Levels = std::array<std::uint8_t, CELLS>;
    using SkyRow = std::array<std::uint8_t, SIDE>;

    // The light of a chunk: the node with its image, the levels of its last
    // pass (what the neighbours read at the borders), the sky levels alone,
    // and the chunk's copy on the mini-map.
    struct Light {
        NodeHandle<ChunkLight> node;
        std::optional<Levels> levels;
        std::optional<Levels> sky_levels;
        NodeHandle<ChunkLight> mini_map;
    };

    Chunk record;
    // Seconds left before the chunk is freed; it counts down only once set.
    std::optional<double> expiry;
    // One byte per cell for the light (see BlockWorld::block_byte).
    std::optional<BlockBytes> bytes;
    // The sky light entering the chunk's top row, handed down from above.
    std::optional<SkyRow> sky_row;
    Light light;
};

}  // namespace stratum
