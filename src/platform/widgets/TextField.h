#pragma once
// TextField: what the one-line and the many-line text boxes share: the text
// buffer, typing through the system's text input (committed text and the
// input method's composition), the editing keys, the caret and the
// selection, the clipboard and the look of the box.
//
// Editing keys: Backspace, Delete, Left, Right (Ctrl: by words), Home, End,
// Up, Down, Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+V; Shift with a move selects. While
// focused the box keeps every other key too (typing must not walk the
// player), except Escape and the function keys, which the screens use.
// Texts set from code emit nothing; typing, pasting, cutting and deleting
// emit `text_changed` with the whole text.
#include <string>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/gfx/Texture.h"
#include "platform/widgets/TextBuffer.h"
#include "platform/widgets/Widget.h"

namespace stratum {

class TextField : public Widget {
public:
    TextField(std::string name, bool multi_line);

    const std::string& get_text() const { return buffer_.text(); }
    void set_text(std::string_view text);
    void clear() { set_text({}); }
    // As if typed at the caret (in place of the selection); emits text_changed.
    void insert_text_at_caret(std::string_view text);
    // The longest text in code points; 0 for no limit.
    void set_max_length(std::size_t max) { buffer_.max_length = max; }
    std::size_t get_max_length() const { return buffer_.max_length; }
    TextBuffer& buffer() { return buffer_; }
    const TextBuffer& buffer() const { return buffer_; }
    // The input method's text being composed, not yet part of the text.
    const std::string& get_composition() const { return composition_; }

    bool editable = true;
    std::string placeholder;  // shown (translated) while the box is empty
    int font_size = 16;
    float padding = 4;
    Color text_color{1, 1, 1, 1};
    Color placeholder_color{0.6f, 0.6f, 0.6f, 1};
    Color back_color{0, 0, 0, 0.5f};
    Color border_color{0.6f, 0.6f, 0.6f, 1};
    Color focus_border_color{1, 1, 1, 1};
    Color selection_color{0.25f, 0.45f, 0.85f, 0.6f};
    Color caret_color{1, 1, 1, 1};
    TexturePtr back_texture;
    // Seconds the caret stays shown, then hidden.
    double caret_blink = 0.5;

    Signal<std::string> text_changed;

    bool wants_text_input() const override { return editable; }
    bool keeps_pointer() const override { return selecting_; }
    void process(double dt) override;
    bool is_caret_shown() const;

protected:
    void on_gui_input(WidgetEvent& event) override;
    void on_capture_lost() override { selecting_ = false; }
    void on_focus_enter() override { blink_ = 0; }
    void on_focus_exit() override { composition_.clear(); }

    // Enter or keypad Enter; true when the box took it.
    virtual bool on_enter_key(const InputEvent& event) = 0;
    // The caret position nearest to a point of local space.
    virtual std::size_t position_at(Vector2 local) const = 0;

    void edited();                      // emits text_changed, shows the caret
    float text_width(std::string_view text) const;
    // The caret position in a line of text nearest to x pixels from its start.
    std::size_t column_at(std::string_view line, double x) const;
    void draw_box(DrawContext& ctx) const;

private:
    bool on_key(const InputEvent& event);

    TextBuffer buffer_;
    std::string composition_;
    double blink_ = 0;
    bool selecting_ = false;
};

}  // namespace stratum
