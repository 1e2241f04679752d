/*
 * Draws the world's block layers from cached textures, one per chunk. Each draw drops the pictures
 * of unloaded chunks, then compares a fresh stamp with the stored one for the loaded chunks in the
 * view and its margin. Stale pictures that cannot wait are composed on the spot; the rest go into
 * a sorted list worked off within a count and a time limit. Only then is the map trimmed to its
 * cap and the view copied out, so the copying finds what the same call composed.
 */
#include "game/ChunkPictures.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <vector>

#include "game/BlockWorld.h"
#include "platform/gfx/DrawContext.h"

namespace stratum {

namespace {

// Floor, not truncation, so pixel -1 falls in chunk -1 and not in chunk 0. The clamp keeps a huge
// coordinate inside what the cast to 64 bits can hold.
std::int64_t chunk_floor(double px) {
    const double c = std::floor(px / ChunkPictures::CHUNK_PX);
    return static_cast<std::int64_t>(std::clamp(c, -4.0e15, 4.0e15));
}

// Packs a tint into the low 32 bits, 8 per channel with red lowest. Channels are clamped and
// rounded, so 0.5 gives 128, and a change too small to move a byte is no new tint.
std::uint64_t tint_bits(const Color& c) {
    const auto b = [](float v) { return static_cast<std::uint64_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return b(c.r) | b(c.g) << 8 | b(c.b) << 16 | b(c.a) << 24;
}

// Back wall first, then the solid blocks, then what grows in front of them.
constexpr std::array<BlockLayer, 3> kOrder = {BlockLayer::back, BlockLayer::solid, BlockLayer::no_reach};

}  // namespace

// The block world is held by address and must outlive this node. Without light_of the chunks are
// composed unlit; without is_loaded no picture is kept.
ChunkPictures::ChunkPictures(const BlockWorld& blocks, std::function<const LightOverlay*(GridPos)> light_of,
                             std::function<bool(GridPos)> is_loaded)
    : Node2D("ChunkPictures"), blocks_(&blocks), light_of_(std::move(light_of)), is_loaded_(std::move(is_loaded)) {}

void ChunkPictures::forget(GridPos chunk) { pictures_.erase(chunk); }

ChunkPictures::Stamp ChunkPictures::stamp_of(GridPos chunk) const {
    Stamp s;
    s.blocks = blocks_->revision(chunk);
    const LightOverlay* light = light_of_ ? light_of_(chunk) : nullptr;
    s.light = light && !light->empty() ? light->revision() : 0;
    const TileLayer& solid = blocks_->layer(BlockLayer::solid);
    s.atlas = solid.atlas_pixels().get();
    int shift = 0;
    for (const BlockLayer l : kOrder) {
        s.tints ^= tint_bits(blocks_->layer(l).modulate()) << shift;
        shift += 16;
    }
    return s;
}

bool ChunkPictures::compose(DrawContext& context, GridPos chunk, const Stamp& stamp) {
    const std::array<const TileLayer*, 3> layers = {&blocks_->layer(kOrder[0]), &blocks_->layer(kOrder[1]),
                                                    &blocks_->layer(kOrder[2])};
    const LightOverlay* light = light_of_ ? light_of_(chunk) : nullptr;
    // The entry is made, or the present one taken, before composing, so that the texture and cover
    // are written in place. A failure removes it again, and with it any older picture of the
    // chunk.
    Picture& p = pictures_[chunk];
    if (!context.compose_chunk_picture(p.texture, layers, chunk.x, chunk.y, light, &p.cover)) {
        pictures_.erase(chunk);
        unable_ = true;
        return false;
    }
    p.stamp = stamp;
    ++composed_last_frame_;
    return true;
}

void ChunkPictures::draw_picture(DrawContext& context, GridPos chunk, const Picture& picture) {
    const Texture& t = *picture.texture;
    const int cell = t.width() / 16;
    const double cell_px = CHUNK_PX / 16.0;
    // Runs of one kind along a row, joined with the same run of the rows
    // below: a copy costs the renderer a fixed price on top of its pixels,
    // so a chunk of solid stone is one copy, not sixteen.
    struct Run {
        int x0, x1, row0, rows;
        CellCover kind;
    };
    const auto emit = [&](const Run& r) {
        if (r.kind == CellCover::clear) return;
        const RectF dst{static_cast<float>(static_cast<double>(chunk.x) * CHUNK_PX + r.x0 * cell_px),
                        static_cast<float>(static_cast<double>(chunk.y) * CHUNK_PX + r.row0 * cell_px),
                        static_cast<float>((r.x1 - r.x0) * cell_px), static_cast<float>(r.rows * cell_px)};
        context.draw_region(t, {r.x0 * cell, r.row0 * cell, (r.x1 - r.x0) * cell, r.rows * cell}, dst, Color(), false,
                            r.kind == CellCover::opaque);
    };
    std::vector<Run> open, next;
    open.reserve(16);
    next.reserve(16);
    for (int row = 0; row < 16; ++row) {
        next.clear();
        int x = 0;
        while (x < 16) {
            const CellCover kind = picture.cover[static_cast<std::size_t>(row * 16 + x)];
            int end = x + 1;
            while (end < 16 && picture.cover[static_cast<std::size_t>(row * 16 + end)] == kind) ++end;
            Run run{x, end, row, 1, kind};
            // A run of the row above is carried on only when both ends and the kind match. The
            // copy gets one more row and the old run is zeroed, so the loop after this row emits
            // just the runs that ended. Opaque cells 0 to 9 in rows 0 to 3 make one run of 4 rows,
            // emitted while row 4 is handled if that row differs.
            for (Run& o : open) {
                if (o.rows > 0 && o.x0 == x && o.x1 == end && o.kind == kind) {
                    run = o;
                    ++run.rows;
                    o.rows = 0;  // carried on
                    break;
                }
            }
            next.push_back(run);
            x = end;
        }
        for (const Run& o : open)
            if (o.rows > 0) emit(o);
        open.swap(next);
    }
    // Runs that reach the bottom row have no later row to end them, so they are emitted here.
    for (const Run& o : open) emit(o);
}

std::size_t ChunkPictures::picture_bytes() const {
    std::size_t bytes = 0;
    for (const auto& [chunk, p] : pictures_)
        if (p.texture) bytes += static_cast<std::size_t>(p.texture->width()) * static_cast<std::size_t>(p.texture->height()) * 4;
    return bytes;
}

void ChunkPictures::draw(DrawContext& context) {
    const auto started = std::chrono::steady_clock::now();
    composed_last_frame_ = 0;
    unable_ = false;
    // Pictures of chunks that left the store go first.
    std::erase_if(pictures_, [this](const auto& kv) { return !is_loaded_ || !is_loaded_(kv.first); });
    const RectF view = context.visible_rect();
    // An empty view leaves unlimited_once_ set, so the request holds until a draw that has
    // something to show.
    if (view.empty()) return;
    const auto span = [](double from, double length) {
        // Taking off 1e-3 keeps a view that ends exactly on a border out of the next chunk: from 0
        // with length 800 gives chunks 0 to 0, not 0 to 1.
        return std::pair{chunk_floor(from), chunk_floor(from + length - 1e-3)};
    };
    // Plain names, not bindings: the lambdas below capture them.
    const auto xs = span(view.x, view.w);
    const auto ys = span(view.y, view.h);
    const std::int64_t x0 = xs.first, x1 = xs.second, y0 = ys.first, y1 = ys.second;
    const auto [nx0, nx1] = span(view.x - MARGIN_PX, view.w + 2 * MARGIN_PX);
    const auto [ny0, ny1] = span(view.y - MARGIN_PX, view.h + 2 * MARGIN_PX);
    // Measured in chunks, less 0.5 so that distances run between centres: a view from 0 to 800 has
    // its centre at 0, the position of chunk 0.
    const double cx = (static_cast<double>(view.x) + view.w / 2.0) / CHUNK_PX - 0.5;
    const double cy = (static_cast<double>(view.y) + view.h / 2.0) / CHUNK_PX - 0.5;
    const auto distance = [&](GridPos c) {
        const double dx = static_cast<double>(c.x) - cx, dy = static_cast<double>(c.y) - cy;
        return dx * dx + dy * dy;
    };
    const auto in_view = [&](GridPos c) { return c.x >= x0 && c.x <= x1 && c.y >= y0 && c.y <= y1; };

    const auto has_cells = [this](GridPos c) {
        for (const BlockLayer l : kOrder)
            if (blocks_->layer(l).chunk_cells(c.x, c.y)) return true;
        return false;
    };
    struct Waiting {
        GridPos chunk;
        Stamp stamp;
        bool in_view;
        double distance;
    };
    std::vector<Waiting> waiting;
    std::size_t near = 0;
    for (std::int64_t y = ny0; y <= ny1; ++y) {
        for (std::int64_t x = nx0; x <= nx1; ++x) {
            const GridPos c{x, y};
            if (!is_loaded_ || !is_loaded_(c)) continue;
            if (!has_cells(c)) {
                // A chunk without cells in these layers needs no picture, and one left from before
                // its last cell went must not be drawn.
                pictures_.erase(c);
                continue;
            }
            ++near;
            const Stamp now = stamp_of(c);
            const auto it = pictures_.find(c);
            if (it != pictures_.end() && it->second.stamp == now) continue;
            const bool shown = in_view(c);
            // What the player just changed, and what would show a hole, cannot wait.
            const bool must = shown && (it == pictures_.end() || it->second.stamp.blocks != now.blocks ||
                                        it->second.stamp.atlas != now.atlas || it->second.stamp.tints != now.tints);
            // These do not use up the per-frame count. A light change alone is not urgent: the old
            // picture stays on screen until its turn.
            if (must || (unlimited_once_ && shown)) {
                compose(context, c, now);
                continue;
            }
            waiting.push_back({c, now, shown, distance(c)});
        }
    }
    unlimited_once_ = false;
    // What is in view first, then nearest the view's centre.
    std::sort(waiting.begin(), waiting.end(), [](const Waiting& a, const Waiting& b) {
        if (a.in_view != b.in_view) return a.in_view;
        return a.distance < b.distance;
    });
    int spread = 0;
    // Never two frames in a row, so the redraws go on whatever the sky does.
    const bool busy = !waited_last_frame_ && frame_is_busy_ && frame_is_busy_() && !waiting.empty();
    waited_last_frame_ = busy;
    for (const Waiting& w : waiting) {
        if (spread >= SPREAD_PER_FRAME || busy) break;
        // Time runs from the start of the draw, urgent pictures included, so those can use up the
        // budget of the waiting ones.
        const double spent =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        if (composed_last_frame_ > 0 && spent >= SPREAD_BUDGET_MS) break;
        if (compose(context, w.chunk, w.stamp)) ++spread;
    }
    // Over the cap, the pictures farthest from the view go; those in view stay.
    const std::size_t cap = std::max(MAX_PICTURES, near);
    if (pictures_.size() > cap) {
        std::vector<std::pair<double, GridPos>> far;
        for (const auto& [chunk, p] : pictures_)
            if (!in_view(chunk)) far.push_back({distance(chunk), chunk});
        std::sort(far.begin(), far.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [d, chunk] : far) {
            if (pictures_.size() <= cap) break;
            pictures_.erase(chunk);
        }
    }
    for (std::int64_t y = y0; y <= y1; ++y) {
        for (std::int64_t x = x0; x <= x1; ++x) {
            const auto it = pictures_.find({x, y});
            // No picture here means nothing to copy: the chunk is not loaded, has no cells or
            // could not be composed.
            if (it == pictures_.end() || !it->second.texture) continue;
            draw_picture(context, {x, y}, it->second);
        }
    }
}

}  // namespace stratum
