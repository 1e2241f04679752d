/*
 * Adds an on/off state to a button and draws it as a switch or a picture. The inherited click
 * handling calls on_clicked, which flips the state, and drawing reads it back.
 */
#include "platform/widgets/CheckButton.h"

#include <cmath>

#include "platform/gfx/DrawContext.h"

namespace stratum {

CheckButton::CheckButton(std::string name, std::string t) : Button(std::move(name), std::move(t)) {
    text_align = Label::Align::begin;
}

// Flips before emitting, so slots reading is_on() see the new value. The base class emits
// `pressed` afterwards.
void CheckButton::on_clicked(int) {
    on_ = !on_;
    toggled.emit(on_);
}

float CheckButton::caption_reserve() const { return static_cast<float>(switch_size.x) + text_margin; }

RectF CheckButton::switch_rect() const {
    const float w = static_cast<float>(switch_size.x), h = static_cast<float>(switch_size.y);
    // In a 200 by 40 button with a 36 by 18 switch and margin 6, this gives x 158 and y 11.
    return {static_cast<float>(size.x) - text_margin - w, std::floor((static_cast<float>(size.y) - h) / 2), w, h};
}

void CheckButton::draw_widget(DrawContext& ctx) {
    Button::draw_widget(ctx);
    const RectF r = switch_rect();
    const Color& m = draw_modulate();
    const Color dim = disabled ? Color(0.6f, 0.6f, 0.6f, 1) : Color();
    if (const TexturePtr& pic = on_ ? on_texture : off_texture) {
        ctx.draw_texture(*pic, r, dim * m);
        return;
    }
    ctx.fill_rect(r, (on_ ? on_color : off_color) * dim * m);
    // The knob keeps a 2 pixel gap: a height of 18 gives a 14 pixel square.
    const float k = r.h - 4;
    const RectF knob{on_ ? r.right() - 2 - k : r.x + 2, r.y + 2, k, k};
    ctx.fill_rect(knob, knob_color * dim * m);
}

}  // namespace stratum
