#pragma once
// Sky: the backdrop of the world, drawn behind everything in screen space:
// the sky picture tinted by the time of day, the stars, the sun and the moon
// on their arc, and the drifting clouds. The clock sets what it shows
// (Game::update_day_night_cycle, update_moon_phase); the pictures come from
// the resource pack's Environments folder and are drawn from plain shapes
// when the pack lacks them, so the day still shows.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Node2D.h"
#include "platform/core/Vector2.h"
#include "platform/gfx/Rect.h"
#include "platform/gfx/Texture.h"
#include "platform/image/Image.h"

namespace stratum {

class Sky : public Node2D {
public:
    // Where the arc meets the horizon, in screen pixels, and how far beyond
    // the window's sides it starts and ends so that sun and moon rise and set
    // out of sight.
    static constexpr double ARC_Y = 500.0;
    static constexpr double ARC_OVERHANG = 80.0;
    static constexpr double ARC_TOP_Y = 140.0;
    static constexpr double SUN_SIDE = 96.0;
    static constexpr double MOON_SIDE = 64.0;
    static constexpr int MOON_SQUARE = 8;   // pixels of one phase in the moon sheet
    static constexpr double CLOUD_SPEED = 6.0;  // pixels a second
    static constexpr double CLOUD_SCALE = 3.0;
    static constexpr double STAR_SCALE = 2.0;

    Sky();

    // ---- what the clock shows ----
    Color sky_tint{1.0f, 1.0f, 1.0f, 1.0f};
    double sky_opacity = 1.0;
    double cloud_opacity = 1.0;
    double star_opacity = 0.0;
    // Places along the arc, 0 (start) to 1 (end).
    double sun_progress = 0.5;
    double moon_progress = 0.0;
    // The moon picture: the 8 x 8 square at this place of the moon sheet,
    // tinted grey by the brightness.
    int moon_x = 12;
    int moon_y = 12;
    double moon_brightness = 1.0;
    // What the frame is cleared to before the sky: its colour follows the
    // sky light (backdrop_for), and the sky's picture is laid over it.
    Color backdrop{0.45f, 0.70f, 1.0f, 1.0f};
    static Color backdrop_for(double sky_light_level);
    // Draws the sky every frame instead of copying the picture kept of it
    // (the reference the kept picture must match).
    bool cache_enabled = true;
    // The mini-map's backdrop and its stars.
    Color mini_map_sky_color{0.443f, 0.698f, 1.0f, 1.0f};
    double mini_map_star_opacity = 0.0;
    // The clouds' horizontal scroll in pixels; the host sends it with the
    // world time so that every peer sees the same sky.
    double cloud_offset = 0.0;

    // The arc's second point becomes (width + 80, 500): it spans the window.
    void update_path_2d(double width);
    Vector2 arc_end() const { return arc_end_; }
    // The point at `progress` along the arc.
    Vector2 arc_point(double progress) const;

    // Pictures of this pack are loaded on the next draw.
    void set_resource_pack(const std::string& pack);

    void process(double dt) override;
    void draw(DrawContext& context) override;
    // Whether the last draw drew a kept picture again (a costly frame, on
    // which other work that can wait had better wait).
    bool redrew_last_frame() const { return redrew_; }

private:
    void load_pictures(DrawContext& context);
    void draw_sky(DrawContext& context, float w, float h);
    void draw_stars(DrawContext& context, float w, float h);
    void draw_body(DrawContext& context, const TexturePtr& picture, const RectI& region, double progress,
                   double side, const Color& tint);
    // Where a body stands on the screen: whole pixels, so that the kept
    // picture changes only when the body moves by a pixel.
    RectF body_rect(double progress, double side) const;
    void draw_bodies(DrawContext& context);
    void draw_clouds(DrawContext& context, float w);
    // The clouds' scroll in whole pixels, for the same reason.
    double cloud_scroll() const;
    // The backdrop, the tinted sky and the stars, drawn once per change of
    // what they show; false when the context cannot keep a picture.
    bool update_kept_sky(DrawContext& context, int w, int h);

    Vector2 arc_end_{1280.0 + ARC_OVERHANG, ARC_Y};
    std::string resource_pack_ = "official_new";
    bool pictures_loaded_ = false;
    TexturePtr sky_picture_, stars_picture_, clouds_picture_, sun_picture_, moon_sheet_;
    // The sky picture stretched to the output once per size, and the kept
    // picture of backdrop, tinted sky and stars with what it was drawn for.
    TexturePtr stretched_sky_, kept_sky_, stretched_clouds_;
    const DrawContext* stretched_clouds_for_ = nullptr;
    const DrawContext* kept_for_ = nullptr;
    // What the kept sky shows: the backdrop, the tinted sky and the stars.
    struct KeptKey {
        int w = 0, h = 0;
        // Bytes as the renderer takes them; the tint's alpha is the sky's opacity.
        std::uint32_t backdrop[4] = {}, tint[4] = {}, star_alpha = 256;
        float exact_tint[4] = {};
        const Texture* sky = nullptr;
        const Texture* stars = nullptr;
        bool operator==(const KeptKey&) const = default;
    };
    KeptKey kept_key_;
    // The band of rows the clouds cross, kept apart: the kept sky's rows with
    // the moon, the sun and the clouds over them. The clouds move by a pixel
    // about every tenth frame; drawing the band again then copies the kept
    // sky's rows instead of tinting the sky and its stars again.
    struct BandKey {
        std::uint64_t sky_drawn = 0;  // which drawing of the kept sky it copies
        int rows = 0;
        std::uint32_t cloud_alpha = 256, moon_grey = 256;
        double cloud_scroll = 0;
        RectF sun, moon;
        int moon_x = 0, moon_y = 0;
        const Texture* sun_picture = nullptr;
        const Texture* moon_sheet = nullptr;
        const Texture* clouds = nullptr;
        bool operator==(const BandKey&) const = default;
    };
    BandKey band_key_;
    TexturePtr kept_band_;
    std::uint64_t sky_drawn_ = 0;
    bool redrew_ = false;
    // The rows the clouds can cover, from the top.
    int cloud_rows(int h) const;
    bool update_kept_band(DrawContext& context, int w, int h);
    // The sky picture tinted and laid over the backdrop, at its own size.
    bool update_tinted_sky(DrawContext& context);
    // The stars' tile stretched once, laid on with their opacity as the
    // copy's modulate; false where it cannot be made (then they are drawn as
    // they are).
    bool draw_kept_stars(DrawContext& context, float w, float h);
    // The stretched tile and the stars' boxes, made for this context.
    bool prepare_stars(DrawContext& context);
    Image stars_image_;
    TexturePtr stretched_stars_;
    // The box of each star of the stretched tile, in its pixels: the rest is
    // see-through, and blending it changes nothing.
    std::vector<RectI> star_parts_;
    // The same for the stretched clouds.
    std::vector<RectI> cloud_parts_;
    const Texture* cloud_parts_for_ = nullptr;
    const DrawContext* stretched_stars_for_ = nullptr;
    Image sky_image_;
    bool sky_is_opaque_ = false;
    // Every row of the sky picture one colour (a plain gradient): the tinted
    // sky is then drawn row band by row band.
    bool sky_rows_are_plain_ = false;
    bool update_tinted_rows(DrawContext& context, int h);
    std::vector<Rgba> tinted_rows_;  // the tinted sky's colour of each output row
    TexturePtr sky_column_;
    const DrawContext* sky_column_for_ = nullptr;
    TexturePtr tinted_sky_;
    const DrawContext* tinted_sky_for_ = nullptr;
};

}  // namespace stratum
