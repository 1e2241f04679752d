/*
 * Holds a value inside a range and paints its share of the box from the left. The setters keep the
 * value clamped, so get_ratio() stays between 0 and 1 and drawing uses it unchecked for the width,
 * the texture cut and the percentage.
 */
#include "platform/widgets/ProgressBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/gfx/DrawContext.h"
#include "platform/widgets/Label.h"

namespace stratum {

ProgressBar::ProgressBar(std::string name) : Widget(std::move(name)) { mouse_filter = MouseFilter::ignore; }

void ProgressBar::set_range(double min, double max) {
    if (!std::isfinite(min) || !std::isfinite(max)) return;
    if (max < min) std::swap(min, max);
    min_ = min;
    max_ = max;
    // The old value may lie outside the new range, so it is clamped again.
    set_value(value_);
}

void ProgressBar::set_value(double value) {
    // std::clamp would let NaN through; infinities just end at a limit.
    if (std::isnan(value)) return;
    value_ = std::clamp(value, min_, max_);
}

double ProgressBar::get_ratio() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0; }

void ProgressBar::draw_widget(DrawContext& ctx) {
    const RectF box = get_rect();
    const Color& m = draw_modulate();
    const float filled = static_cast<float>(box.w * get_ratio());
    if (back_texture) ctx.draw_texture(*back_texture, box, m);
    else ctx.fill_rect(box, back_color * m);
    if (filled > 0) {
        const RectF part{box.x, box.y, filled, box.h};
        if (fill_texture) {
            // A tiny ratio could round to a source width of 0, so at least one texel column is
            // used.
            const int src_w = std::max(1, static_cast<int>(std::lround(fill_texture->width() * get_ratio())));
            ctx.draw_region(*fill_texture, {0, 0, src_w, fill_texture->height()}, part, m);
        } else {
            ctx.fill_rect(part, fill_color * m);
        }
    }
    if (show_percentage) {
        // Rounds down, so 99.9 % reads 99%. The small addend offsets floating-point error: 0.29 *
        // 100 comes out just below 29 and would show as 28%.
        const std::string label = std::to_string(static_cast<int>(std::floor(get_ratio() * 100 + 1e-9))) + "%";
        Label::draw_lines(ctx, {label}, box, font_size, text_color * m, Label::Align::center, Label::Align::center);
    }
}

}  // namespace stratum
