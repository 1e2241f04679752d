/*
 * Lays out a scrolling text above one centred button and offers two ways to close: close() with
 * the click, and a countdown left to the base class's close_after.
 */
#include "menus/Notice.h"

#include "menus/MenuContext.h"
#include "menus/MenuLook.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ScrollContainer.h"

namespace stratum {

Notice::Notice(MenuContext& ctx, bool big, std::string name)
    : MenuDialog(ctx, std::move(name), big ? Vector2{760, 480} : Vector2{460, 220}, big ? 24 : 20) {
    const float button_h = 36;
    scroll_ = add_child(std::make_unique<ScrollContainer>("Text"));
    scroll_->position = {16, 48};
    // In the small 460 by 220 box the text area is 428 by 112, from y 48 to 160; the button starts
    // at 172, leaving 12 between them.
    scroll_->size = {size.x - 32, size.y - 48 - button_h - 24};
    body_ = scroll_->add_child(std::make_unique<Label>("Body"));
    body_->wrap = true;
    body_->size = {scroll_->size.x - 8, 0};

    auto b = MenuLook::button(ctx, "CloseButton", "CLOSE", {200, button_h});
    b->position = {(size.x - 200) / 2, size.y - button_h - 12};
    button_ = add_child(std::move(b));
    button_->pressed.connect([this] { close(); });
}

void Notice::set_text(const std::string& text) {
    body_->set_text(text);
    // Otherwise a new text would open at the old scroll position.
    scroll_->set_scroll_y(0);
}

void Notice::set_button_text(const std::string& text) { button_->text = text; }

void Notice::destroy_count_down() { close_after(LIFETIME); }

void Notice::close() {
    if (is_closed()) return;
    ctx_.click();
    finish();
}

}  // namespace stratum
