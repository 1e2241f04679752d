#include "platform/widgets/Label.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/DrawContext.h"
#include "platform/gfx/Font.h"
#include "platform/i18n/Translation.h"

namespace stratum {

Label::Label(std::string name, std::string t) : Widget(std::move(name)), text(std::move(t)) {
    mouse_filter = MouseFilter::ignore;
    update_layout();
}

void Label::set_text(std::string t) {
    text = std::move(t);
    update_layout();
}

std::string Label::shown_text() const { return translate ? tr(text) : text; }

int Label::wrap_width() const { return wrap ? std::max(1, static_cast<int>(std::floor(size.x))) : 0; }

std::vector<std::string> Label::lines() const { return ui_font().wrap(shown_text(), font_size, wrap_width()); }

void Label::update_layout() {
    if (!autosize) return;
    const TextMetrics m = ui_font().measure(shown_text(), font_size, wrap_width());
    if (!wrap) size.x = m.width;
    size.y = m.height;
}

void Label::draw_lines(DrawContext& ctx, const std::vector<std::string>& lines, const RectF& box, int font_size,
                       const Color& color, Align h_align, Align v_align) {
    if (lines.empty()) return;
    Font& font = ui_font();
    const int skip = font.line_height(font_size);
    const float total = static_cast<float>(skip * static_cast<int>(lines.size()));
    float y = box.y;
    if (v_align == Align::center) y += std::floor((box.h - total) / 2);
    else if (v_align == Align::end) y += box.h - total;
    for (const std::string& line : lines) {
        float x = box.x;
        if (h_align != Align::begin) {
            const float w = static_cast<float>(font.measure(line, font_size).width);
            x += h_align == Align::center ? std::floor((box.w - w) / 2) : box.w - w;
        }
        ctx.draw_text(line, x, y, font_size, color);
        y += static_cast<float>(skip);
    }
}

void Label::draw_widget(DrawContext& ctx) {
    draw_lines(ctx, lines(), get_rect(), font_size, color * draw_modulate(), h_align, v_align);
}

}  // namespace stratum
