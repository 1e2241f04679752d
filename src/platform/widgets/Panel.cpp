/*
 * Paints a rectangle in layers, fill first, then picture, then frame, so a translucent picture
 * lets the fill through.
 */
#include "platform/widgets/Panel.h"

#include "platform/gfx/DrawContext.h"

namespace stratum {

Panel::Panel(std::string name) : Widget(std::move(name)) {}

void Panel::draw_widget(DrawContext& ctx) {
    const RectF box = get_rect();
    const Color& m = draw_modulate();
    ctx.fill_rect(box, color * m);
    if (texture) {
        // Without a region the whole texture is the source.
        const RectI src = region ? *region : RectI{0, 0, texture->width(), texture->height()};
        ctx.draw_region(*texture, src, box, m);
    }
    if (border_width > 0) ctx.draw_rect_outline(box, border_color * m, border_width);
}

}  // namespace stratum
