#pragma once
// PauseOverlay: the least pause screen a game shows until the in-game
// interface brings its own: back to the game, the game's settings, language
// and resource-pack screens, or save and quit to the main menu
// (MenuService::leave_game, then a menu track).
#include "platform/widgets/GuiRoot.h"
#include "platform/widgets/Widget.h"

namespace stratum {

class Button;
class Game;
class MenuContext;

class PauseOverlay : public GuiRoot {
public:
    PauseOverlay(MenuContext& ctx, Game& game);

    void _on_back_to_game_pressed();
    void _on_save_and_quit_pressed();
    // Shows one of the game's screens over the pause screen.
    void _on_screen_button_pressed(const char* screen);

    Button* back_button() const { return back_; }
    Button* quit_button() const { return quit_; }

private:
    MenuContext& ctx_;
    Game& game_;
    Button* back_ = nullptr;
    Button* quit_ = nullptr;
};

}  // namespace stratum
