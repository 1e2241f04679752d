// The terrain generator as the world store offers it: a fresh generator per call,
// so nothing carries over from one chunk to the next.
#include "platform/util/Text.h"
#include "world/TerrainGenerator.h"
#include "world/WorldStore.h"

namespace stratum {

ChunkBlocks WorldStore::generate_chunk(std::array<std::int64_t, 2> pos, std::string_view got_seed,
                                       std::string_view world_type) const {
    return generate_chunk(pos, read_int(got_seed), world_type);
}

ChunkBlocks WorldStore::generate_chunk(std::array<std::int64_t, 2> pos, std::int64_t got_seed,
                                       std::string_view world_type) const {
    const TerrainGenerator generator(got_seed, TerrainGenerator::block_ids_of(data_));
    return generator.generate_chunk(pos[0], pos[1], world_type);
}

}  // namespace stratum
