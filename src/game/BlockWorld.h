#pragma once
// The blocks of the world: the three layers (solid, no_reach, back) and the
// mini-map's copy of each. Every write goes through here, so a layer and its
// copy never disagree; the dedicated server, which has no mini-map, keeps the
// copies empty. The rules of what may be written live with the scene
// (set_block); this part only stores.
#include <array>
#include <cstdint>
#include <map>

#include "game/GridPos.h"
#include "platform/gfx/TileLayer.h"
#include "world/BlockLayer.h"

namespace stratum {

class BlockWorld {
public:
    static constexpr int CHUNK_SIDE = TileLayer::CHUNK_SIDE;
    static constexpr int CHUNK_CELLS = TileLayer::CHUNK_CELLS;
    using ChunkIds = std::array<std::uint16_t, CHUNK_CELLS>;
    using BlockBytes = std::array<std::uint8_t, CHUNK_CELLS>;

    BlockWorld();

    const TileLayer& layer(BlockLayer layer) const { return layers_[index(layer)]; }
    const TileLayer& mini_map_layer(BlockLayer layer) const { return mini_map_layers_[index(layer)]; }

    // The block of a cell, 0 for an empty one.
    std::int64_t get(GridPos cell, BlockLayer layer) const { return layers_[index(layer)].get_cell(cell.x, cell.y); }
    // Writes one cell (0 empties it), and its mini-map copy when with_mini_map.
    void set(GridPos cell, BlockLayer layer, int id, bool with_mini_map);

    // A whole chunk of each layer, as a file or a peer gives it.
    void set_chunk(GridPos chunk, const ChunkIds& solid, const ChunkIds& no_reach, const ChunkIds& back,
                   bool with_mini_map);
    ChunkIds chunk_ids(GridPos chunk, BlockLayer layer) const;
    // Empties a chunk of every layer and copy.
    void erase_chunk(GridPos chunk);
    // Empties every layer and copy.
    void clear();

    // The byte the light reads for a cell: the solid block, else the no_reach one.
    static std::uint8_t block_byte(std::int64_t solid_id, std::int64_t no_reach_id);
    std::uint8_t block_byte_at(GridPos cell) const {
        return block_byte(get(cell, BlockLayer::solid), get(cell, BlockLayer::no_reach));
    }

    // Changes whenever a cell of the chunk is written (on any layer), and is
    // never the same for two different contents; 0 for a chunk never written.
    // Counts every change of any cell, chunk or the whole world: what was
    // read at one count still holds while the count stays.
    // (Every change takes the next revision, also those no chunk keeps.)
    std::uint64_t changes() const { return last_revision_; }
    std::uint64_t revision(GridPos chunk) const {
        const auto it = revisions_.find(chunk);
        return it == revisions_.end() ? 0 : it->second;
    }

    // Puts a tile atlas on every layer and copy (nullptr: flat colours).
    void set_atlas(const TexturePtr& atlas, const Image* pixels);
    // The colour a layer is drawn with (the layer switch dims the one not edited).
    void set_layer_modulate(BlockLayer layer, const Color& color) { layers_[index(layer)].set_modulate(color); }

private:
    static std::size_t index(BlockLayer layer) { return static_cast<std::size_t>(layer); }
    std::array<TileLayer, 3> layers_;
    std::array<TileLayer, 3> mini_map_layers_;
    void touch(GridPos chunk) { revisions_[chunk] = ++last_revision_; }
    std::map<GridPos, std::uint64_t> revisions_;
    std::uint64_t last_revision_ = 0;
};

}  // namespace stratum
