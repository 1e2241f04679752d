#include "menus/MenuGameInterface.h"

#include "game/Game.h"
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

}  // namespace stratum
