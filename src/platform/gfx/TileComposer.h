#pragma once
// Composes the picture of one chunk of tile layers in memory, with its light
// multiplied in, for a context to upload as one texture. Drawing a chunk tile
// by tile costs a scaled copy per cell every frame; the composed picture is
// one plain copy, redrawn only when the chunk changes.
//
// The result matches what the software renderer draws tile by tile: the
// atlas is scaled to the cell size once with the renderer's own nearest
// stretch (and the layer's modulate), a tile is copied or blended with the
// renderer's arithmetic, and the light is stretched with the renderer's own
// linear stretch and multiplied as its multiply blend does. Pixels are
// ARGB8888, the renderers' order.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/image/Image.h"

namespace stratum {

class LightOverlay;
class TileLayer;

// How a cell of a composed chunk covers what lies under it, so that it can
// be copied without blending (opaque) or left out (clear).
enum class CellCover : std::uint8_t { clear, opaque, partial };
using ChunkCover = std::array<CellCover, 256>;

// A block of a chunk's cells, [x0, x1) across and [y0, y1) down, in cells.
struct ChunkRegion {
    int x0 = 0, y0 = 0, x1 = 16, y1 = 16;
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    bool valid() const { return 0 <= x0 && x0 < x1 && x1 <= 16 && 0 <= y0 && y0 < y1 && y1 <= 16; }
    friend bool operator==(const ChunkRegion&, const ChunkRegion&) = default;
};

class TileComposer {
public:
    TileComposer();
    ~TileComposer();
    TileComposer(const TileComposer&) = delete;
    TileComposer& operator=(const TileComposer&) = delete;

    // Chunk (cx, cy) of each layer in order (the first at the back), then
    // `light` (null or empty: unlit) stretched over the chunk, into `out`
    // (side x side pixels, side = 16 cells of the first layer's size; cleared
    // to transparent first). False, with `out` untouched, when a layer with
    // cells has no atlas pixels or the layers disagree on the cell size.
    // `cover`, when given, says per cell (row order) how it covers.
    // With `region`, only those cells are composed: `out` then holds the
    // region's pixels alone (region width x height cells), the very pixels
    // the whole picture has there, and only the region's cells of `cover`
    // are written. A changed cell or a light change near it then costs its
    // neighbourhood, not the chunk.
    bool compose(std::span<const TileLayer* const> layers, std::int64_t cx, std::int64_t cy, const LightOverlay* light,
                 std::vector<std::uint32_t>& out, int& side, ChunkCover* cover = nullptr,
                 const ChunkRegion* region = nullptr);

    // Forgets the scaled atlases (a pack change drops the old atlas anyway;
    // this frees their memory at once).
    void clear_cache();

private:
    struct ScaledAtlas;
    const ScaledAtlas* scaled_for(const TileLayer& layer, int cell);
    // The light stretched by SDL itself, into light_.
    bool stretch_light(const LightOverlay& light, int side);
    // Whether our stretch of a grey light gives SDL's pixels here.
    static bool own_stretch_matches();

    std::vector<std::unique_ptr<ScaledAtlas>> atlases_;
    std::vector<std::uint8_t> light_;  // the stretched grey light, side x side
    std::vector<std::uint32_t> light_source_;
};

}  // namespace stratum
