#include "game/ChunkPictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "game/BlockWorld.h"
#include "platform/gfx/DrawContext.h"

namespace stratum {

namespace {

std::int64_t chunk_floor(double px) {
    const double c = std::floor(px / ChunkPictures::CHUNK_PX);
    return static_cast<std::int64_t>(std::clamp(c, -4.0e15, 4.0e15));
}

std::uint64_t tint_bits(const Color& c) {
    const auto b = [](float v) { return static_cast<std::uint64_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return b(c.r) | b(c.g) << 8 | b(c.b) << 16 | b(c.a) << 24;
}

// Back wall first, then the solid blocks, then what grows in front of them.
constexpr std::array<BlockLayer, 3> kOrder = {BlockLayer::back, BlockLayer::solid, BlockLayer::no_reach};

}  // namespace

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
    for (int row = 0; row < 16; ++row) {
        int x = 0;
        while (x < 16) {
            const CellCover kind = picture.cover[static_cast<std::size_t>(row * 16 + x)];
            int end = x + 1;
            while (end < 16 && picture.cover[static_cast<std::size_t>(row * 16 + end)] == kind) ++end;
            if (kind != CellCover::clear) {
                const RectF dst{static_cast<float>(static_cast<double>(chunk.x) * CHUNK_PX + x * cell_px),
                                static_cast<float>(static_cast<double>(chunk.y) * CHUNK_PX + row * cell_px),
                                static_cast<float>((end - x) * cell_px), static_cast<float>(cell_px)};
                context.draw_region(t, {x * cell, row * cell, (end - x) * cell, cell}, dst, Color(), false,
                                    kind == CellCover::opaque);
            }
            x = end;
        }
    }
}

void ChunkPictures::draw(DrawContext& context) {
    composed_last_frame_ = 0;
    unable_ = false;
    // Pictures of chunks that left the store go first.
    std::erase_if(pictures_, [this](const auto& kv) { return !is_loaded_ || !is_loaded_(kv.first); });
    const RectF view = context.visible_rect();
    if (view.empty()) return;
    const std::int64_t x0 = chunk_floor(view.x), y0 = chunk_floor(view.y);
    const std::int64_t x1 = chunk_floor(static_cast<double>(view.x) + view.w - 1e-3);
    const std::int64_t y1 = chunk_floor(static_cast<double>(view.y) + view.h - 1e-3);
    const double cx = (static_cast<double>(view.x) + view.w / 2.0) / CHUNK_PX - 0.5;
    const double cy = (static_cast<double>(view.y) + view.h / 2.0) / CHUNK_PX - 0.5;

    const auto has_cells = [this](GridPos c) {
        for (const BlockLayer l : kOrder)
            if (blocks_->layer(l).chunk_cells(c.x, c.y)) return true;
        return false;
    };
    struct Waiting {
        GridPos chunk;
        Stamp stamp;
        double distance;
    };
    std::vector<Waiting> waiting;
    for (std::int64_t y = y0 - MARGIN_CHUNKS; y <= y1 + MARGIN_CHUNKS; ++y) {
        for (std::int64_t x = x0 - MARGIN_CHUNKS; x <= x1 + MARGIN_CHUNKS; ++x) {
            const GridPos c{x, y};
            if (!is_loaded_ || !is_loaded_(c)) continue;
            if (!has_cells(c)) {
                pictures_.erase(c);
                continue;
            }
            const Stamp now = stamp_of(c);
            const auto it = pictures_.find(c);
            if (it != pictures_.end() && it->second.stamp == now) continue;
            const bool in_view = x >= x0 && x <= x1 && y >= y0 && y <= y1;
            // What the player just changed, and what would show a hole, cannot wait.
            const bool must = in_view && (it == pictures_.end() || it->second.stamp.blocks != now.blocks ||
                                          it->second.stamp.atlas != now.atlas || it->second.stamp.tints != now.tints);
            if (must || (unlimited_once_ && in_view)) {
                compose(context, c, now);
                continue;
            }
            const double dx = static_cast<double>(x) - cx, dy = static_cast<double>(y) - cy;
            waiting.push_back({c, now, dx * dx + dy * dy});
        }
    }
    unlimited_once_ = false;
    std::sort(waiting.begin(), waiting.end(), [](const Waiting& a, const Waiting& b) { return a.distance < b.distance; });
    int spread = 0;
    for (const Waiting& w : waiting) {
        if (spread >= SPREAD_PER_FRAME) break;
        if (compose(context, w.chunk, w.stamp)) ++spread;
    }
    for (std::int64_t y = y0; y <= y1; ++y) {
        for (std::int64_t x = x0; x <= x1; ++x) {
            const auto it = pictures_.find({x, y});
            if (it == pictures_.end() || !it->second.texture) continue;
            draw_picture(context, {x, y}, it->second);
        }
    }
}

}  // namespace stratum
