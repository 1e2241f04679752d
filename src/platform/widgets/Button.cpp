/*
 * Turns pointer presses and releases into clicks and draws the button for its current state.
 * pressing_ links the two halves of a click: a press sets it, and the matching release or a lost
 * capture clears it. The state is worked out afresh from that field, the hover and the disabled
 * flag, and then selects the look to draw.
 */
#include "platform/widgets/Button.h"

#include "platform/gfx/DrawContext.h"
#include "platform/gfx/Font.h"
#include "platform/i18n/Translation.h"

namespace stratum {

Button::Button(std::string name, std::string t) : Widget(std::move(name)), text(std::move(t)) {}

Button::State Button::get_state() const {
    if (disabled) return State::disabled;
    if (pressing_ != 0 && is_hovered()) return State::pressed;
    if (is_hovered()) return State::hovered;
    return State::normal;
}

// Fallbacks run toward normal_look, which is returned even when empty, so the recursion ends. A
// look with only a text colour counts as empty and is passed over.
const Button::Look& Button::look_for(State state) const {
    switch (state) {
    case State::disabled:
        if (!disabled_look.empty()) return disabled_look;
        return look_for(is_hovered() ? State::hovered : State::normal);
    case State::pressed:
        if (!pressed_look.empty()) return pressed_look;
        return look_for(State::hovered);
    case State::hovered:
        if (!hovered_look.empty()) return hovered_look;
        return normal_look;
    case State::normal:
        break;
    }
    return normal_look;
}

const Button::Look& Button::get_look() const { return look_for(get_state()); }

std::string Button::caption() const { return translate ? tr(text) : text; }

void Button::on_clicked(int) {}

void Button::on_capture_lost() { pressing_ = 0; }

void Button::on_gui_input(WidgetEvent& ev) {
    const int b = ev.button();
    // Button 1 maps to bit 0. The range test comes first because a shift by -1 or by 32 and more
    // is undefined.
    const bool ours = b >= 1 && b <= 32 && (button_mask & (1u << (b - 1))) != 0;
    if (ev.is_press() && ours && pressing_ == 0) {
        ev.accept();
        pressing_ = b;
        // A slot may destroy this button, so the handle is tested before members are used again
        // after an emit.
        const NodeHandle<Button> self(this);
        button_down.emit();
        if (act_on_press && self) {
            on_clicked(b);
            if (self) pressed.emit();
        }
        return;
    }
    if (ev.is_release() && b == pressing_ && pressing_ != 0) {
        ev.accept();
        // Cleared before any signal, so slots already see the button as released. button_up is
        // emitted even when the pointer has left; only the click depends on the position.
        pressing_ = 0;
        const NodeHandle<Button> self(this);
        button_up.emit();
        if (!act_on_press && self && !disabled && has_point(ev.position)) {
            on_clicked(b);
            if (self) pressed.emit();
        }
    }
}

void Button::draw_widget(DrawContext& ctx) {
    const Look& look = get_look();
    const RectF box = get_rect();
    const Color& m = draw_modulate();
    if (look.texture) {
        const RectI src = look.region ? *look.region : RectI{0, 0, look.texture->width(), look.texture->height()};
        ctx.draw_region(*look.texture, src, box, (look.fill ? *look.fill : Color()) * m);
    } else if (look.fill) {
        ctx.fill_rect(box, *look.fill * m);
    }
    const std::string shown = caption();
    if (shown.empty()) return;
    const Color c = disabled ? disabled_text_color : look.text_color ? *look.text_color : text_color;
    // At width 200 with margin 6 the caption gets 188, or 146 if 42 is reserved.
    const RectF inner{box.x + text_margin, box.y, box.w - 2 * text_margin - caption_reserve(), box.h};
    Label::draw_lines(ctx, ui_font().wrap(shown, font_size), inner, font_size, c * m, text_align, Label::Align::center);
}

}  // namespace stratum
