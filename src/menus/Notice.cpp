#include "menus/Notice.h"

#include "menus/MenuContext.h"
#include "menus/MenuLook.h"
#include "platform/core/Wait.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ScrollContainer.h"

namespace stratum {

Notice::Notice(MenuContext& ctx, bool big, std::string name) : Panel(std::move(name)), ctx_(ctx) {
    MenuLook::style_panel(*this);
    size = big ? Vector2{760, 480} : Vector2{460, 220};
    position = {(ctx.viewport.x - size.x) / 2, (ctx.viewport.y - size.y) / 2};

    title_ = add_child(std::make_unique<Label>("Title"));
    title_->font_size = big ? 24 : 20;
    title_->color = MenuLook::title_color();
    title_->autosize = false;
    title_->h_align = Label::Align::center;
    title_->position = {10, 10};
    title_->size = {size.x - 20, 30};

    const float button_h = 36;
    scroll_ = add_child(std::make_unique<ScrollContainer>("Text"));
    scroll_->position = {16, 48};
    scroll_->size = {size.x - 32, size.y - 48 - button_h - 24};
    body_ = scroll_->add_child(std::make_unique<Label>("Body"));
    body_->wrap = true;
    body_->size = {scroll_->size.x - 8, 0};

    auto b = MenuLook::button(ctx, "CloseButton", "CLOSE", {200, button_h});
    b->position = {(size.x - 200) / 2, size.y - button_h - 12};
    button_ = add_child(std::move(b));
    button_->pressed.connect([this] { close(); });
}

void Notice::set_title(const std::string& title) { title_->set_text(title); }

void Notice::set_text(const std::string& text) {
    body_->set_text(text);
    scroll_->set_scroll_y(0);
}

void Notice::set_button_text(const std::string& text) { button_->text = text; }

void Notice::destroy_count_down() { start_task(count_down()); }

Task Notice::count_down() {
    co_await seconds(LIFETIME);
    // The task belongs to the notice: when the notice is freed first, this
    // never resumes; when it was closed by its button, nothing is left to do.
    if (!closed_) finish();
}

void Notice::close() {
    if (closed_) return;
    ctx_.click();
    finish();
}

void Notice::finish() {
    closed_ = true;
    visible = false;
    queue_free();
    closed.emit();
}

}  // namespace stratum
