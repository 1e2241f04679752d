#include "menus/MenuGameInterface.h"

#include "game/Game.h"
#include "menus/DeathOverlay.h"
#include "menus/PauseOverlay.h"

namespace stratum {

void MenuGameInterface::set_screen_visible(Game& game, std::string_view screen, bool visible) {
    GameInterface::set_screen_visible(game, screen, visible);
    if (screen != "pause") return;
    PauseOverlay* overlay = pause_.get();
    if (!overlay && visible) {
        Node* under = game.interface_root ? game.interface_root : static_cast<Node*>(&game);
        overlay = under->add_child(std::make_unique<PauseOverlay>(ctx_, game));
        pause_ = overlay;
    }
    if (overlay) overlay->visible = visible;
}

void MenuGameInterface::show_death_screen(Game& game, const std::string& message) {
    GameInterface::show_death_screen(game, message);
    DeathOverlay* overlay = death_.get();
    if (!overlay) {
        Node* under = game.interface_root ? game.interface_root : static_cast<Node*>(&game);
        overlay = under->add_child(std::make_unique<DeathOverlay>(ctx_, game));
        death_ = overlay;
    }
    overlay->set_message(message);
    overlay->visible = true;
}

void MenuGameInterface::hide_death_screen(Game& game) {
    GameInterface::hide_death_screen(game);
    if (DeathOverlay* overlay = death_.get()) overlay->visible = false;
}

void MenuGameInterface::set_death_buttons_enabled(Game& game, bool enabled) {
    GameInterface::set_death_buttons_enabled(game, enabled);
    if (DeathOverlay* overlay = death_.get()) overlay->set_buttons_enabled(enabled);
}

}  // namespace stratum
