#include "game/GameInterface.h"

#include <cstddef>

#include "game/Game.h"

namespace stratum {

namespace {
// The newest chat lines kept by the headless interface; older ones are dropped.
constexpr std::size_t CHAT_HISTORY_CAP = 1000;
}  // namespace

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

void GameInterface::broadcast_to_all(Game&, const std::string& text, const std::string& color) {
    chat_history_.push_back({text, color});
    // Kept bounded: a flood of lines must not grow memory without end.
    if (chat_history_.size() > CHAT_HISTORY_CAP)
        chat_history_.erase(chat_history_.begin(),
                            chat_history_.begin() + static_cast<std::ptrdiff_t>(chat_history_.size() - CHAT_HISTORY_CAP));
}

void GameInterface::broadcast_to_person(Game& game, const std::string& player_name, const std::string& text,
                                        const std::string& color) {
    const PlayerEntity* local = game.get_local_player();
    if (local && local->player_name == player_name) broadcast_to_all(game, text, color);
}

void GameInterface::open_sign_editor(Game& game) {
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
