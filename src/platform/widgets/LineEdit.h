#pragma once
// LineEdit: a one-line text box. Enter emits `text_submitted` with the whole
// text (the box keeps it; the screen decides whether to empty it). The text
// scrolls sideways to keep the caret in view.
#include "platform/widgets/TextField.h"

namespace stratum {

class LineEdit : public TextField {
public:
    explicit LineEdit(std::string name = {});

    Signal<std::string> text_submitted;

protected:
    bool on_enter_key(const InputEvent& event) override;
    std::size_t position_at(Vector2 local) const override;
    void draw_widget(DrawContext& ctx) override;

private:
    mutable float scroll_x_ = 0;  // how far the text is moved left to show the caret
};

}  // namespace stratum
