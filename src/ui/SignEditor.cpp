#include "ui/SignEditor.h"

#include <memory>

#include "entities/Player.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/TextEdit.h"
#include "ui/GameButton.h"

namespace stratum {

SignEditor::SignEditor(ButtonSkin::TextureLoader loader) : Widget("SignEditUI") {
    size = {420, 260};
    visible = false;
    mouse_filter = MouseFilter::stop;
    // A dark board under the text box, so what is typed reads over the world.
    auto board = std::make_unique<Panel>("Board");
    board->color = Color(0.1f, 0.08f, 0.06f, 0.88f);
    board->border_color = Color(0.55f, 0.42f, 0.25f, 1);
    board->border_width = 2;
    board->position = {-8, -8};
    board->size = {436, 216};
    board->mouse_filter = MouseFilter::ignore;
    add_child(std::move(board));
    auto text = std::make_unique<TextEdit>("SignEditText");
    text->size = {420, 200};
    // The host caps a sign's text anyway; the box refuses typing past the same cap.
    text->set_max_length(Player::MAX_SIGN_CODEPOINTS);
    text_ = add_child(std::move(text));
    auto button = std::make_unique<GameButton>("ConfirmButton", "CONFIRM", std::move(loader));
    button->size = {420, 40};
    button->position = {0, 212};
    button->pressed.connect([this] { confirm(); });
    confirm_ = add_child(std::move(button));
}

void SignEditor::open(int cell_x, int cell_y) {
    cell_x_ = cell_x;
    cell_y_ = cell_y;
    text_->clear();
    visible = true;
    text_->grab_focus();
}

bool SignEditor::confirm() {
    if (!visible) return false;
    const std::string text = text_->get_text();
    // The handler may read the box as well as the text it is given: it is
    // emptied only afterwards.
    if (on_confirm) on_confirm(text);
    visible = false;
    text_->release_focus();
    text_->clear();
    return true;
}

void SignEditor::cancel() {
    visible = false;
    text_->release_focus();
    text_->clear();
}

}  // namespace stratum
