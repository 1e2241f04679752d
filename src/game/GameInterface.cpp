/*
 * Keeps the interface's state in memory without drawing: a set of shown screen names, a growing
 * chat list and the last death message. The sign editor and the death screen are just names in
 * that set, switched through the virtual set_screen_visible, so an override of it sees them too.
 */
#include "game/GameInterface.h"

#include "game/Game.h"

namespace stratum {

void GameInterface::set_screen_visible(Game&, std::string_view screen, bool visible) {
    if (visible) {
        // The set holds a name once, so a screen shown twice is hidden by one call.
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

void GameInterface::broadcast_to_all(Game&, const std::string& text, const std::string& color) {
    chat_history_.push_back({text, color});
}

void GameInterface::broadcast_to_person(Game& game, const std::string& player_name, const std::string& text,
                                        const std::string& color) {
    // Without a local player the line is dropped.
    const PlayerEntity* local = game.get_local_player();
    if (local && local->player_name == player_name) broadcast_to_all(game, text, color);
}

void GameInterface::open_sign_editor(Game& game) {
    // Emptied before showing, so the previous text is gone when the editor appears.
    set_sign_edit_text(game, "");
    set_screen_visible(game, "sign_edit", true);
}

void GameInterface::close_sign_editor(Game& game) { set_screen_visible(game, "sign_edit", false); }

}  // namespace stratum

namespace stratum {

void GameInterface::show_death_screen(Game& game, const std::string& message) {
    death_message_ = message;
    set_screen_visible(game, "death", true);
}

void GameInterface::hide_death_screen(Game& game) { set_screen_visible(game, "death", false); }

}  // namespace stratum
