#pragma once
// SignEditor: the many-line text box opened after the local player places a
// sign. Confirm hands the whole text (line breaks included) to `on_confirm`;
// Escape closes it and the sign keeps the text it had.
#include <functional>
#include <string>

#include "platform/widgets/Widget.h"
#include "ui/ButtonSkin.h"

namespace stratum {

class Button;
class TextEdit;

class SignEditor : public Widget {
public:
    explicit SignEditor(ButtonSkin::TextureLoader loader = {});

    // Shown with the text box emptied and focused, for the sign in `cell`.
    void open(int cell_x, int cell_y);
    // Stores the text through on_confirm and closes; false when it was not open.
    bool confirm();
    // Closes without storing anything.
    void cancel();
    bool is_open() const { return visible; }
    int cell_x() const { return cell_x_; }
    int cell_y() const { return cell_y_; }

    TextEdit& text_box() { return *text_; }
    Button& confirm_button() { return *confirm_; }
    std::function<void(const std::string&)> on_confirm;

private:
    TextEdit* text_ = nullptr;
    Button* confirm_ = nullptr;
    int cell_x_ = 0;
    int cell_y_ = 0;
};

}  // namespace stratum
