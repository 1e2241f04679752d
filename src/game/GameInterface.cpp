#include "game/GameInterface.h"

#include "game/Game.h"

namespace stratum {

void GameInterface::set_screen_visible(Game&, std::string_view screen, bool visible) {
    if (visible) {
        visible_screens_.emplace(screen);
    } else if (auto it = visible_screens_.find(screen); it != visible_screens_.end()) {
        visible_screens_.erase(it);
    }
}

bool GameInterface::is_screen_visible(const Game&, std::string_view screen) const {
    return visible_screens_.find(screen) != visible_screens_.end();
}

void GameInterface::close_chat_ui(Game& game) {
    game.interface_state().is_chat = false;
    game.interface_state().is_input_frozen = false;
}

}  // namespace stratum
