/*
 * Steps through a list of texts by click and shows the current one as the button's caption.
 * Between calls selected_ is -1 exactly when the list is empty, which lets get_selected_item()
 * index without a further check.
 */
#include "platform/widgets/OptionButton.h"

#include "platform/i18n/Translation.h"

namespace stratum {

OptionButton::OptionButton(std::string name) : Button(std::move(name)) {
    // The mask has one bit per button, at the button number minus one; on_clicked() needs both.
    button_mask = (1u << (MOUSE_BUTTON_LEFT - 1)) | (1u << (MOUSE_BUTTON_RIGHT - 1));
}

void OptionButton::set_items(std::vector<std::string> items) {
    items_ = std::move(items);
    selected_ = items_.empty() ? -1 : 0;
}

void OptionButton::add_item(std::string item) {
    items_.push_back(std::move(item));
    if (selected_ < 0) selected_ = 0;
}

bool OptionButton::select(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) return false;
    selected_ = index;
    return true;
}

std::string OptionButton::get_selected_item() const {
    return selected_ < 0 ? std::string() : items_[static_cast<std::size_t>(selected_)];
}

std::string OptionButton::caption() const {
    const std::string item = get_selected_item();
    return translate ? tr(item) : item;
}

void OptionButton::on_clicked(int button) {
    if (items_.empty()) return;
    const int n = static_cast<int>(items_.size());
    // Adding n keeps the left operand of % from going negative: with 3 options, a right click at 0
    // gives (0 + 3 - 1) % 3 = 2.
    selected_ = button == MOUSE_BUTTON_RIGHT ? (selected_ + n - 1) % n : (selected_ + 1) % n;
    item_selected.emit(selected_);
}

}  // namespace stratum
