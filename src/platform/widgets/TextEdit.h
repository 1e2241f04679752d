#pragma once
// TextEdit: a text box of many lines (a sign's text). Enter breaks the line;
// the text scrolls both ways to keep the caret in view. Lines are broken only
// where the text has line breaks.
#include "platform/widgets/TextField.h"

namespace stratum {

class TextEdit : public TextField {
public:
    explicit TextEdit(std::string name = {});

protected:
    bool on_enter_key(const InputEvent& event) override;
    std::size_t position_at(Vector2 local) const override;
    void draw_widget(DrawContext& ctx) override;

private:
    mutable float scroll_x_ = 0;
    mutable float scroll_y_ = 0;
};

}  // namespace stratum
