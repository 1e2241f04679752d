/*
 * Turns drawing calls in local coordinates into calls of the do_ functions in output pixels.
 * place() applies the current transform, giving a rectangle, an angle and flips, and drops what
 * falls outside bounds(). The clear asked for in begin_frame() waits in output_clear_ until the
 * output is drawn on or read, so the drawing methods call clear_output_if_due() just before their
 * do_ call. Entering a target puts both the transform and clip stacks aside and starts fresh ones,
 * which end_target() undoes.
 */
#include "platform/gfx/DrawContext.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace stratum {

// The stack starts with one identity that pop_transform() never removes, so transforms_.back() is
// valid.
DrawContext::DrawContext() : transforms_(1) {}

DrawContext::~DrawContext() = default;

void DrawContext::begin_frame(const Color& clear_color) {
    // A frame always starts on the output, even if a view forgot its end_target.
    while (!targets_.empty()) end_target();
    transforms_.assign(1, Transform2D{});
    clips_.clear();
    apply_clip();
    output_clear_ = clear_color;
}

void DrawContext::clear_output_if_due() {
    // The waiting clear is meant for the output, so it stays pending while a target is active.
    if (!output_clear_ || !targets_.empty()) return;
    // The whole output, whatever clip was pushed since.
    do_set_clip(nullptr);
    do_clear(*output_clear_);
    output_clear_.reset();
    apply_clip();
}

Image DrawContext::read_pixels() {
    clear_output_if_due();
    return do_read_pixels();
}

void DrawContext::end_frame() {
    while (!targets_.empty()) end_target();
    // A frame in which nothing was drawn still gets its clear here.
    clear_output_if_due();
    if (!frame_watchers_.empty()) {
        // Moved out first, so a watcher may call on_next_frame() without changing the list being
        // walked; its new watcher waits for the next frame.
        auto watchers = std::move(frame_watchers_);
        frame_watchers_.clear();
        const Image picture = read_pixels();
        for (auto& w : watchers) w(picture);
    }
    do_end_frame();
    do_present();
}

void DrawContext::on_next_frame(std::function<void(const Image&)> watcher) {
    if (watcher) frame_watchers_.push_back(std::move(watcher));
}

void DrawContext::clear(const Color& color) {
    // Left pending, the frame's clear would come with a later draw and wipe out this colour.
    clear_output_if_due();
    do_clear(color);
}

TexturePtr DrawContext::load_texture_png(std::string_view bytes, const PngLimits& limits) {
    const Image image = decode_png(bytes, limits);
    // A picture that could not be decoded arrives as an empty image and becomes a null texture.
    if (image.empty()) return nullptr;
    return create_texture(image);
}

TexturePtr DrawContext::load_texture_file(const std::string& path, const PngLimits& limits) {
    const Image image = load_png_file(path, limits);
    if (image.empty()) return nullptr;
    return create_texture(image);
}

RectF DrawContext::bounds() const {
    // The last clip already lies within the ones below it, because push_clip() intersects as it
    // pushes.
    if (!clips_.empty()) return clips_.back();
    return {0, 0, static_cast<float>(output_width()), static_cast<float>(output_height())};
}

bool DrawContext::place(const RectF& r, Placement& out) const {
    // Written as a negation so that NaN sizes are refused along with zero and negative ones.
    if (!(r.w > 0 && r.h > 0)) return false;
    const Transform2D& t = transform();
    RectF box;
    if (t.b == 0 && t.c == 0) {
        // Both edges are mapped, not an edge and a width. At scale 1.5, tiles 5 wide at x 0 and 5
        // have edges 0, 7.5 and 15, which round to 0, 8 and 15: widths of 8 and 7 that share the
        // edge at 8.
        double x0 = t.a * r.x + t.tx, x1 = t.a * (static_cast<double>(r.x) + r.w) + t.tx;
        double y0 = t.d * r.y + t.ty, y1 = t.d * (static_cast<double>(r.y) + r.h) + t.ty;
        // A negative scale puts the edges in reverse order; they are swapped back and the
        // mirroring is kept as a flip.
        out.flip_h = x1 < x0;
        out.flip_v = y1 < y0;
        if (out.flip_h) std::swap(x0, x1);
        if (out.flip_v) std::swap(y0, y1);
        // Edges snap to whole pixels, so that tiles touching in local space
        // touch on screen with no seams or overlaps.
        x0 = std::round(x0), x1 = std::round(x1), y0 = std::round(y0), y1 = std::round(y1);
        out.rect = {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                    static_cast<float>(y1 - y0)};
        out.angle = 0;
        box = out.rect;
    } else {
        // With rotation or shear, out.rect is the unturned rectangle around the mapped centre, and
        // out.angle turns it, in degrees.
        const Vector2 centre = t.xform({r.x + r.w / 2.0, r.y + r.h / 2.0});
        const double sx = std::hypot(t.a, t.b), sy = std::hypot(t.c, t.d);
        const double w = r.w * sx, h = r.h * sy;
        const double turn = std::atan2(t.b, t.a);
        out.angle = turn * 180.0 / std::numbers::pi;
        out.flip_h = false;
        // The angle follows the x axis, so a mirrored transform shows up as a vertical flip.
        out.flip_v = t.a * t.d - t.b * t.c < 0;
        out.rect = {static_cast<float>(centre.x - w / 2), static_cast<float>(centre.y - h / 2), static_cast<float>(w),
                    static_cast<float>(h)};
        const double cs = std::fabs(std::cos(turn)), sn = std::fabs(std::sin(turn));
        // Half the size of the upright box around the turned rectangle: 100 by 20 at a quarter
        // turn gives hw 10 and hh 50. Only the visibility test uses it.
        const double hw = (cs * w + sn * h) / 2, hh = (sn * w + cs * h) / 2;
        box = {static_cast<float>(centre.x - hw), static_cast<float>(centre.y - hh), static_cast<float>(2 * hw),
               static_cast<float>(2 * hh)};
    }
    // Snapping can leave nothing: edges at 0.1 and 0.4 both round to 0.
    if (out.rect.empty()) return false;
    const RectF b = bounds();
    if (b.empty()) return false;
    // Strict comparisons, so a box that merely touches the edge of the bounds is not drawn.
    return box.x < b.right() && box.y < b.bottom() && box.right() > b.x && box.bottom() > b.y;
}

void DrawContext::draw_texture(const Texture& texture, const RectF& dst, const Color& modulate) {
    draw_region(texture, {0, 0, texture.width(), texture.height()}, dst, modulate);
}

void DrawContext::draw_region(const Texture& texture, const RectI& src, const RectF& dst, const Color& modulate,
                              bool flip_h, bool opaque) {
    // Compares against width minus x, as x plus width could overflow an int; the tests for
    // negative x and y must come first.
    if (src.empty() || src.x < 0 || src.y < 0 || src.w > texture.width() - src.x || src.h > texture.height() - src.y)
        return;
    if (!(modulate.a > 0)) return;
    Placement p;
    if (!place(dst, p)) return;
    // A flip asked for by the caller cancels one that came from the transform.
    p.flip_h = p.flip_h != flip_h;
    // A translucent modulate needs blending even if the caller calls the region opaque.
    p.opaque = opaque && modulate.a >= 1;
    clear_output_if_due();
    do_draw(texture, src, p, modulate);
}

void DrawContext::draw_sprite(const Texture& texture, float x, float y, const Color& modulate, float opacity,
                              bool flip_h) {
    Color m = modulate;
    m.a *= opacity;
    draw_region(texture, {0, 0, texture.width(), texture.height()},
                {x, y, static_cast<float>(texture.width()), static_cast<float>(texture.height())}, m, flip_h);
}

void DrawContext::fill_rect(const RectF& rect, const Color& color) {
    if (!(color.a > 0)) return;
    Placement p;
    if (!place(rect, p)) return;
    clear_output_if_due();
    do_fill(p, color);
}

void DrawContext::draw_rect_outline(const RectF& r, const Color& color, float thickness) {
    if (r.empty() || !(thickness > 0)) return;
    // At most half the shorter side, so opposite strips never overlap: a 10 by 4 rectangle with
    // thickness 3 gets t = 2, and its side strips, now of height 0, are dropped by place().
    const float t = std::min({thickness, r.w / 2, r.h / 2});
    fill_rect({r.x, r.y, r.w, t}, color);
    fill_rect({r.x, r.bottom() - t, r.w, t}, color);
    // The sides run between the top and bottom strips, so a translucent colour is not blended
    // twice in the corners.
    fill_rect({r.x, r.y + t, t, r.h - 2 * t}, color);
    fill_rect({r.right() - t, r.y + t, t, r.h - 2 * t}, color);
}

void DrawContext::draw_text(std::string_view text, float x, float y, int size, const Color& color, float wrap_width) {
    if (text.empty() || !(color.a > 0) || size <= 0) return;
    const Transform2D& t = transform();
    const double sx = std::hypot(t.a, t.b), sy = std::hypot(t.c, t.d);
    if (!(sx > 0 && sy > 0)) return;
    // Glyphs are rendered at the size they land at, so scaled text stays crisp.
    const int out_size = static_cast<int>(std::lround(size * sy));
    if (out_size <= 0) return;
    // 0 stands for no wrapping, so a small positive width that rounds to 0 is raised to 1.
    const int out_wrap = wrap_width > 0 ? std::max(1, static_cast<int>(std::lround(wrap_width * sx))) : 0;
    const Texture* glyphs = text_texture(text, out_size, out_wrap);
    if (!glyphs) return;
    // The texture is already in output pixels; dividing by the scale cancels the one place()
    // applies. At scale 2, a texture 100 wide is 50 in local units and lands 100 wide.
    const RectF local{x, y, static_cast<float>(glyphs->width() / sx), static_cast<float>(glyphs->height() / sy)};
    Placement p;
    if (!place(local, p)) return;
    if (p.angle == 0) {
        // Edge snapping can make the rectangle a pixel wider or narrower than the texture, which
        // would resample the glyphs.
        p.rect.w = static_cast<float>(glyphs->width());
        p.rect.h = static_cast<float>(glyphs->height());
    }
    clear_output_if_due();
    do_draw(*glyphs, {0, 0, glyphs->width(), glyphs->height()}, p, color);
}

TextMetrics DrawContext::measure_text(std::string_view text, int size, float wrap_width) {
    // Measures at the size given, without the current transform, unlike draw_text().
    return font().measure(text, size, wrap_width > 0 ? std::max(1, static_cast<int>(std::lround(wrap_width))) : 0);
}

void DrawContext::set_font(std::shared_ptr<Font> f) { font_ = std::move(f); }

Font& DrawContext::font() {
    // Opened on first use, so a font set beforehand avoids loading the default one.
    if (!font_) font_ = Font::open_default();
    return *font_;
}

void DrawContext::draw_light(const LightOverlay& light, const RectF& dst) {
    if (light.empty()) return;
    Placement p;
    if (!place(dst, p)) return;
    const Texture* t = light_texture(light);
    if (!t) return;
    clear_output_if_due();
    do_draw(*t, {0, 0, t->width(), t->height()}, p, Color());
}

bool DrawContext::compose_chunk_picture(TexturePtr&, std::span<const TileLayer* const>, std::int64_t, std::int64_t,
                                        const LightOverlay*, ChunkCover*, const ChunkRegion*) {
    // Tells the caller that no picture was made; the arguments are left untouched.
    return false;
}

// The new transform applies first and the earlier ones after it, so t is expressed in the
// coordinates of the enclosing level.
void DrawContext::push_transform(const Transform2D& t) { transforms_.push_back(transforms_.back() * t); }

void DrawContext::push_transform(double dx, double dy, double sx, double sy) {
    Transform2D t;
    t.a = sx;
    t.d = sy;
    t.tx = dx;
    t.ty = dy;
    push_transform(t);
}

void DrawContext::pop_transform() {
    if (transforms_.size() > 1) transforms_.pop_back();
}

void DrawContext::push_clip(const RectF& local_rect) {
    const Transform2D& t = transform();
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool first = true;
    // Rotation or mirroring can make any corner the extreme one, so all four are mapped. The clip
    // is the upright box around them, larger than a turned rectangle itself.
    for (const auto& [px, py] : {std::pair{local_rect.x, local_rect.y}, std::pair{local_rect.right(), local_rect.y},
                                 std::pair{local_rect.x, local_rect.bottom()},
                                 std::pair{local_rect.right(), local_rect.bottom()}}) {
        const Vector2 o = t.xform({px, py});
        const float ox = static_cast<float>(std::round(o.x)), oy = static_cast<float>(std::round(o.y));
        x0 = first ? ox : std::min(x0, ox), x1 = first ? ox : std::max(x1, ox);
        y0 = first ? oy : std::min(y0, oy), y1 = first ? oy : std::max(y1, oy);
        first = false;
    }
    // An empty rectangle still pushes a clip, so that it hides everything and the matching
    // pop_clip() removes the right entry. bounds() is read before the push and gives the enclosing
    // clip.
    const RectF out = local_rect.empty() ? RectF{} : RectF{x0, y0, x1 - x0, y1 - y0}.intersect(bounds());
    clips_.push_back(out);
    apply_clip();
}

void DrawContext::pop_clip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    apply_clip();
}

void DrawContext::apply_clip() {
    if (clips_.empty()) {
        do_set_clip(nullptr);
        return;
    }
    const RectF& c = clips_.back();
    // The corners were rounded in push_clip(), so the casts do not cut off fractions.
    const RectI r{static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.w), static_cast<int>(c.h)};
    do_set_clip(&r);
}

RectF DrawContext::visible_rect() const {
    const RectF b = bounds();
    if (b.empty()) return {};
    // For a singular transform inverse() gives the identity, and the result is then the bounds
    // themselves.
    const Transform2D inv = transform().inverse();
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool first = true;
    for (const auto& [px, py] :
         {std::pair{b.x, b.y}, std::pair{b.right(), b.y}, std::pair{b.x, b.bottom()}, std::pair{b.right(), b.bottom()}}) {
        // The box around the mapped corners; under rotation it covers more than can be seen, never
        // less.
        const Vector2 l = inv.xform({px, py});
        x0 = first ? l.x : std::min(x0, l.x), x1 = first ? l.x : std::max(x1, l.x);
        y0 = first ? l.y : std::min(y0, l.y), y1 = first ? l.y : std::max(y1, l.y);
        first = false;
    }
    return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)};
}

bool DrawContext::begin_target(const TexturePtr& target, const Color& clear_color) {
    return enter_target(target, &clear_color);
}

bool DrawContext::begin_target_as_is(const TexturePtr& target) { return enter_target(target, nullptr); }

bool DrawContext::enter_target(const TexturePtr& target, const Color* clear_color) {
    if (!target || !target->is_render_target()) return false;
    // Tried before anything is saved, so a refusal leaves the stacks as they were.
    if (!do_set_target(target.get())) return false;
    targets_.push_back({target, std::move(transforms_), std::move(clips_)});
    // The move above took the contents, so the base identity has to be put back before anything
    // reads the stack.
    transforms_.assign(1, Transform2D{});
    clips_.clear();
    apply_clip();
    if (clear_color) do_clear(*clear_color);
    return true;
}

void DrawContext::end_target() {
    if (targets_.empty()) return;
    SavedState saved = std::move(targets_.back());
    targets_.pop_back();
    // Targets nest: drawing returns to the enclosing target, or to the output when none is left.
    do_set_target(targets_.empty() ? nullptr : targets_.back().target.get());
    transforms_ = std::move(saved.transforms);
    clips_ = std::move(saved.clips);
    // The restored clip must be set again, since the one in force belonged to the target just
    // left.
    apply_clip();
}

bool DrawContext::save_screenshot(const std::string& path) {
    const Image picture = read_pixels();
    // An empty picture means the pixels could not be read, and no file is written.
    if (picture.empty()) return false;
    return save_png_file(path, picture);
}

}  // namespace stratum
