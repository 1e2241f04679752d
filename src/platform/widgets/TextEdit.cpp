/*
 * Draws and hit-tests a text box of many lines on top of the buffer, caret and event handling of
 * TextField. Each draw first moves the scroll offsets just far enough to bring the caret into
 * view, then paints the lines in sight. position_at() reads the same offsets, so a click is
 * resolved against the text as it was last drawn.
 */
#include "platform/widgets/TextEdit.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/DrawContext.h"
#include "platform/gfx/Font.h"
#include "platform/i18n/Translation.h"

namespace stratum {

TextEdit::TextEdit(std::string name) : TextField(std::move(name), true) { size = {240, 120}; }

// Enter counts as taken even in a read-only box, so the press goes no further up the tree.
bool TextEdit::on_enter_key(const InputEvent&) {
    if (editable) insert_text_at_caret("\n");
    return true;
}

std::size_t TextEdit::position_at(Vector2 local) const {
    const TextBuffer& buf = buffer();
    const double line_h = ui_font().line_height(font_size);
    const double y = local.y - padding + scroll_y_;
    const std::size_t last = buf.line_count() - 1;
    const std::size_t line = y <= 0 ? 0 : std::min(last, static_cast<std::size_t>(y / line_h));
    return buf.line_start(line) + column_at(buf.line_text(line), local.x - padding + scroll_x_);
}

void TextEdit::draw_widget(DrawContext& ctx) {
    draw_box(ctx);
    const Color& m = draw_modulate();
    const RectF box = get_rect();
    const RectF inner{box.x + padding, box.y + padding, box.w - 2 * padding, box.h - 2 * padding};
    if (inner.empty()) return;
    const TextBuffer& buf = buffer();
    const float line_h = static_cast<float>(ui_font().line_height(font_size));

    const std::size_t caret_line = buf.line_of(buf.caret());
    const std::size_t caret_start = buf.line_start(caret_line);
    // The caret stands after the composed text, so scrolling follows the composition as it grows.
    const float caret_x = text_width(buf.slice(caret_start, buf.caret())) + text_width(get_composition());
    const float caret_y = static_cast<float>(caret_line) * line_h;
    // The extra pixel leaves room for the caret itself: with an inner width of 100 and the caret
    // at 150, the scroll becomes 51 and the caret lands on 99. The left and top checks come
    // second, so they win when the box is too small for both.
    if (caret_x - scroll_x_ > inner.w - 1) scroll_x_ = caret_x - inner.w + 1;
    if (caret_x - scroll_x_ < 0) scroll_x_ = caret_x;
    if (caret_y + line_h - scroll_y_ > inner.h) scroll_y_ = caret_y + line_h - inner.h;
    if (caret_y - scroll_y_ < 0) scroll_y_ = caret_y;
    const float x0 = inner.x - scroll_x_, y0 = inner.y - scroll_y_;

    ctx.push_clip(inner);
    if (buf.empty() && get_composition().empty()) {
        if (!placeholder.empty()) ctx.draw_text(tr(placeholder), inner.x, inner.y, font_size, placeholder_color * m);
    } else {
        const auto [sa, sb] = buf.selection();
        const std::size_t lines = buf.line_count();
        // Only the lines in view are measured and drawn.
        const std::size_t first = static_cast<std::size_t>(std::max(0.0f, std::floor(scroll_y_ / line_h)));
        // One line more than fits, because a scroll between two lines shows a part of one at both
        // ends.
        const std::size_t past = std::min(lines, first + static_cast<std::size_t>(std::ceil(inner.h / line_h)) + 1);
        for (std::size_t l = first; l < past; ++l) {
            const std::size_t start = buf.line_start(l), len = buf.line_length(l);
            const float y = y0 + static_cast<float>(l) * line_h;
            // Offsets count through the whole text, so the selection is cut to each line it
            // touches.
            if (sa != sb && sa <= start + len && sb >= start) {
                const std::size_t a = std::max(sa, start), b = std::min(sb, start + len);
                const float xa = text_width(buf.slice(start, a)), xb = text_width(buf.slice(start, b));
                const float tail = sb > start + len ? text_width(" ") : 0;  // the selected line break
                ctx.fill_rect({x0 + xa, y, xb - xa + tail, line_h}, selection_color * m);
            }
            if (l == caret_line && !get_composition().empty()) {
                const std::string before = buf.slice(start, buf.caret());
                const float bx = text_width(before), cw = text_width(get_composition());
                ctx.draw_text(before, x0, y, font_size, text_color * m);
                ctx.draw_text(get_composition(), x0 + bx, y, font_size, text_color * m);
                ctx.fill_rect({x0 + bx, y + line_h - 1, cw, 1}, text_color * m);
                // caret_x already includes the composition's width, so the rest of the line is
                // pushed aside without changing the buffer.
                ctx.draw_text(buf.slice(buf.caret(), start + len), x0 + caret_x, y, font_size, text_color * m);
            } else {
                ctx.draw_text(buf.slice(start, start + len), x0, y, font_size, text_color * m);
            }
        }
    }
    if (is_caret_shown()) ctx.fill_rect({x0 + caret_x, y0 + caret_y, 1, line_h}, caret_color * m);
    ctx.pop_clip();
}

}  // namespace stratum
