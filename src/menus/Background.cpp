/*
 * Moves an offset with time and draws one texture in a row across the widget, shifted left by that
 * offset.
 */
#include "menus/Background.h"

#include <cmath>

#include "platform/gfx/DrawContext.h"

namespace stratum {

Background::Background() : Widget("Background") { mouse_filter = MouseFilter::ignore; }

void Background::process(double dt) {
    Widget::process(dt);
    base_offset_x += SPEED * dt;
}

void Background::draw_widget(DrawContext& ctx) {
    if (!texture) return;
    const double tile_w = texture->width() * TILE_SCALE;
    const double tile_h = texture->height() * TILE_SCALE;
    // A tile without width would never move x forward, and the loop below would not end.
    if (tile_w <= 0) return;
    // Only the phase within one tile matters for drawing; the offset itself
    // keeps growing.
    const double phase = std::fmod(base_offset_x, tile_w);
    // Starting at -phase leaves no gap on the left: with tiles 300 wide and an offset of 650, the
    // phase is 50 and tiles start at -50, 250, 550.
    for (double x = -phase; x < size.x; x += tile_w)
        ctx.draw_texture(*texture, RectF{static_cast<float>(x), static_cast<float>(base_offset_y),
                                         static_cast<float>(tile_w), static_cast<float>(tile_h)},
                         tint);
}

}  // namespace stratum
