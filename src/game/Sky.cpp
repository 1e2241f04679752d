#include "game/Sky.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/gfx/DrawContext.h"
#include "platform/image/Png.h"
#include "platform/io/Files.h"
#include "platform/util/Hash.h"

namespace stratum {

namespace {

// Sizes of the shapes drawn when the pack has no pictures.
constexpr double FALLBACK_CLOUD_PERIOD = 1536.0;
constexpr int FALLBACK_STARS = 140;

Color with_alpha(Color c, double a) {
    c.a = static_cast<float>(std::clamp(a, 0.0, 1.0));
    return c;
}

}  // namespace

Sky::Sky() : Node2D("Sky") {}

void Sky::update_path_2d(double width) { arc_end_ = {width + ARC_OVERHANG, ARC_Y}; }

Vector2 Sky::arc_point(double progress) const {
    const double t = std::clamp(progress, 0.0, 1.0);
    const Vector2 start{-ARC_OVERHANG, ARC_Y};
    // The control point puts the top of the arc at ARC_TOP_Y, over the middle.
    const Vector2 control{(start.x + arc_end_.x) / 2.0, 2.0 * ARC_TOP_Y - (start.y + arc_end_.y) / 2.0};
    const double u = 1.0 - t;
    return start * (u * u) + control * (2.0 * u * t) + arc_end_ * (t * t);
}

void Sky::set_resource_pack(const std::string& pack) {
    if (pack == resource_pack_ && pictures_loaded_) return;
    resource_pack_ = pack;
    pictures_loaded_ = false;
}

void Sky::process(double dt) {
    const double period = clouds_picture_ ? clouds_picture_->width() * CLOUD_SCALE : FALLBACK_CLOUD_PERIOD;
    cloud_offset = std::fmod(cloud_offset + CLOUD_SPEED * dt, period);
    if (!std::isfinite(cloud_offset)) cloud_offset = 0.0;
}

void Sky::load_pictures(DrawContext& context) {
    pictures_loaded_ = true;
    const std::string root = "ResourcePacks/" + resource_pack_ + "/Environments/";
    const auto load = [&](const char* file) { return context.load_texture_file(asset_path(root + file)); };
    stretched_clouds_.reset();
    sky_image_ = load_png_file(asset_path(root + "sky.png"), PngLimits::packaged());
    sky_picture_ = sky_image_.empty() ? nullptr : context.create_texture(sky_image_);
    sky_is_opaque_ = !sky_image_.empty();
    for (std::size_t i = 3; i < sky_image_.pixels.size() && sky_is_opaque_; i += 4) sky_is_opaque_ = sky_image_.pixels[i] == 255;
    sky_rows_are_plain_ = !sky_image_.empty();
    for (int y = 0; y < sky_image_.height && sky_rows_are_plain_; ++y)
        for (int x = 1; x < sky_image_.width && sky_rows_are_plain_; ++x) sky_rows_are_plain_ = sky_image_.at(x, y) == sky_image_.at(0, y);
    tinted_sky_.reset();
    stars_image_ = load_png_file(asset_path(root + "stars.png"), PngLimits::packaged());
    stars_picture_ = stars_image_.empty() ? nullptr : context.create_texture(stars_image_);
    clouds_picture_ = load("clouds.png");
    sun_picture_ = load("sun.png");
    moon_sheet_ = load("moon_phases.png");
    // Made with the pictures, so the first night does not pay for it.
    prepare_stars(context);
}

Color Sky::backdrop_for(double sky_light_level) {
    const auto f = static_cast<float>(std::clamp(sky_light_level, 0.0, 255.0) / 255.0);
    return {0.45f * f, 0.70f * f, 1.0f * f, 1.0f};
}

namespace {

// A colour's byte as the renderer takes it.
std::uint32_t to_byte(float v) {
    if (!(v > 0)) return 0;
    return static_cast<std::uint32_t>(std::min(v, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

bool Sky::update_kept_sky(DrawContext& context, int w, int h) {
    KeptKey key;
    key.w = w;
    key.h = h;
    // What the pictures are drawn from are the colours' bytes: through dusk
    // the tint moves every tick, its bytes every few ticks. The gradient
    // drawn without a sky picture multiplies the tint first, so it keeps the
    // exact values.
    const Color tint = with_alpha(sky_tint, sky_opacity);
    const float b[4] = {backdrop.r, backdrop.g, backdrop.b, backdrop.a};
    const float t[4] = {tint.r, tint.g, tint.b, tint.a};
    for (int i = 0; i < 4; ++i) {
        key.backdrop[i] = to_byte(b[i]);
        key.tint[i] = to_byte(t[i]);
        if (!sky_picture_) key.exact_tint[i] = t[i];
    }
    key.star_alpha = star_opacity > 0.0 ? to_byte(static_cast<float>(std::min(star_opacity, 1.0))) : 0;
    key.sky = sky_picture_.get();
    key.stars = stars_picture_.get();
    if (kept_sky_ && kept_for_ == &context && key == kept_key_) return true;
    redrew_ = true;
    if (kept_for_ != &context || !kept_sky_ || kept_sky_->width() != w || kept_sky_->height() != h) {
        kept_sky_ = context.create_render_target(w, h);
        stretched_sky_.reset();
        kept_for_ = &context;
    }
    if (!kept_sky_) return false;
    const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
    // An opaque sky picture is tinted over the backdrop at its own size and
    // covers the whole picture kept, so nothing needs clearing first.
    const bool tinted = sky_picture_ && sky_opacity > 0.0 && sky_is_opaque_ && update_tinted_sky(context);
    const bool by_rows = tinted && sky_rows_are_plain_ && update_tinted_rows(context, h);
    if (!tinted && sky_picture_ && sky_opacity > 0.0 && (!stretched_sky_ || key.sky != kept_key_.sky)) {
        // A sky picture with see-through pixels: stretched once per size and
        // tinted with a plain copy. Copied without blending, the stretched
        // picture keeps its pixels as they are, so the tinted copy gives what
        // one tinted stretch would.
        stretched_sky_ = context.create_render_target(w, h);
        if (!stretched_sky_ || !context.begin_target(stretched_sky_, Color(0, 0, 0, 0))) return false;
        context.draw_region(*sky_picture_, {0, 0, sky_picture_->width(), sky_picture_->height()}, {0, 0, fw, fh},
                            Color(), false, true);
        context.end_target();
    }
    if (!(tinted ? context.begin_target_as_is(kept_sky_) : context.begin_target(kept_sky_, backdrop))) return false;
    if (by_rows) {
        // A sky whose rows are each one colour: every band of output rows
        // that shows one of them filled with it, at a fraction of a stretch.
        for (int y = 0; y < h;) {
            int end = y + 1;
            while (end < h && tinted_rows_[end] == tinted_rows_[y]) ++end;
            const Rgba c = tinted_rows_[y];
            context.push_clip({0, static_cast<float>(y), fw, static_cast<float>(end - y)});
            context.clear(Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f));
            context.pop_clip();
            y = end;
        }
    } else if (tinted) {
        // The tinted picture stretched by the same copy that stretches the
        // plain one: the same pixels as tinting the stretched one.
        context.draw_region(*tinted_sky_, {0, 0, tinted_sky_->width(), tinted_sky_->height()}, {0, 0, fw, fh}, Color(),
                            false, true);
    } else if (sky_picture_ && stretched_sky_) {
        if (sky_opacity > 0.0) context.draw_texture(*stretched_sky_, {0, 0, fw, fh}, tint);
    } else {
        draw_sky(context, fw, fh);
    }
    if (!draw_kept_stars(context, fw, fh)) draw_stars(context, fw, fh);
    context.end_target();
    kept_key_ = key;
    ++sky_drawn_;
    return true;
}

bool Sky::update_tinted_rows(DrawContext& context, int h) {
    // Which row of the picture each output row shows is the renderer's
    // stretch to tell: one column of the tinted picture stretched to the
    // output's height and read back gives each row's colour as the full
    // stretch would.
    if (!sky_column_ || sky_column_for_ != &context || sky_column_->height() != h) {
        sky_column_ = context.create_render_target(1, h);
        sky_column_for_ = &context;
    }
    if (!sky_column_ || !context.begin_target_as_is(sky_column_)) return false;
    context.draw_region(*tinted_sky_, {0, 0, 1, tinted_sky_->height()}, {0, 0, 1, static_cast<float>(h)}, Color(),
                        false, true);
    const Image column = context.read_pixels();
    context.end_target();
    if (column.width != 1 || column.height != h) return false;
    tinted_rows_.resize(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) tinted_rows_[static_cast<std::size_t>(y)] = column.at(0, y);
    return true;
}

bool Sky::update_tinted_sky(DrawContext& context) {
    // The renderer's tinted, blended copy over one backdrop colour depends on
    // the source pixel alone: worked out here for the picture's 64 x 256
    // pixels by the renderer's own integer arithmetic (modulate, then the
    // source times its alpha, then the blend), instead of for every pixel
    // of the screen.
    const Color tint = with_alpha(sky_tint, sky_opacity);
    const std::uint32_t m[4] = {to_byte(tint.r), to_byte(tint.g), to_byte(tint.b), to_byte(tint.a)};
    const std::uint32_t d[4] = {to_byte(backdrop.r), to_byte(backdrop.g), to_byte(backdrop.b), to_byte(backdrop.a)};
    Image out(sky_image_.width, sky_image_.height);
    for (std::size_t i = 0; i + 3 < sky_image_.pixels.size(); i += 4) {
        std::uint32_t c[4];
        for (int k = 0; k < 4; ++k) c[k] = sky_image_.pixels[i + k] * m[k] / 255;
        const std::uint32_t a = c[3];
        for (int k = 0; k < 3; ++k) {
            if (a < 255) c[k] = c[k] * a / 255;
            out.pixels[i + k] = static_cast<std::uint8_t>(c[k] + (255 - a) * d[k] / 255);
        }
        out.pixels[i + 3] = static_cast<std::uint8_t>(a + (255 - a) * d[3] / 255);
    }
    if (tinted_sky_ && tinted_sky_for_ == &context && context.update_texture(*tinted_sky_, out)) return true;
    tinted_sky_ = context.create_texture(out);
    tinted_sky_for_ = &context;
    return tinted_sky_ != nullptr;
}

namespace {

// The stars are a few dots on a see-through tile (the clouds a few banks),
// and a blended copy costs every pixel it covers: only the blocks (BW x BH
// pixels of the small tile) with a visible pixel are copied, joined along
// their band. A block counts as visible when any
// pixel within one of its edge is (a stretched pixel may read its
// neighbour), so every pixel left out blends nothing.
std::vector<RectI> visible_parts(const Image& small, int tile_w, int tile_h, int BW, int BH) {
    std::vector<RectI> parts;
    if (small.empty() || tile_w % small.width != 0 || tile_h % small.height != 0) {
        parts.push_back({0, 0, tile_w, tile_h});  // not a whole scale: copied whole
        return parts;
    }
    const int sx = tile_w / small.width, sy = tile_h / small.height;
    const auto visible = [&](int bx, int by) {
        for (int y = std::max(by * BH - 1, 0); y < std::min((by + 1) * BH + 1, small.height); ++y)
            for (int x = std::max(bx * BW - 1, 0); x < std::min((bx + 1) * BW + 1, small.width); ++x)
                if (small.pixels[(static_cast<std::size_t>(y) * small.width + x) * 4 + 3] != 0) return true;
        return false;
    };
    const int cols = (small.width + BW - 1) / BW, rows = (small.height + BH - 1) / BH;
    for (int by = 0; by < rows; ++by) {
        for (int bx = 0; bx < cols;) {
            if (!visible(bx, by)) {
                ++bx;
                continue;
            }
            int end = bx + 1;
            while (end < cols && visible(end, by)) ++end;
            const int x0 = bx * BW * sx, y0 = by * BH * sy;
            parts.push_back({x0, y0, std::min(end * BW * sx, tile_w) - x0, std::min((by + 1) * BH * sy, tile_h) - y0});
            bx = end;
        }
    }
    return parts;
}

// Each star of a see-through tile (its pixels joined through their edges
// and corners) as its bounding box, stretched by (sx, sy). The stars cover a
// few hundred of the tile's pixels, and a modulated blend costs every pixel
// it covers, see-through or not.
std::vector<RectI> star_boxes(const Image& small, int sx, int sy) {
    std::vector<RectI> boxes;
    const int w = small.width, h = small.height;
    const auto seen = [&](int x, int y) { return small.pixels[(static_cast<std::size_t>(y) * w + x) * 4 + 3] != 0; };
    std::vector<bool> taken(static_cast<std::size_t>(w) * h, false);
    std::vector<int> open;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!seen(x, y) || taken[static_cast<std::size_t>(y) * w + x]) continue;
            int x0 = x, x1 = x, y0 = y, y1 = y;
            taken[static_cast<std::size_t>(y) * w + x] = true;
            open.assign(1, y * w + x);
            while (!open.empty()) {
                const int p = open.back();
                open.pop_back();
                const int px = p % w, py = p / w;
                x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
                for (int qy = std::max(py - 1, 0); qy <= std::min(py + 1, h - 1); ++qy) {
                    for (int qx = std::max(px - 1, 0); qx <= std::min(px + 1, w - 1); ++qx) {
                        const std::size_t q = static_cast<std::size_t>(qy) * w + qx;
                        if (taken[q] || !seen(qx, qy)) continue;
                        taken[q] = true;
                        open.push_back(qy * w + qx);
                    }
                }
            }
            boxes.push_back({x0 * sx, y0 * sy, (x1 - x0 + 1) * sx, (y1 - y0 + 1) * sy});
        }
    }
    return boxes;
}

}  // namespace

bool Sky::prepare_stars(DrawContext& context) {
    stretched_stars_.reset();
    stretched_stars_for_ = &context;
    if (stars_image_.empty() || !stars_picture_) return false;
    const int tile_w = static_cast<int>(stars_picture_->width() * STAR_SCALE);
    const int tile_h = static_cast<int>(stars_picture_->height() * STAR_SCALE);
    // Stretched without blending, so its pixels stay the picture's.
    TexturePtr stretched = context.create_render_target(tile_w, tile_h);
    if (!stretched || !context.begin_target(stretched, Color(0, 0, 0, 0))) return false;
    context.draw_region(*stars_picture_, {0, 0, stars_picture_->width(), stars_picture_->height()},
                        {0, 0, static_cast<float>(tile_w), static_cast<float>(tile_h)}, Color(), false, true);
    context.end_target();
    stretched_stars_ = std::move(stretched);
    // The scale is whole, so a part stretched alone reads the pixels the
    // whole tile's stretch reads.
    star_parts_ = star_boxes(stars_image_, tile_w / stars_picture_->width(), tile_h / stars_picture_->height());
    return true;
}

bool Sky::draw_kept_stars(DrawContext& context, float w, float h) {
    if (star_opacity <= 0.0) return true;
    if (stars_image_.empty() || !stars_picture_) return false;
    // The stars are a few dots on a see-through tile: only the parts of it
    // with a star are copied, with the opacity as the copy's modulate, so
    // each pixel blends exactly as in the direct drawing. The renderer has two
    // blends that round differently (a plain blended copy at its own size
    // divides by 256, a stretched or modulated one by 255, up to two levels
    // apart), and the direct drawing takes both: a tile wholly on the output
    // is stretched as it blends, one across its edge is stretched first and
    // then blended at its own size. The parts take the same road as their tile.
    if ((!stretched_stars_ || stretched_stars_for_ != &context) && !prepare_stars(context)) return false;
    const int tile_w = stretched_stars_->width(), tile_h = stretched_stars_->height();
    const int sx = tile_w / stars_picture_->width(), sy = tile_h / stars_picture_->height();
    const Color c = with_alpha(Color(), star_opacity);
    for (float y = 0; y < h; y += static_cast<float>(tile_h)) {
        for (float x = 0; x < w; x += static_cast<float>(tile_w)) {
            const bool across_edge = x + static_cast<float>(tile_w) > w || y + static_cast<float>(tile_h) > h;
            for (const RectI& r : star_parts_) {
                const RectF dst{x + static_cast<float>(r.x), y + static_cast<float>(r.y), static_cast<float>(r.w),
                                static_cast<float>(r.h)};
                if (across_edge) context.draw_region(*stretched_stars_, r, dst, c);
                else context.draw_region(*stars_picture_, {r.x / sx, r.y / sy, r.w / sx, r.h / sy}, dst, c);
            }
        }
    }
    return true;
}

int Sky::cloud_rows(int h) const {
    // The fallback banks reach down to 60 + 45 + 36 pixels.
    const double rows = clouds_picture_ ? clouds_picture_->height() * CLOUD_SCALE : 141.0;
    return std::clamp(static_cast<int>(std::ceil(rows)), 0, h);
}

bool Sky::update_kept_band(DrawContext& context, int w, int h) {
    BandKey key;
    key.sky_drawn = sky_drawn_;
    key.rows = cloud_rows(h);
    // Bytes, as the renderer takes them: the clouds fade over thousands of
    // ticks, their alpha's byte only every dozen or so.
    key.cloud_alpha = to_byte(static_cast<float>(cloud_opacity));
    key.cloud_scroll = cloud_scroll();
    key.moon_grey = to_byte(static_cast<float>(std::clamp(moon_brightness, 0.0, 1.0)));
    key.sun = body_rect(sun_progress, SUN_SIDE);
    key.moon = body_rect(moon_progress, MOON_SIDE);
    key.moon_x = moon_x;
    key.moon_y = moon_y;
    // Only what shows in the band: a body below it (all evening) and the
    // scroll of clouds that are not there (all night) change none of its pixels.
    const auto band_rows = static_cast<float>(key.rows);
    if (!(key.sun.y < band_rows && key.sun.bottom() > 0)) key.sun = {};
    if (!(key.moon.y < band_rows && key.moon.bottom() > 0)) {
        key.moon = {};
        key.moon_x = key.moon_y = 0;
        key.moon_grey = 0;
    }
    if (key.cloud_alpha == 0) key.cloud_scroll = 0;
    key.sun_picture = sun_picture_.get();
    key.moon_sheet = moon_sheet_.get();
    key.clouds = clouds_picture_.get();
    if (key.rows <= 0) return true;
    if (kept_band_ && key == band_key_) return true;
    redrew_ = true;
    if (!kept_band_ || kept_band_->width() != w || kept_band_->height() != key.rows)
        kept_band_ = context.create_render_target(w, key.rows);
    // The kept sky's rows are copied over all of it: nothing to clear.
    if (!kept_band_ || !context.begin_target_as_is(kept_band_)) return false;
    const auto fw = static_cast<float>(w), rows = static_cast<float>(key.rows);
    context.draw_region(*kept_sky_, {0, 0, w, key.rows}, {0, 0, fw, rows}, Color(), false, true);
    draw_bodies(context);
    draw_clouds(context, fw);
    context.end_target();
    band_key_ = key;
    return true;
}

RectF Sky::body_rect(double progress, double side) const {
    // At the very ends of its arc a body stands below the horizon, out of view.
    if (progress <= 0.0 || progress >= 1.0) return {};
    const Vector2 centre = arc_point(progress);
    return {static_cast<float>(std::round(centre.x - side / 2.0)), static_cast<float>(std::round(centre.y - side / 2.0)),
            static_cast<float>(side), static_cast<float>(side)};
}

double Sky::cloud_scroll() const { return std::floor(cloud_offset); }

void Sky::draw_bodies(DrawContext& context) {
    const float b = static_cast<float>(std::clamp(moon_brightness, 0.0, 1.0));
    draw_body(context, moon_sheet_, {moon_x, moon_y, MOON_SQUARE, MOON_SQUARE}, moon_progress, MOON_SIDE,
              Color(b, b, b, 1.0f));
    draw_body(context, sun_picture_, {0, 0, sun_picture_ ? sun_picture_->width() : 0,
                                      sun_picture_ ? sun_picture_->height() : 0},
              sun_progress, SUN_SIDE, Color(1.0f, 1.0f, 1.0f, 1.0f));
}

void Sky::draw(DrawContext& context) {
    redrew_ = false;
    if (!pictures_loaded_) load_pictures(context);
    const auto w = static_cast<float>(context.output_width());
    const auto h = static_cast<float>(context.output_height());
    if (w <= 0 || h <= 0) return;
    // The clouds blended over the sky cost most of it, and the tint and the
    // stars most of the rest: the sky is kept as pictures, drawn again only
    // when a pixel of them changes, and copied without blending (nothing
    // under them shows).
    const int iw = static_cast<int>(w), ih = static_cast<int>(h);
    if (cache_enabled && update_kept_sky(context, iw, ih) && update_kept_band(context, iw, ih)) {
        // The two opaque copies cover the whole output: the frame's clear
        // under them would only be drawn over.
        if (context.transform() == Transform2D{}) context.leave_output_uncleared();
        const int rows = cloud_rows(ih);
        if (rows < ih) {
            context.draw_region(*kept_sky_, {0, rows, iw, ih - rows},
                                {0, static_cast<float>(rows), w, static_cast<float>(ih - rows)}, Color(), false, true);
        }
        if (rows > 0)
            context.draw_region(*kept_band_, {0, 0, iw, rows}, {0, 0, w, static_cast<float>(rows)}, Color(), false, true);
        // Below the band the bodies are drawn as they stand: they are small.
        context.push_clip({0, static_cast<float>(rows), w, static_cast<float>(ih - rows)});
        draw_bodies(context);
        context.pop_clip();
        return;
    }
    draw_sky(context, w, h);
    draw_stars(context, w, h);
    draw_bodies(context);
    draw_clouds(context, w);
}

void Sky::draw_sky(DrawContext& context, float w, float h) {
    if (sky_opacity <= 0.0) return;
    const Color tint = with_alpha(sky_tint, sky_opacity);
    if (sky_picture_) {
        context.draw_texture(*sky_picture_, {0, 0, w, h}, tint);
        return;
    }
    // A plain gradient from deep blue overhead to pale blue at the horizon.
    constexpr int bands = 24;
    for (int i = 0; i < bands; ++i) {
        const float f = static_cast<float>(i) / (bands - 1);
        const Color c(0.36f + 0.40f * f, 0.58f + 0.28f * f, 1.0f, 1.0f);
        const float y0 = h * static_cast<float>(i) / bands;
        const float y1 = h * static_cast<float>(i + 1) / bands;
        context.fill_rect({0, y0, w, y1 - y0}, with_alpha(c * tint, tint.a));
    }
}

void Sky::draw_stars(DrawContext& context, float w, float h) {
    if (star_opacity <= 0.0) return;
    const Color c = with_alpha(Color(), star_opacity);
    if (stars_picture_) {
        const float tile_w = static_cast<float>(stars_picture_->width() * STAR_SCALE);
        const float tile_h = static_cast<float>(stars_picture_->height() * STAR_SCALE);
        for (float y = 0; y < h; y += tile_h) {
            for (float x = 0; x < w; x += tile_w) context.draw_texture(*stars_picture_, {x, y, tile_w, tile_h}, c);
        }
        return;
    }
    // A fixed hash of the index, so the stars stand still from frame to frame.
    for (int i = 0; i < FALLBACK_STARS; ++i) {
        const std::uint32_t r = mix32(static_cast<std::uint32_t>(i) * 2654435761U + 17U);
        const float x = static_cast<float>(r % 4096U) / 4096.0f * w;
        const float y = static_cast<float>((r >> 12) % 4096U) / 4096.0f * h * 0.75f;
        const float side = (r >> 24) % 3U == 0 ? 3.0f : 2.0f;
        context.fill_rect({x, y, side, side}, c);
    }
}

void Sky::draw_body(DrawContext& context, const TexturePtr& picture, const RectI& region, double progress,
                    double side, const Color& tint) {
    const RectF dst = body_rect(progress, side);
    if (dst.empty()) return;
    if (picture && !region.empty()) {
        context.draw_region(*picture, region, dst, tint);
        return;
    }
    // Without a picture: a warm square for the sun, a grey one for the moon.
    const bool is_sun = &picture == &sun_picture_;
    context.fill_rect(dst, is_sun ? Color(1.0f, 0.92f, 0.55f, tint.a) : tint);
}

void Sky::draw_clouds(DrawContext& context, float w) {
    if (cloud_opacity <= 0.0) return;
    const Color c = with_alpha(Color(), cloud_opacity);
    if (clouds_picture_) {
        const float tile_w = static_cast<float>(clouds_picture_->width() * CLOUD_SCALE);
        const float tile_h = static_cast<float>(clouds_picture_->height() * CLOUD_SCALE);
        // The stretch is made once (copied without blending, so its pixels
        // stay the picture's) and laid on with plain copies every frame.
        if (cache_enabled && (!stretched_clouds_ || stretched_clouds_for_ != &context)) {
            stretched_clouds_for_ = &context;
            stretched_clouds_ = context.create_render_target(static_cast<int>(tile_w), static_cast<int>(tile_h));
            if (stretched_clouds_ && context.begin_target(stretched_clouds_, Color(0, 0, 0, 0))) {
                context.draw_region(*clouds_picture_, {0, 0, clouds_picture_->width(), clouds_picture_->height()},
                                    {0, 0, tile_w, tile_h}, Color(), false, true);
                context.end_target();
            } else {
                stretched_clouds_.reset();
            }
        }
        if (cache_enabled && stretched_clouds_) {
            if (cloud_parts_for_ != stretched_clouds_.get()) {
                cloud_parts_for_ = stretched_clouds_.get();
                const Image image = load_png_file(asset_path("ResourcePacks/" + resource_pack_ + "/Environments/clouds.png"),
                                                  PngLimits::packaged());
                cloud_parts_ = image.width == clouds_picture_->width() && image.height == clouds_picture_->height()
                                   ? visible_parts(image, static_cast<int>(tile_w), static_cast<int>(tile_h), 16, 8)
                                   : std::vector<RectI>{{0, 0, static_cast<int>(tile_w), static_cast<int>(tile_h)}};
            }
            for (float x = -static_cast<float>(cloud_scroll()); x < w; x += tile_w) {
                if (x + tile_w <= 0) continue;
                for (const RectI& r : cloud_parts_) {
                    if (x + static_cast<float>(r.x + r.w) <= 0 || x + static_cast<float>(r.x) >= w) continue;
                    context.draw_region(*stretched_clouds_, r,
                                        {x + static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                                         static_cast<float>(r.h)},
                                        c);
                }
            }
            return;
        }
        for (float x = -static_cast<float>(cloud_scroll()); x < w; x += tile_w) {
            if (x + tile_w <= 0) continue;
            context.draw_texture(*clouds_picture_, {x, 0, tile_w, tile_h}, c);
        }
        return;
    }
    // Three flat banks per period.
    const float period = static_cast<float>(FALLBACK_CLOUD_PERIOD);
    for (float base = -static_cast<float>(cloud_scroll()); base < w; base += period) {
        for (int i = 0; i < 3; ++i) {
            const float x = base + period * (0.1f + 0.33f * static_cast<float>(i));
            const float y = 60.0f + 45.0f * static_cast<float>(i % 2);
            context.fill_rect({x, y, 260.0f, 36.0f}, c);
            context.fill_rect({x + 50.0f, y - 24.0f, 140.0f, 24.0f}, c);
        }
    }
}

}  // namespace stratum
