/*
 * Builds the shared dialog frame and funnels every way of closing through one flag, so that the
 * closing steps run once.
 */
#include "menus/MenuDialog.h"

#include "menus/MenuContext.h"
#include "menus/MenuLook.h"
#include "platform/core/Wait.h"
#include "platform/widgets/Label.h"

namespace stratum {

MenuDialog::MenuDialog(MenuContext& ctx, std::string name, Vector2 dialog_size, int title_font_size)
    : Panel(std::move(name)), ctx_(ctx) {
    MenuLook::style_panel(*this);
    size = dialog_size;
    // Half the leftover space goes on each side: a width of 400 in a viewport of 1280 gives x =
    // 440.
    position = {(ctx.viewport.x - size.x) / 2, (ctx.viewport.y - size.y) / 2};

    title_ = add_child(std::make_unique<Label>("Title"));
    title_->font_size = title_font_size;
    title_->color = MenuLook::title_color();
    title_->autosize = false;
    title_->h_align = Label::Align::center;
    title_->position = {10, 10};
    title_->size = {size.x - 20, 30};
}

void MenuDialog::set_title(const std::string& title) { title_->set_text(title); }

void MenuDialog::close_after(double delay) { start_task(count_down(delay)); }

Task MenuDialog::count_down(double delay) {
    co_await seconds(delay);
    // When the dialog is freed first this never resumes; when it was closed
    // meanwhile, finish does nothing.
    finish();
}

bool MenuDialog::finish() {
    // The flag is set before anything else, so a `closed` handler that calls finish again gets
    // false. queue_free waits for the end of the frame, so the handlers still find the dialog
    // alive.
    if (!mark_closed()) return false;
    visible = false;
    queue_free();
    closed.emit();
    return true;
}

bool MenuDialog::mark_closed() {
    if (closed_) return false;
    closed_ = true;
    return true;
}

}  // namespace stratum
