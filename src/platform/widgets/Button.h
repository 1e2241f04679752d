#pragma once
// Button: a caption on a background that changes with the button's state:
// normal, hovered, pressed (held down with the pointer on it) or disabled.
// Each state has a look (a picture, a region of one, or a flat colour); a
// state without a look of its own borrows one: pressed from hovered, hovered
// from normal, and disabled from whatever hover gives, so a button without a
// disabled look keeps its normal or hovered look when disabled.
//
// A press with a button of `button_mask` on it starts a click; `pressed` is
// emitted when that button goes up again over it (or at once, with
// act_on_press). Moving off before letting go, being disabled or hidden, or
// a scroll list taking the drag ends the click with nothing emitted. A
// disabled button emits nothing.
#include <optional>
#include <string>

#include "platform/core/Color.h"
#include "platform/gfx/Rect.h"
#include "platform/gfx/Texture.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Widget.h"

namespace stratum {

class Button : public Widget {
public:
    enum class State { normal, hovered, pressed, disabled };

    struct Look {
        TexturePtr texture;          // stretched over the button
        std::optional<RectI> region; // a part of the texture only (an atlas)
        std::optional<Color> fill;   // a flat colour, when there is no texture
        std::optional<Color> text_color;
        bool empty() const { return !texture && !fill; }
    };

    explicit Button(std::string name = {}, std::string text = {});

    std::string text;
    bool translate = true;
    int font_size = 16;
    Color text_color{1, 1, 1, 1};
    Color disabled_text_color{0.63f, 0.63f, 0.63f, 1};
    Label::Align text_align = Label::Align::center;
    float text_margin = 6;
    bool act_on_press = false;
    // Bits (1 << (button - 1)) of the mouse buttons that click it; the left one by default.
    unsigned button_mask = 1u << (MOUSE_BUTTON_LEFT - 1);

    Look normal_look;
    Look hovered_look;
    Look pressed_look;
    Look disabled_look;

    Signal<> pressed;
    Signal<> button_down;
    Signal<> button_up;

    // The state the button shows now, and the look it draws for it.
    State get_state() const;
    const Look& get_look() const;
    const Look& look_for(State state) const;
    // Held down, waiting for its release.
    bool is_pressing() const { return pressing_ != 0; }
    // What the caption shows (the translation of `text` by default).
    virtual std::string caption() const;

protected:
    void on_gui_input(WidgetEvent& event) override;
    void on_capture_lost() override;
    void draw_widget(DrawContext& ctx) override;
    // A click came through with that mouse button, just before `pressed`.
    virtual void on_clicked(int button);
    // Room the caption may not use on the right (a switch's knob).
    virtual float caption_reserve() const { return 0; }

private:
    int pressing_ = 0;  // the mouse button held, 0 when none
};

}  // namespace stratum
