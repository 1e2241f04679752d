/*
 * Draws the one-line field and maps pointer positions to text positions, both by way of the same
 * scroll_x_. Each drawing that gets past the empty-box check adjusts that offset to the caret, so
 * position_at() works with the offset left by the latest drawing. The text comes from buffer(),
 * and a composition is shown at the caret without being part of that buffer.
 */
#include "platform/widgets/LineEdit.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/DrawContext.h"
#include "platform/gfx/Font.h"
#include "platform/i18n/Translation.h"

namespace stratum {

LineEdit::LineEdit(std::string name) : TextField(std::move(name), false) { size = {200, 26}; }

bool LineEdit::on_enter_key(const InputEvent&) {
    text_submitted.emit(get_text());
    return true;
}

std::size_t LineEdit::position_at(Vector2 local) const {
    // Turns a widget position into a text position: with the text moved 51 to the left, a press 10
    // past the padding looks up x = 61.
    return column_at(get_text(), local.x - padding + scroll_x_);
}

void LineEdit::draw_widget(DrawContext& ctx) {
    draw_box(ctx);
    const Color& m = draw_modulate();
    const RectF box = get_rect();
    const RectF inner{box.x + padding, box.y, box.w - 2 * padding, box.h};
    if (inner.empty()) return;
    const TextBuffer& buf = buffer();
    const int line_h = ui_font().line_height(font_size);
    const float y = std::floor((box.h - static_cast<float>(line_h)) / 2);

    const std::string before = buf.slice(0, buf.caret());
    // The caret stands after the composition, so its width counts here although the buffer doesn't
    // hold it.
    const float caret_x = text_width(before) + text_width(get_composition());
    // Keep the caret inside the box, moving the text no further than needed.
    if (caret_x - scroll_x_ > inner.w - 1) scroll_x_ = caret_x - inner.w + 1;
    // With an inner width of 100 and the caret at 150, the check above gives an offset of 51 and
    // draws the caret at 99, the last column inside the clip.
    if (caret_x - scroll_x_ < 0) scroll_x_ = caret_x;
    const float full = text_width(get_text()) + text_width(get_composition());
    // After a deletion the old offset may be too large and would leave a gap at the right. The
    // extra 1 keeps room for the caret behind the last character.
    scroll_x_ = std::clamp(scroll_x_, 0.0f, std::max(0.0f, full - inner.w + 1));
    const float x0 = inner.x - scroll_x_;

    ctx.push_clip(inner);
    if (buf.empty() && get_composition().empty()) {
        if (!placeholder.empty()) ctx.draw_text(tr(placeholder), inner.x, y, font_size, placeholder_color * m);
    } else {
        if (buf.has_selection()) {
            const auto [a, b] = buf.selection();
            const float sa = text_width(buf.slice(0, a)), sb = text_width(buf.slice(0, b));
            // Filled before the text is drawn, so that the glyphs lie on top.
            ctx.fill_rect({x0 + sa, y, sb - sa, static_cast<float>(line_h)}, selection_color * m);
        }
        const float bx = text_width(before);
        ctx.draw_text(before, x0, y, font_size, text_color * m);
        if (!get_composition().empty()) {
            const float cw = text_width(get_composition());
            ctx.draw_text(get_composition(), x0 + bx, y, font_size, text_color * m);
            ctx.fill_rect({x0 + bx, y + static_cast<float>(line_h) - 1, cw, 1}, text_color * m);
        }
        ctx.draw_text(buf.slice(buf.caret(), buf.length()), x0 + caret_x, y, font_size, text_color * m);
    }
    if (is_caret_shown()) ctx.fill_rect({x0 + caret_x, y, 1, static_cast<float>(line_h)}, caret_color * m);
    ctx.pop_clip();
}

}  // namespace stratum
