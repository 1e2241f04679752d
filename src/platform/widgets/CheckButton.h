#pragma once
// CheckButton: an on/off switch. A click flips it and emits `toggled`;
// set_on() from code changes it without a signal (filling a screen from a
// file must not look like the user's choice). It is drawn as a button with a
// small switch at its right end, or with on/off pictures when given.
#include "platform/gfx/Texture.h"
#include "platform/widgets/Button.h"

namespace stratum {

class CheckButton : public Button {
public:
    explicit CheckButton(std::string name = {}, std::string text = {});

    bool is_on() const { return on_; }
    void set_on(bool on) { on_ = on; }

    TexturePtr on_texture;
    TexturePtr off_texture;
    Color on_color{0.30f, 0.69f, 0.31f, 1};
    Color off_color{0.35f, 0.35f, 0.35f, 1};
    Color knob_color{0.93f, 0.93f, 0.93f, 1};
    Vector2 switch_size{36, 18};

    Signal<bool> toggled;

protected:
    void on_clicked(int button) override;
    void draw_widget(DrawContext& ctx) override;
    float caption_reserve() const override;

private:
    RectF switch_rect() const;
    bool on_ = false;
};

}  // namespace stratum
