/*
 * Draws one picture repeated sideways as a turning background: process() advances the yaw and
 * draw_widget() turns it into an offset. Without a usable texture it fills a plain colour.
 */
#include "menus/Panorama.h"

#include <cmath>
#include <numbers>

#include "platform/gfx/DrawContext.h"

namespace stratum {

Panorama::Panorama() : Widget("Panorama") { mouse_filter = MouseFilter::ignore; }

void Panorama::process(double dt) {
    Widget::process(dt);
    camera_yaw += TURN_PER_FRAME;
}

void Panorama::draw_widget(DrawContext& ctx) {
    if (!texture || texture->height() <= 0) {
        ctx.fill_rect({0, 0, static_cast<float>(size.x), static_cast<float>(size.y)}, Color(0.25f, 0.4f, 0.6f, 1));
        return;
    }
    // The picture is stretched to the height; its width is one full turn.
    const double tile_h = size.y;
    const double tile_w = texture->width() * tile_h / texture->height();
    // fmod keeps the sign, so a yaw of a quarter turn gives -0.25, raised to 0.75. The first tile
    // then starts left of the edge and leaves no gap.
    double turn = std::fmod(-camera_yaw / (2 * std::numbers::pi), 1.0);
    if (turn < 0) turn += 1.0;
    for (double x = -turn * tile_w; x < size.x; x += tile_w)
        ctx.draw_texture(*texture, RectF{static_cast<float>(x), 0, static_cast<float>(tile_w) + 1,
                                         static_cast<float>(tile_h)});
}

}  // namespace stratum
