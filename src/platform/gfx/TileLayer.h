#pragma once
// A sparse grid of block ids by cell (0 is air, an empty cell), stored by
// 16 x 16 chunks, drawn through a 10-wide tile atlas: id n is the atlas cell
// ((n - 1) % 10, (n - 1) / 10). Works with no renderer at all; the dedicated
// server keeps its layers only to save chunks and compute light.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Color.h"
#include "platform/gfx/Rect.h"
#include "platform/gfx/Texture.h"
#include "platform/image/Image.h"

namespace stratum {

class DrawContext;

class TileLayer {
public:
    static constexpr int CHUNK_SIDE = 16;
    static constexpr int CHUNK_CELLS = CHUNK_SIDE * CHUNK_SIDE;
    static constexpr int ATLAS_COLUMNS = 10;
    static constexpr int MAX_ID = 0xFFFF;

    struct Cell {
        std::int64_t x = 0, y = 0;
        friend bool operator==(const Cell&, const Cell&) = default;
    };

    explicit TileLayer(std::string name = {}, float cell_size = 50.0f);

    const std::string& name() const { return name_; }

    // ---- cells ----
    int get_cell(std::int64_t x, std::int64_t y) const;
    // An id of 0 (or less) empties the cell; ids above MAX_ID are refused.
    void set_cell(std::int64_t x, std::int64_t y, int id);
    void erase_cell(std::int64_t x, std::int64_t y) { set_cell(x, y, 0); }
    void clear();

    // ---- whole chunks (index y * 16 + x within the chunk) ----
    // Fewer than 256 ids leave the rest of the chunk empty; more are ignored.
    void set_chunk(std::int64_t cx, std::int64_t cy, std::span<const std::uint8_t> ids);
    void set_chunk(std::int64_t cx, std::int64_t cy, std::span<const std::uint16_t> ids);
    // The chunk's 256 ids; all zero for a chunk with no blocks.
    std::array<std::uint16_t, CHUNK_CELLS> get_chunk(std::int64_t cx, std::int64_t cy) const;
    // The chunk's ids in place; null for a chunk with no blocks.
    const std::array<std::uint16_t, CHUNK_CELLS>* chunk_cells(std::int64_t cx, std::int64_t cy) const;
    void erase_chunk(std::int64_t cx, std::int64_t cy);
    bool has_chunk(std::int64_t cx, std::int64_t cy) const;

    // ---- listing ----
    std::size_t cell_count() const;
    std::size_t chunk_count() const { return chunks_.size(); }
    // Non-empty cells with x0 <= x < x1 and y0 <= y < y1, by chunk rows then
    // chunk columns, row order within a chunk.
    std::vector<Cell> used_cells_in(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) const;
    std::vector<Cell> used_cells() const;

    // ---- drawing ----
    // tile_px 0: the atlas is 10 tiles wide, so a tile is width / 10 pixels.
    // Given the atlas's pixels too, tiles with no transparent pixel are drawn
    // without blending.
    void set_atlas(TexturePtr atlas, int tile_px = 0, const Image* pixels = nullptr);
    const TexturePtr& atlas() const { return atlas_; }
    // The atlas's pixels when set_atlas was given them (pictures composed in memory read them).
    const std::shared_ptr<const Image>& atlas_pixels() const { return atlas_pixels_; }
    // Whether tile `id` has no transparent pixel (known only with the atlas's pixels).
    bool is_opaque(int id) const { return id >= 0 && static_cast<std::size_t>(id) < opaque_.size() && opaque_[id]; }
    int tile_px() const { return tile_px_; }
    void set_modulate(const Color& c) { modulate_ = c; }
    const Color& modulate() const { return modulate_; }
    void set_cell_size(float size) { cell_size_ = size > 0 ? size : cell_size_; }
    float cell_size() const { return cell_size_; }
    void set_visible(bool on) { visible_ = on; }
    bool is_visible() const { return visible_; }

    // The atlas pixels of id n (n >= 1) for tiles of tile_px pixels.
    static RectI atlas_region(int id, int tile_px);
    // Cell (x, y) covers [x * cell_size, (x + 1) * cell_size) in the layer's space;
    // only the cells inside the context's visible rectangle are drawn.
    void draw(DrawContext& ctx) const;

private:
    struct ChunkKey {
        std::int64_t x, y;
        friend bool operator==(const ChunkKey&, const ChunkKey&) = default;
    };
    struct ChunkKeyHash {
        std::size_t operator()(const ChunkKey& k) const noexcept;
    };
    // 514 bytes a chunk; a chunk whose last block goes is freed.
    struct Chunk {
        std::array<std::uint16_t, CHUNK_CELLS> ids{};
        std::uint16_t filled = 0;
    };
    template <class T>
    void set_chunk_ids(std::int64_t cx, std::int64_t cy, std::span<const T> ids);

    std::string name_;
    std::unordered_map<ChunkKey, Chunk, ChunkKeyHash> chunks_;
    TexturePtr atlas_;
    std::shared_ptr<const Image> atlas_pixels_;
    int tile_px_ = 0;
    std::vector<bool> opaque_;  // by id
    Color modulate_;
    float cell_size_ = 50.0f;
    bool visible_ = true;
};

}  // namespace stratum
