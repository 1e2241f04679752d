/*
 * Builds the death screen once from the viewport size and keeps pointers to the two parts that
 * change later, the message and the respawn button. The game sets those through the setters; a
 * press goes back to its local player.
 */
#include "menus/DeathOverlay.h"

#include "game/Game.h"
#include "menus/MenuContext.h"
#include "menus/MenuLook.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"

namespace stratum {

DeathOverlay::DeathOverlay(MenuContext& ctx, Game& game) : GuiRoot("DeathOverlay"), ctx_(ctx), game_(game) {
    // The size is read just here, so the layout keeps it. At a height of 600 the title spans 170
    // to 214, the message 230 to 260 and the button starts at 290.
    const double w = ctx.viewport.x, h = ctx.viewport.y;
    auto* shade = add_child(std::make_unique<Panel>("Shade"));
    shade->color = Color(0.45f, 0, 0, 0.45f);
    shade->size = {w, h};
    auto* title = add_child(std::make_unique<Label>("Title", "YOU_DIED"));
    title->font_size = 32;
    title->autosize = false;
    title->h_align = Label::Align::center;
    title->position = {0, h / 2 - 130};
    title->size = {w, 44};
    message_ = add_child(std::make_unique<Label>("Message", ""));
    message_->autosize = false;
    message_->h_align = Label::Align::center;
    message_->position = {0, h / 2 - 70};
    message_->size = {w, 30};
    respawn_ = add_child(MenuLook::button(ctx, "Respawn", "RESPAWN", {320, 40}));
    respawn_->position = {w / 2 - 160, h / 2 - 10};
    respawn_->pressed.connect([this] { _on_respawn_pressed(); });
}

void DeathOverlay::set_message(const std::string& message) { message_->set_text(message); }

void DeathOverlay::set_buttons_enabled(bool enabled) { respawn_->disabled = !enabled; }

void DeathOverlay::_on_respawn_pressed() {
    ctx_.click();
    // The game may have no local player at this moment; the press then just clicks.
    if (PlayerEntity* p = game_.get_local_player()) p->press_respawn();
}

}  // namespace stratum
