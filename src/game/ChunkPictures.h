#pragma once
// The world's blocks drawn as one picture per chunk: the back wall with its
// darkening, the solid and the no_reach layers, and the chunk's light
// multiplied in, composed once and copied to the screen every frame.
//
// A picture is redrawn only when what it shows changed: a cell of the chunk
// (the block world's revision), its light image (the image's revision, which
// a light job, a sky-light change or the smooth-light option moves), the
// pack's atlas or a layer's tint. A chunk in view whose blocks changed, or
// that has no picture yet, is redrawn before it is shown, so a placed or
// broken block is never drawn stale; the rest (a light change, chunks just
// outside the view) are redrawn in view first, then nearest the view's
// centre, a few a frame and within a time budget, so a sky-light change at
// dusk never stalls a frame.
//
// A picture costs 2.56 MB, so only those near the view are kept: past a cap
// the farthest from the view go first (never one in view), and a chunk that
// comes back near the view is drawn again. Pictures are freed with their
// chunk too (forget, and when the chunk leaves the store). The light is baked
// in, so whatever is drawn in the world after the pictures tints itself by
// the light of its cell (Game::light_tint_at).
#include <cstdint>
#include <functional>
#include <map>

#include "game/GridPos.h"
#include "platform/core/Node2D.h"
#include "platform/gfx/Texture.h"
#include "platform/gfx/TileComposer.h"

namespace stratum {

class BlockWorld;
class LightOverlay;

class ChunkPictures : public Node2D {
public:
    static constexpr double CHUNK_PX = 800.0;
    // Pictures of chunks outside the view drawn ahead: those within this many
    // pixels of the view's edges.
    static constexpr double MARGIN_PX = 400.0;
    // Redraws that may wait (light changes, chunks out of view) spread over
    // frames: at most this many a frame, and none more once the frame's
    // pictures have taken SPREAD_BUDGET_MS (one at least when nothing else
    // was redrawn).
    static constexpr int SPREAD_PER_FRAME = 2;
    static constexpr double SPREAD_BUDGET_MS = 2.0;
    // Pictures kept at most (about 61 MB), or as many as the view and its
    // margin need when that is more.
    static constexpr std::size_t MAX_PICTURES = 24;

    // `light_of`: the light image shown over a chunk now (null: unlit);
    // `is_loaded`: whether the chunk is loaded (a picture is kept only then).
    ChunkPictures(const BlockWorld& blocks, std::function<const LightOverlay*(GridPos)> light_of,
                  std::function<bool(GridPos)> is_loaded);

    void draw(DrawContext& context) override;
    // Asked each frame: whether the frame is costly already (the sky drew a
    // kept picture again); then the redraws that may wait wait a frame.
    void set_frame_is_busy(std::function<bool()> busy) { frame_is_busy_ = std::move(busy); }

    // Frees a chunk's picture (the chunk is freed).
    void forget(GridPos chunk);
    void clear() { pictures_.clear(); }

    // Redraws every stale picture in view on the next draw, with no spreading
    // (a test's way to see the settled drawing).
    void redraw_all_next_frame() { unlimited_once_ = true; }

    // ---- what the last draw did ----
    int composed_last_frame() const { return composed_last_frame_; }
    // Some chunk could not be composed (no atlas pixels, or a backend that
    // cannot); the caller draws the world tile by tile instead.
    bool unable() const { return unable_; }
    std::size_t picture_count() const { return pictures_.size(); }
    bool has_picture(GridPos chunk) const { return pictures_.contains(chunk); }
    // The memory the kept pictures take, in bytes.
    std::size_t picture_bytes() const;

private:
    struct Stamp {
        std::uint64_t blocks = 0;
        std::uint64_t light = 0;
        const void* atlas = nullptr;
        std::uint64_t tints = 0;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    struct Picture {
        TexturePtr texture;
        Stamp stamp;
        ChunkCover cover{};
    };
    Stamp stamp_of(GridPos chunk) const;
    bool compose(DrawContext& context, GridPos chunk, const Stamp& stamp);
    // A picture drawn by runs of cells along each row: opaque runs copied
    // without blending, clear ones left out.
    static void draw_picture(DrawContext& context, GridPos chunk, const Picture& picture);

    const BlockWorld* blocks_;
    std::function<const LightOverlay*(GridPos)> light_of_;
    std::function<bool(GridPos)> is_loaded_;
    std::function<bool()> frame_is_busy_;
    bool waited_last_frame_ = false;
    std::map<GridPos, Picture> pictures_;
    int composed_last_frame_ = 0;
    bool unable_ = false;
    bool unlimited_once_ = false;
};

}  // namespace stratum
