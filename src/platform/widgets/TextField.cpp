/*
 * Turns widget events into edits of a TextBuffer and reports changes of the text through
 * text_changed. Keys go through on_key(), while typed characters arrive as separate text events;
 * both end in edited() when the text changes. The composition is held outside the buffer until the
 * input method commits it. Derived classes supply position_at() for the mouse and on_enter_key()
 * for Enter.
 */
#include "platform/widgets/TextField.h"

#include <SDL_keycode.h>

#include <cmath>

#include "platform/gfx/DrawContext.h"
#include "platform/gfx/Font.h"
#include "platform/widgets/GuiRoot.h"

namespace stratum {

TextField::TextField(std::string name, bool multi_line) : Widget(std::move(name)), buffer_(multi_line) {
    focus_mode = FocusMode::click;
}

// Bypasses edited(), so a text_changed handler can set the text without calling itself again. A
// composition begun in the old text is dropped.
void TextField::set_text(std::string_view text) {
    buffer_.set_text(text);
    composition_.clear();
}

void TextField::insert_text_at_caret(std::string_view text) {
    if (buffer_.insert(text)) edited();
}

void TextField::edited() {
    // Restarting the blink keeps the caret visible while the user types.
    blink_ = 0;
    text_changed.emit(buffer_.text());
}

void TextField::process(double dt) {
    if (has_focus()) blink_ += dt;
}

bool TextField::is_caret_shown() const {
    if (!has_focus() || !editable) return false;
    if (caret_blink <= 0) return true;
    // One cycle is shown, then hidden: with caret_blink 0.5, a blink_ of 0.7 is hidden and 1.2 is
    // shown again. The check above makes zero or less a steady caret and keeps the divisor
    // positive.
    return std::fmod(blink_, 2 * caret_blink) < caret_blink;
}

float TextField::text_width(std::string_view text) const {
    if (text.empty()) return 0;
    return static_cast<float>(ui_font().measure(text, font_size).width);
}

std::size_t TextField::column_at(std::string_view line, double x) const {
    if (x <= 0) return 0;
    TextBuffer probe;  // to walk the line by code points
    probe.set_text(line);
    float before = 0;
    for (std::size_t i = 1; i <= probe.length(); ++i) {
        const float w = text_width(probe.slice(0, i));
        // The border between two positions is the middle of a character. With prefix widths 10 and
        // 20, x 14 gives position 1 and x 16 gives position 2.
        if (x < (before + w) / 2) return i - 1;
        before = w;
    }
    return probe.length();
}

bool TextField::on_key(const InputEvent& e) {
    const bool shift = (e.modifiers & KMOD_SHIFT) != 0;
    const bool ctrl = (e.modifiers & (KMOD_CTRL | KMOD_GUI)) != 0;
    const std::int32_t k = e.key;
    // Tested before the key type, so releases of these keys are passed on as well as presses.
    if (k == SDLK_ESCAPE || (k >= SDLK_F1 && k <= SDLK_F12)) return false;
    if (e.type != InputEventType::key_down) return true;
    // While composing, the input method owns the keys.
    if (!composition_.empty()) return true;
    // Moving and selecting don't depend on `editable`, so text in a read-only box can still be
    // selected and copied.
    switch (k) {
    case SDLK_BACKSPACE:
        if (editable && buffer_.backspace()) edited();
        return true;
    case SDLK_DELETE:
        if (editable && buffer_.delete_forward()) edited();
        return true;
    case SDLK_LEFT:
        ctrl ? buffer_.move_word_left(shift) : buffer_.move_left(shift);
        blink_ = 0;
        return true;
    case SDLK_RIGHT:
        ctrl ? buffer_.move_word_right(shift) : buffer_.move_right(shift);
        blink_ = 0;
        return true;
    case SDLK_HOME:
        ctrl ? buffer_.set_caret(0, shift) : buffer_.move_line_start(shift);
        blink_ = 0;
        return true;
    case SDLK_END:
        ctrl ? buffer_.set_caret(buffer_.length(), shift) : buffer_.move_line_end(shift);
        blink_ = 0;
        return true;
    case SDLK_UP:
        buffer_.move_up(shift);
        blink_ = 0;
        return true;
    case SDLK_DOWN:
        buffer_.move_down(shift);
        blink_ = 0;
        return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return on_enter_key(e);
    default:
        break;
    }
    if (ctrl) {
        GuiRoot* root = get_gui_root();
        if (k == SDLK_a) {
            buffer_.select_all();
        } else if (k == SDLK_c || k == SDLK_x) {
            if (root && root->clipboard_set && buffer_.has_selection()) root->clipboard_set(buffer_.selected_text());
            // In a read-only box Ctrl+X copies but leaves the text alone.
            if (k == SDLK_x && editable && buffer_.erase_selection()) edited();
        } else if (k == SDLK_v) {
            if (root && root->clipboard_get && editable) insert_text_at_caret(root->clipboard_get());
        }
    }
    // Ordinary character keys end here without an edit; their text comes in a text_input event.
    // Returning true only keeps them from the widget's parents.
    return true;
}

void TextField::on_gui_input(WidgetEvent& ev) {
    const InputEvent& e = ev.event;
    switch (e.type) {
    case InputEventType::text_input:
        ev.accept();
        // Cleared before the insert, so a text_changed handler doesn't see the committed text and
        // its composition side by side.
        composition_.clear();
        if (editable) insert_text_at_caret(e.text);
        return;
    case InputEventType::text_editing: {
        ev.accept();
        if (!editable) return;
        // Passing through a buffer of the same line mode gives the composition the treatment that
        // set_text() gives real text.
        TextBuffer clean(buffer_.is_multi_line());
        clean.set_text(e.text);
        composition_ = clean.text();
        return;
    }
    case InputEventType::key_down:
    case InputEventType::key_up:
        if (on_key(e)) ev.accept();
        return;
    case InputEventType::mouse_button_down:
        if (e.button != MOUSE_BUTTON_LEFT) return;
        ev.accept();
        // A double click doesn't start a drag, so a slight movement before the release can't
        // collapse the selection.
        if (ev.double_click) {
            buffer_.select_all();
        } else {
            buffer_.set_caret(position_at(ev.position), (e.modifiers & KMOD_SHIFT) != 0);
            selecting_ = true;
        }
        blink_ = 0;
        return;
    case InputEventType::mouse_motion:
        if (!selecting_) return;
        ev.accept();
        // Extends from the point where the press put the caret, since the move always selects.
        buffer_.set_caret(position_at(ev.position), true);
        return;
    case InputEventType::mouse_button_up:
        if (e.button != MOUSE_BUTTON_LEFT || !selecting_) return;
        ev.accept();
        selecting_ = false;
        return;
    default:
        return;
    }
}

void TextField::draw_box(DrawContext& ctx) const {
    const RectF box = get_rect();
    const Color& m = draw_modulate();
    if (back_texture) ctx.draw_texture(*back_texture, box, m);
    else ctx.fill_rect(box, back_color * m);
    ctx.draw_rect_outline(box, (has_focus() ? focus_border_color : border_color) * m, 1);
}

}  // namespace stratum
