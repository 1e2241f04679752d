#pragma once
// DeathOverlay: the least death screen a game shows until the in-game
// interface brings its own: the title, the death message and a respawn
// button, usable a second after death (the game enables it).
#include <string>

#include "platform/widgets/GuiRoot.h"

namespace stratum {

class Button;
class Game;
class Label;
class MenuContext;

class DeathOverlay : public GuiRoot {
public:
    DeathOverlay(MenuContext& ctx, Game& game);

    void set_message(const std::string& message);
    void set_buttons_enabled(bool enabled);
    void _on_respawn_pressed();

    Button* respawn_button() const { return respawn_; }
    const Label* message_label() const { return message_; }

private:
    MenuContext& ctx_;
    Game& game_;
    Label* message_ = nullptr;
    Button* respawn_ = nullptr;
};

}  // namespace stratum
