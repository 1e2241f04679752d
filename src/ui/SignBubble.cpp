#include "ui/SignBubble.h"

#include <memory>

#include "platform/widgets/Label.h"

namespace stratum {

SignBubble::SignBubble() : Widget("SignInfo") {
    mouse_filter = MouseFilter::ignore;
    size = {220, 120};
    description_ = add_child(std::make_unique<Label>("Description"));
    description_->translate = false;
    description_->wrap = true;
    description_->size = size;
}

bool SignBubble::init(const Value& text, int cell_x, int cell_y) {
    if (!text.is_string()) return false;
    description_->set_text(text.get<std::string>());
    position = {static_cast<float>(cell_x) * CELL_SIZE + CELL_SIZE / 2.0f,
                static_cast<float>(cell_y) * CELL_SIZE + CELL_SIZE};
    return true;
}

}  // namespace stratum
