#include "ui/SignBubble.h"

#include <algorithm>
#include <memory>

#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"

namespace stratum {

SignBubble::SignBubble() : Widget("SignInfo") {
    mouse_filter = MouseFilter::ignore;
    size = {WIDTH, 2 * PADDING + 18};
    auto frame = std::make_unique<Panel>("Frame");
    frame->color = Color(0.08f, 0.07f, 0.06f, 0.78f);
    frame->border_color = Color(0.55f, 0.42f, 0.25f, 1);
    frame->border_width = 2;
    frame->mouse_filter = MouseFilter::ignore;
    frame_ = add_child(std::move(frame));
    description_ = add_child(std::make_unique<Label>("Description"));
    description_->translate = false;
    description_->wrap = true;
    description_->h_align = Label::Align::center;
    description_->position = {PADDING, PADDING};
    description_->size = {WIDTH - 2 * PADDING, 18};
    description_->mouse_filter = MouseFilter::ignore;
}

bool SignBubble::init(const Value& text, int cell_x, int cell_y) {
    if (!text.is_string()) return false;
    description_->set_text(text.get<std::string>());
    // The bubble lives in the world, where no layout pass reaches it.
    update_layout();
    position = {static_cast<float>(cell_x) * CELL_SIZE + CELL_SIZE / 2.0f,
                static_cast<float>(cell_y) * CELL_SIZE + CELL_SIZE};
    return true;
}

void SignBubble::update_layout() {
    Widget::update_layout();
    // The label has measured its lines: the frame takes their height (an
    // empty text keeps a frame of one line).
    description_->size.x = WIDTH - 2 * PADDING;
    size = {WIDTH, std::max(description_->size.y, 18.0) + 2 * PADDING};
    frame_->size = size;
}

}  // namespace stratum
