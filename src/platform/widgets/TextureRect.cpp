/*
 * Maps a texture or a region of it into the widget's rectangle. source() picks the pixels,
 * picture_rect() places them according to `stretch`, and draw_widget() joins the two; layout can
 * take the widget's size from the same source.
 */
#include "platform/widgets/TextureRect.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/DrawContext.h"

namespace stratum {

TextureRect::TextureRect(std::string name, TexturePtr t) : Widget(std::move(name)), texture(std::move(t)) {
    mouse_filter = MouseFilter::ignore;
}

RectI TextureRect::source() const {
    if (!texture) return {};
    return region ? *region : RectI{0, 0, texture->width(), texture->height()};
}

void TextureRect::update_layout() {
    if (!fit_texture || !texture) return;
    const RectI src = source();
    size = {static_cast<double>(src.w), static_cast<double>(src.h)};
}

RectF TextureRect::picture_rect() const {
    const RectI src = source();
    // Also keeps the divisions below from meeting a zero width or height.
    if (src.empty()) return {};
    const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
    const float sw = static_cast<float>(src.w), sh = static_cast<float>(src.h);
    switch (stretch) {
    case Stretch::scale:
        return {0, 0, w, h};
    case Stretch::keep:
        return {0, 0, sw, sh};
    case Stretch::keep_centered:
        return {std::floor((w - sw) / 2), std::floor((h - sh) / 2), sw, sh};
    case Stretch::keep_aspect: {
        // The tighter side decides: a 32x32 picture in a 200x100 widget gets k 3.125 and is drawn
        // 100x100 at x 50.
        const float k = std::min(w / sw, h / sh);
        const float dw = sw * k, dh = sh * k;
        return {(w - dw) / 2, (h - dh) / 2, dw, dh};
    }
    }
    return {};
}

void TextureRect::draw_widget(DrawContext& ctx) {
    if (!texture) return;
    ctx.draw_region(*texture, source(), picture_rect(), tint * draw_modulate(), flip_h);
}

}  // namespace stratum
