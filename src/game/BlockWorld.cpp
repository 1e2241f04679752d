/*
 * Stores block ids per layer, with an optional mini-map copy, and stamps each written chunk with
 * the next number of one shared counter. Readers compare these numbers to learn whether what they
 * derived from the blocks is still current.
 */
#include "game/BlockWorld.h"

#include <algorithm>

namespace stratum {

BlockWorld::BlockWorld()
    : layers_{TileLayer("solid"), TileLayer("no_reach"), TileLayer("back")},
      mini_map_layers_{TileLayer("solid"), TileLayer("no_reach"), TileLayer("back")} {}

void BlockWorld::set(GridPos cell, BlockLayer layer, int id, bool with_mini_map) {
    layers_[index(layer)].set_cell(cell.x, cell.y, id);
    // The revision advances even when the id written equals the old one.
    touch(chunk_of_cell(cell));
    if (with_mini_map) mini_map_layers_[index(layer)].set_cell(cell.x, cell.y, id);
}

void BlockWorld::set_chunk(GridPos chunk, const ChunkIds& solid, const ChunkIds& no_reach, const ChunkIds& back,
                           bool with_mini_map) {
    // The order must follow the numeric values of BlockLayer, because index() is a plain cast.
    const std::array<const ChunkIds*, 3> ids = {&solid, &no_reach, &back};
    for (const BlockLayer layer : ALL_BLOCK_LAYERS) {
        layers_[index(layer)].set_chunk(chunk.x, chunk.y, *ids[index(layer)]);
        if (with_mini_map) mini_map_layers_[index(layer)].set_chunk(chunk.x, chunk.y, *ids[index(layer)]);
    }
    touch(chunk);
}

BlockWorld::ChunkIds BlockWorld::chunk_ids(GridPos chunk, BlockLayer layer) const {
    return layers_[index(layer)].get_chunk(chunk.x, chunk.y);
}

void BlockWorld::erase_chunk(GridPos chunk) {
    for (TileLayer& l : layers_) l.erase_chunk(chunk.x, chunk.y);
    for (TileLayer& l : mini_map_layers_) l.erase_chunk(chunk.x, chunk.y);
    revisions_.erase(chunk);
    // The chunk's own revision falls back to 0, but the shared counter still advances. It never
    // restarts, so a chunk written again later gets a number it has not had before.
    ++last_revision_;
}

void BlockWorld::clear() {
    for (TileLayer& l : layers_) l.clear();
    for (TileLayer& l : mini_map_layers_) l.clear();
    revisions_.clear();
    ++last_revision_;
}

std::uint8_t BlockWorld::block_byte(std::int64_t solid_id, std::int64_t no_reach_id) {
    // Ids (0, 7) give 7 and (300, 7) give 255. A negative solid id is not 0, so it hides the
    // no_reach one and is clamped to 0.
    const std::int64_t id = solid_id != 0 ? solid_id : no_reach_id;
    return static_cast<std::uint8_t>(std::clamp<std::int64_t>(id, 0, 255));
}

void BlockWorld::set_atlas(const TexturePtr& atlas, const Image* pixels) {
    for (TileLayer& l : layers_) l.set_atlas(atlas, 0, pixels);
    for (TileLayer& l : mini_map_layers_) l.set_atlas(atlas, 0, pixels);
    // The wall behind is drawn darker than the blocks in front of it.
    layers_[index(BlockLayer::back)].set_modulate(Color(0.55f, 0.55f, 0.55f, 1.0f));
}

}  // namespace stratum
