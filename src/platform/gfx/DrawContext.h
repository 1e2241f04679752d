#pragma once
// What every node draws into. The public calls take local coordinates; a stack
// of transforms maps them to the output (moves, scales, mirrors and turns), and
// a stack of clip rectangles limits them. Backends: SdlDrawContext (a window's
// renderer), OffscreenDrawContext (software, onto a picture; no display needed)
// and NullDrawContext (draws nothing; the dedicated server).
#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Transform2D.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/LightOverlay.h"
#include "platform/gfx/Rect.h"
#include "platform/gfx/Texture.h"
#include "platform/gfx/TileComposer.h"
#include "platform/image/Image.h"
#include "platform/image/Png.h"

namespace stratum {

class TileLayer;

class DrawContext {
public:
    DrawContext();
    virtual ~DrawContext();
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    // ---- frame ----
    // Starts a frame on the output: resets the transform and clip stacks and
    // clears it, just before the first thing is drawn on it (or it is read
    // or shown).
    void begin_frame(const Color& clear = Color(0, 0, 0, 1));
    // For drawing about to cover the whole output with opaque pixels: the
    // frame's clear is left out (at 1080p it costs as much as a full-screen
    // copy on the software renderer). Nothing changes once something was
    // drawn on the output this frame.
    void leave_output_uncleared() { output_clear_.reset(); }
    // Hands the finished picture to the frame watchers, then shows it.
    void end_frame();
    // Called once with the picture of the next finished frame (screenshots).
    void on_next_frame(std::function<void(const Image&)> watcher);
    // Fills what the clip lets through (everything without a clip), ignoring blending.
    void clear(const Color& color);

    // Size in pixels of what is drawn into now (the output, or the render target).
    virtual int output_width() const = 0;
    virtual int output_height() const = 0;

    // ---- textures ----
    // Null for an empty or malformed image, or one the renderer cannot hold.
    virtual TexturePtr create_texture(const Image& image) = 0;
    // Null when the bytes are no PNG or pass the caps.
    TexturePtr load_texture_png(std::string_view bytes, const PngLimits& limits = PngLimits::untrusted());
    TexturePtr load_texture_file(const std::string& path, const PngLimits& limits = PngLimits::packaged());
    // Replaces the pixels of a texture of this context; false when the sizes differ.
    virtual bool update_texture(Texture& texture, const Image& image) = 0;

    // ---- drawing ----
    void draw_texture(const Texture& texture, const RectF& dst, const Color& modulate = Color());
    // An atlas region (texture pixels) stretched to dst; a region that leaves the texture draws nothing.
    // `opaque` promises the region has no transparent pixel, so it may be copied
    // without blending (much cheaper on the software renderer).
    void draw_region(const Texture& texture, const RectI& src, const RectF& dst, const Color& modulate = Color(),
                     bool flip_h = false, bool opaque = false);
    // A sprite at its own size with its top-left at (x, y); opacity multiplies the modulate's alpha.
    void draw_sprite(const Texture& texture, float x, float y, const Color& modulate = Color(), float opacity = 1.0f,
                     bool flip_h = false);
    void fill_rect(const RectF& rect, const Color& color);
    // The border inside rect, `thickness` wide.
    void draw_rect_outline(const RectF& rect, const Color& color, float thickness = 1.0f);

    // ---- text ----
    // Text with the top-left of its first line at (x, y), size in pixels (scaled
    // by the transform), wrapped to wrap_width (0: only at '\n').
    void draw_text(std::string_view text, float x, float y, int size, const Color& color = Color(),
                   float wrap_width = 0);
    TextMetrics measure_text(std::string_view text, int size, float wrap_width = 0);
    void set_font(std::shared_ptr<Font> font);
    Font& font();

    // ---- light ----
    // Multiplies what lies under dst by the overlay's levels (linearly filtered):
    // a pixel becomes its colour times level / 255.
    void draw_light(const LightOverlay& light, const RectF& dst);

    // ---- transform and clip ----
    // Local points map through the pushed transform, then through the ones below it.
    void push_transform(const Transform2D& t);
    // Local (x, y) maps to (x * sx + dx, y * sy + dy) in the enclosing space.
    void push_transform(double dx, double dy, double sx = 1.0, double sy = 1.0);
    void pop_transform();
    const Transform2D& transform() const { return transforms_.back(); }
    // Clips to the rectangle (its bounding box when turned), within the enclosing clip.
    void push_clip(const RectF& local_rect);
    void pop_clip();
    // The part of local space that can reach the output now (a bounding box when turned).
    RectF visible_rect() const;

    // ---- render targets ----
    // A texture that drawing can be redirected into and that is drawn like any other.
    virtual TexturePtr create_render_target(int width, int height) = 0;
    // Redirects drawing into target (cleared to `clear`) with fresh stacks, until end_target.
    // False (and drawing stays where it was) for a texture that is no target of this context.
    bool begin_target(const TexturePtr& target, const Color& clear = Color(0, 0, 0, 0));
    // The same without the clear, the target's pixels left as they are: for
    // drawing that covers all of it (a full-size clear costs as much as an
    // opaque copy of the same size on the software renderer).
    bool begin_target_as_is(const TexturePtr& target);
    void end_target();

    // ---- pictures composed in memory ----
    // Chunk (cx, cy) of each layer in order (the first at the back) with
    // `light` (null: unlit) multiplied in, as one picture of the chunk's size
    // in `picture` (made, or reused when it is one of these already). The
    // same pixels as drawing the tiles and the light one by one at the same
    // place; false where the backend cannot compose (then draw them so).
    // `cover`, when given, says how each cell covers what lies under it.
    // With `region`, and `picture` one of these of the chunk's size already,
    // only those cells are composed and uploaded (and only they are written
    // in `cover`); otherwise the whole picture is.
    virtual bool compose_chunk_picture(TexturePtr& picture, std::span<const TileLayer* const> layers,
                                       std::int64_t cx, std::int64_t cy, const LightOverlay* light,
                                       ChunkCover* cover = nullptr, const ChunkRegion* region = nullptr);

    // ---- reading back ----
    // The pixels of what is drawn into now; empty on the null backend.
    Image read_pixels();
    // read_pixels saved as a PNG file; false when nothing could be read or written.
    bool save_screenshot(const std::string& path);

protected:
    // Where a picture lands on the output: rect before turning about its centre
    // by angle degrees (clockwise on screen), then mirrored as flagged.
    struct Placement {
        RectF rect;
        double angle = 0;
        bool flip_h = false;
        bool flip_v = false;
        bool opaque = false;  // no pixel of the source is transparent
    };
    virtual void do_clear(const Color& color) = 0;
    virtual Image do_read_pixels() = 0;
    virtual void do_present() = 0;
    virtual void do_draw(const Texture& texture, const RectI& src, const Placement& dst, const Color& modulate) = 0;
    virtual void do_fill(const Placement& dst, const Color& color) = 0;
    virtual void do_set_clip(const RectI* clip) = 0;  // null: no clip
    virtual bool do_set_target(Texture* target) = 0;  // null: the output
    // The text as white glyphs, kept by the backend; null when nothing draws.
    virtual const Texture* text_texture(std::string_view text, int size, int wrap_width) = 0;
    // The overlay's levels uploaded as a multiplying, linearly filtered texture.
    virtual const Texture* light_texture(const LightOverlay& light) = 0;
    virtual void do_end_frame() {}

private:
    bool place(const RectF& local, Placement& out) const;
    bool enter_target(const TexturePtr& target, const Color* clear);
    // The frame's clear, done when the output is first drawn on.
    void clear_output_if_due();
    RectF bounds() const;
    void apply_clip();

    std::vector<Transform2D> transforms_;
    std::vector<RectF> clips_;  // output coordinates, already intersected
    struct SavedState {
        TexturePtr target;
        std::vector<Transform2D> transforms;
        std::vector<RectF> clips;
    };
    std::vector<SavedState> targets_;
    std::vector<std::function<void(const Image&)>> frame_watchers_;
    std::shared_ptr<Font> font_;
    std::optional<Color> output_clear_;
};

}  // namespace stratum
