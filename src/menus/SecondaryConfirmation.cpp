#include "menus/SecondaryConfirmation.h"

#include "menus/MenuContext.h"
#include "menus/MenuLook.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "world/StaticLoad.h"

namespace stratum {

SecondaryConfirmation::SecondaryConfirmation(MenuContext& ctx)
    : MenuDialog(ctx, "SecondaryConfirmation", {480, 220}, 20) {
    set_title("SECONDARY_CONFIRMATION");

    body_ = add_child(std::make_unique<Label>("Body"));
    body_->wrap = true;
    body_->position = {20, 52};
    body_->size = {size.x - 40, 0};

    auto yes = MenuLook::button(ctx, "Button1", "CONFIRM", {180, 36});
    yes->position = {size.x / 2 - 190, size.y - 52};
    confirm_ = add_child(std::move(yes));
    auto no = MenuLook::button(ctx, "Button2", "CANCEL", {180, 36});
    no->position = {size.x / 2 + 10, size.y - 52};
    cancel_ = add_child(std::move(no));
    confirm_->pressed.connect([this] { confirm(); });
    cancel_->pressed.connect([this] { close(); });
}

SecondaryConfirmation::~SecondaryConfirmation() {
    // Freed without ever being in a tree (or the tree went first): the guard
    // must not stay set for a dialog nobody can answer.
    if (!is_closed()) release_guard();
}

void SecondaryConfirmation::set_text(const std::string& text) { body_->set_text(text); }

void SecondaryConfirmation::connect_secondary_confirmation_button_1(std::function<void()> function) {
    action_ = std::move(function);
}

void SecondaryConfirmation::confirm() {
    if (is_closed()) return;
    ctx_.click();
    // Closed first, so an action that frees the screen (and this dialog with
    // it) finds nothing left to do here.
    finish();
    if (auto action = std::move(action_)) action();
}

void SecondaryConfirmation::close() {
    if (is_closed()) return;
    ctx_.click();
    release_guard();
    finish();
}

void SecondaryConfirmation::exit_tree() {
    if (mark_closed()) release_guard();
    MenuDialog::exit_tree();
}

void SecondaryConfirmation::release_guard() {
    if (guarded_) static_load().run().is_secondary_confirmation_poped = false;
    guarded_ = false;
}

}  // namespace stratum
