/*
 * Shows text in one or more lines, sized to fit when autosize is on. Layout and drawing both go
 * through shape(), which wraps and measures the text once and keeps the result until its inputs
 * change. draw_lines() needs no label of its own: it places given lines in a given box.
 */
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

// At least 1, because 0 stands for no wrapping: a width of 120.7 gives 120, and a width of 0 gives
// 1.
int Label::wrap_width() const { return wrap ? std::max(1, static_cast<int>(std::floor(size.x))) : 0; }

const Label::Shape& Label::shape() const {
    std::string shown = shown_text();
    const int wrap_w = wrap_width();
    // The shown text is compared after translation, so a changed translation causes a new measure
    // just as a changed text does. The returned reference is to the cache, which a later call may
    // overwrite.
    if (shown == shape_.shown && font_size == shape_.font_size && wrap_w == shape_.wrap_width) return shape_;
    Font& font = ui_font();
    shape_.lines = font.wrap(shown, font_size, wrap_w);
    shape_.widths.clear();
    shape_.width = 0;
    for (const std::string& line : shape_.lines) {
        shape_.widths.push_back(font.measure(line, font_size).width);
        shape_.width = std::max(shape_.width, shape_.widths.back());
    }
    shape_.height = font.line_height(font_size) * static_cast<int>(shape_.lines.size());
    shape_.shown = std::move(shown);
    shape_.font_size = font_size;
    shape_.wrap_width = wrap_w;
    return shape_;
}

std::vector<std::string> Label::lines() const { return shape().lines; }

void Label::update_layout() {
    if (!autosize) return;
    const Shape& s = shape();
    // With wrapping the width is an input that decides the line breaks, so only the height follows
    // the text.
    if (!wrap) size.x = s.width;
    size.y = s.height;
}

void Label::draw_lines(DrawContext& ctx, const std::vector<std::string>& lines, const RectF& box, int font_size,
                       const Color& color, Align h_align, Align v_align, const std::vector<int>* widths) {
    if (lines.empty()) return;
    Font& font = ui_font();
    const int skip = font.line_height(font_size);
    const float total = static_cast<float>(skip * static_cast<int>(lines.size()));
    float y = box.y;
    // Two lines of 15 in a box 40 high start 5 below its top. Text taller than the box gives a
    // negative offset and sticks out on both sides.
    if (v_align == Align::center) y += std::floor((box.h - total) / 2);
    else if (v_align == Align::end) y += box.h - total;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        float x = box.x;
        if (h_align != Align::begin) {
            // Widths measured earlier are used where given; otherwise the line is measured here,
            // and only if the alignment needs it.
            const float w = static_cast<float>(widths && i < widths->size() ? (*widths)[i] : font.measure(line, font_size).width);
            x += h_align == Align::center ? std::floor((box.w - w) / 2) : box.w - w;
        }
        ctx.draw_text(line, x, y, font_size, color);
        y += static_cast<float>(skip);
    }
}

void Label::draw_widget(DrawContext& ctx) {
    const Shape& s = shape();
    draw_lines(ctx, s.lines, get_rect(), font_size, color * draw_modulate(), h_align, v_align, &s.widths);
}

}  // namespace stratum
