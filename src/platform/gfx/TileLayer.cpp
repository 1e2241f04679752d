/*
 * Keeps a sparse, unbounded grid of tile ids in chunks of 16 x 16 cells and draws the part in view
 * from an atlas picture. Id 0 means an empty cell, and a chunk is held only while it has a filled
 * one, so the writing methods keep its filled count exact and drop it at zero. Reads of chunks not
 * held give 0. draw() needs set_atlas() first, which also works out which tiles can be drawn
 * without blending.
 */
#include "platform/gfx/TileLayer.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/DrawContext.h"

namespace stratum {
namespace {

// C++20 shifts of negative numbers are arithmetic: these are floor division and
// floor modulo by 16.
constexpr std::int64_t chunk_of(std::int64_t cell) { return cell >> 4; }
// Row by row within the chunk: cell (17, 2) has index 2 * 16 + 1 = 33, and (-1, -1) has 255.
constexpr int index_in_chunk(std::int64_t x, std::int64_t y) { return static_cast<int>(((y & 15) << 4) | (x & 15)); }

// Cell coordinates made from doubles are clamped to this, which leaves room in 64 bits for the + 1
// and the offsets added later.
constexpr std::int64_t kLimit = std::int64_t{1} << 60;

std::int64_t floor_cell(double v) {
    // Negated comparisons catch NaN too, which ends up at -kLimit instead of in an undefined cast.
    if (!(v > -static_cast<double>(kLimit))) return -kLimit;
    if (!(v < static_cast<double>(kLimit))) return kLimit;
    return static_cast<std::int64_t>(std::floor(v));
}

}  // namespace

// Multiplies as unsigned, where overflow wraps by definition, so negative coordinates are fine.
std::size_t TileLayer::ChunkKeyHash::operator()(const ChunkKey& k) const noexcept {
    const std::uint64_t a = static_cast<std::uint64_t>(k.x) * 0x9E3779B97F4A7C15ull;
    const std::uint64_t b = static_cast<std::uint64_t>(k.y) * 0xC2B2AE3D27D4EB4Full;
    return static_cast<std::size_t>(a ^ (b >> 29) ^ (b << 35));
}

TileLayer::TileLayer(std::string name, float cell_size) : name_(std::move(name)) { set_cell_size(cell_size); }

int TileLayer::get_cell(std::int64_t x, std::int64_t y) const {
    const auto it = chunks_.find({chunk_of(x), chunk_of(y)});
    if (it == chunks_.end()) return 0;
    return it->second.ids[index_in_chunk(x, y)];
}

// An id above MAX_ID leaves the cell as it was, while a negative one empties it.
void TileLayer::set_cell(std::int64_t x, std::int64_t y, int id) {
    if (id > MAX_ID) return;
    if (id < 0) id = 0;
    const ChunkKey key{chunk_of(x), chunk_of(y)};
    auto it = chunks_.find(key);
    if (it == chunks_.end()) {
        // Emptying a cell in a chunk not held must not create that chunk.
        if (id == 0) return;
        it = chunks_.emplace(key, Chunk{}).first;
    }
    Chunk& c = it->second;
    std::uint16_t& slot = c.ids[index_in_chunk(x, y)];
    if (slot == 0 && id != 0) ++c.filled;
    if (slot != 0 && id == 0) --c.filled;
    slot = static_cast<std::uint16_t>(id);
    // This ends the life of c and slot, so it has to stay the last step.
    if (c.filled == 0) chunks_.erase(it);
}

void TileLayer::clear() { chunks_.clear(); }

// Replaces the whole chunk: cells past the end of a short span become empty, and ids beyond
// CHUNK_CELLS are ignored.
template <class T>
void TileLayer::set_chunk_ids(std::int64_t cx, std::int64_t cy, std::span<const T> ids) {
    Chunk c;
    const std::size_t n = std::min<std::size_t>(ids.size(), CHUNK_CELLS);
    for (std::size_t i = 0; i < n; ++i) {
        c.ids[i] = static_cast<std::uint16_t>(ids[i]);
        if (ids[i] != 0) ++c.filled;
    }
    // An all-empty chunk is removed rather than stored, as in set_cell().
    if (c.filled == 0) chunks_.erase({cx, cy});
    else chunks_[{cx, cy}] = c;
}

void TileLayer::set_chunk(std::int64_t cx, std::int64_t cy, std::span<const std::uint8_t> ids) {
    set_chunk_ids(cx, cy, ids);
}

void TileLayer::set_chunk(std::int64_t cx, std::int64_t cy, std::span<const std::uint16_t> ids) {
    set_chunk_ids(cx, cy, ids);
}

std::array<std::uint16_t, TileLayer::CHUNK_CELLS> TileLayer::get_chunk(std::int64_t cx, std::int64_t cy) const {
    const auto it = chunks_.find({cx, cy});
    if (it == chunks_.end()) return {};
    return it->second.ids;
}

// Points into the stored chunk without copying, so the pointer is good only while that chunk is
// held; emptying its last cell ends that.
const std::array<std::uint16_t, TileLayer::CHUNK_CELLS>* TileLayer::chunk_cells(std::int64_t cx, std::int64_t cy) const {
    const auto it = chunks_.find({cx, cy});
    return it == chunks_.end() ? nullptr : &it->second.ids;
}

void TileLayer::erase_chunk(std::int64_t cx, std::int64_t cy) { chunks_.erase({cx, cy}); }

bool TileLayer::has_chunk(std::int64_t cx, std::int64_t cy) const { return chunks_.count({cx, cy}) != 0; }

std::size_t TileLayer::cell_count() const {
    std::size_t n = 0;
    for (const auto& [key, c] : chunks_) n += c.filled;
    return n;
}

// x1 and y1 are exclusive. Cells come out chunk by chunk, chunks in row order, and row by row
// within each chunk.
std::vector<TileLayer::Cell> TileLayer::used_cells_in(std::int64_t x0, std::int64_t y0, std::int64_t x1,
                                                      std::int64_t y1) const {
    std::vector<Cell> out;
    if (x1 <= x0 || y1 <= y0) return out;
    // The last chunk is taken from x1 - 1 because x1 itself is outside: x1 = 16 needs chunk 0
    // only.
    const std::int64_t cx0 = chunk_of(x0), cy0 = chunk_of(y0), cx1 = chunk_of(x1 - 1), cy1 = chunk_of(y1 - 1);
    std::vector<ChunkKey> keys;
    // Walk whichever is smaller: the chunks of the rectangle or the chunks held.
    const double span = (static_cast<double>(cx1) - cx0 + 1) * (static_cast<double>(cy1) - cy0 + 1);
    if (span <= static_cast<double>(chunks_.size())) {
        for (std::int64_t cy = cy0; cy <= cy1; ++cy)
            for (std::int64_t cx = cx0; cx <= cx1; ++cx)
                if (chunks_.count({cx, cy})) keys.push_back({cx, cy});
    } else {
        for (const auto& [key, c] : chunks_)
            if (key.x >= cx0 && key.x <= cx1 && key.y >= cy0 && key.y <= cy1) keys.push_back(key);
        // The map has no useful order, so sorting makes this branch give the same result as the
        // other.
        std::sort(keys.begin(), keys.end(), [](const ChunkKey& a, const ChunkKey& b) {
            return a.y != b.y ? a.y < b.y : a.x < b.x;
        });
    }
    for (const ChunkKey& k : keys) {
        const Chunk& c = chunks_.at(k);
        const std::int64_t bx = k.x * CHUNK_SIDE, by = k.y * CHUNK_SIDE;
        // Clips the rectangle to this chunk. For x from -1 to 17, chunk -1 (bx = -16) gives 15 to
        // 16, and chunk 1 (bx = 16) gives 0 to 1.
        const int lx0 = static_cast<int>(std::max<std::int64_t>(x0 - bx, 0));
        const int ly0 = static_cast<int>(std::max<std::int64_t>(y0 - by, 0));
        const int lx1 = static_cast<int>(std::min<std::int64_t>(x1 - bx, CHUNK_SIDE));
        const int ly1 = static_cast<int>(std::min<std::int64_t>(y1 - by, CHUNK_SIDE));
        for (int ly = ly0; ly < ly1; ++ly)
            for (int lx = lx0; lx < lx1; ++lx)
                if (c.ids[ly * CHUNK_SIDE + lx] != 0) out.push_back({bx + lx, by + ly});
    }
    return out;
}

std::vector<TileLayer::Cell> TileLayer::used_cells() const {
    // The full range spans far more chunks than can be held, so this walks the held chunks
    // instead.
    return used_cells_in(-kLimit, -kLimit, kLimit, kLimit);
}

void TileLayer::set_atlas(TexturePtr atlas, int tile_px, const Image* pixels) {
    atlas_ = std::move(atlas);
    // Without a given tile size it follows from the atlas width. A result of 0 makes draw() do
    // nothing.
    tile_px_ = tile_px > 0 ? tile_px : (atlas_ ? atlas_->width() / ATLAS_COLUMNS : 0);
    // Old flags and pixels go first, so a call without pixels leaves no tile marked opaque.
    opaque_.clear();
    atlas_pixels_.reset();
    if (!pixels || tile_px_ <= 0 || pixels->empty()) return;
    atlas_pixels_ = std::make_shared<const Image>(*pixels);
    const int rows = pixels->height / tile_px_;
    // Indexed by id, hence one extra entry for the unused id 0. Only whole rows count, so the scan
    // below cannot run past the bottom.
    opaque_.assign(static_cast<std::size_t>(rows) * ATLAS_COLUMNS + 1, false);
    for (int id = 1; id < static_cast<int>(opaque_.size()); ++id) {
        const RectI r = atlas_region(id, tile_px_);
        // A tile reaching past the right edge is not opaque, and its pixels are not read.
        bool solid = r.x + r.w <= pixels->width;
        for (int y = r.y; solid && y < r.y + r.h; ++y)
            for (int x = r.x; solid && x < r.x + r.w; ++x) solid = pixels->at(x, y).a == 255;
        opaque_[id] = solid;
    }
}

RectI TileLayer::atlas_region(int id, int tile_px) {
    if (id < 1 || tile_px <= 0) return {};
    // Ids start at 1: id 1 is the top left tile, and id ATLAS_COLUMNS + 1 starts the second row.
    return {((id - 1) % ATLAS_COLUMNS) * tile_px, ((id - 1) / ATLAS_COLUMNS) * tile_px, tile_px, tile_px};
}

void TileLayer::draw(DrawContext& ctx) const {
    if (!visible_ || !atlas_ || tile_px_ <= 0 || chunks_.empty()) return;
    const RectF view = ctx.visible_rect();
    if (view.empty()) return;
    const double cs = cell_size_;
    const std::int64_t x0 = floor_cell(view.x / cs), y0 = floor_cell(view.y / cs);
    // One past the last cell touched: with 16-unit cells, a view from 8 to 40 covers cells 0 to 2,
    // so x1 is 3.
    const std::int64_t x1 = floor_cell((static_cast<double>(view.x) + view.w) / cs) + 1;
    const std::int64_t y1 = floor_cell((static_cast<double>(view.y) + view.h) / cs) + 1;
    const std::int64_t cx0 = chunk_of(x0), cy0 = chunk_of(y0), cx1 = chunk_of(x1 - 1), cy1 = chunk_of(y1 - 1);
    const Texture& atlas = *atlas_;
    auto draw_chunk = [&](const ChunkKey& k, const Chunk& c) {
        const std::int64_t bx = k.x * CHUNK_SIDE, by = k.y * CHUNK_SIDE;
        const int lx0 = static_cast<int>(std::max<std::int64_t>(x0 - bx, 0));
        const int ly0 = static_cast<int>(std::max<std::int64_t>(y0 - by, 0));
        const int lx1 = static_cast<int>(std::min<std::int64_t>(x1 - bx, CHUNK_SIDE));
        const int ly1 = static_cast<int>(std::min<std::int64_t>(y1 - by, CHUNK_SIDE));
        for (int ly = ly0; ly < ly1; ++ly) {
            for (int lx = lx0; lx < lx1; ++lx) {
                const int id = c.ids[ly * CHUNK_SIDE + lx];
                if (id == 0) continue;
                const RectF dst{static_cast<float>((bx + lx) * cs), static_cast<float>((by + ly) * cs),
                                static_cast<float>(cs), static_cast<float>(cs)};
                // Ids beyond the table count as not opaque and are drawn the ordinary way.
                const bool opaque = static_cast<std::size_t>(id) < opaque_.size() && opaque_[id];
                ctx.draw_region(atlas, atlas_region(id, tile_px_), dst, modulate_, false, opaque);
            }
        }
    };
    // Counted in doubles because the product can exceed 64 bits when the view is huge. The smaller
    // set is walked, as in used_cells_in().
    const double span = (static_cast<double>(cx1) - cx0 + 1) * (static_cast<double>(cy1) - cy0 + 1);
    if (span <= static_cast<double>(chunks_.size())) {
        for (std::int64_t cy = cy0; cy <= cy1; ++cy) {
            for (std::int64_t cx = cx0; cx <= cx1; ++cx) {
                const auto it = chunks_.find({cx, cy});
                if (it != chunks_.end()) draw_chunk(it->first, it->second);
            }
        }
    } else {
        // No sorting here: cells of one layer do not overlap, so the order of chunks does not
        // matter.
        for (const auto& [key, c] : chunks_)
            if (key.x >= cx0 && key.x <= cx1 && key.y >= cy0 && key.y <= cy1) draw_chunk(key, c);
    }
}

}  // namespace stratum
