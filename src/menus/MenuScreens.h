#pragma once
// MenuScreens: the menus' side of a running game. The terrain loading screen
// stands over a starting game; a start that fails shows its reason and
// returns to the main menu (the dedicated server ends with an error);
// leaving a game saves it and returns to the main menu.
#include "game/MenuService.h"

namespace stratum {

class MenuContext;

class MenuScreens : public MenuService {
public:
    explicit MenuScreens(MenuContext& ctx, bool headless = false) : ctx_(ctx), headless_(headless) {}

    void show_world_loading(Game& game) override;
    void leave_game_after_failed_start(Game& game, const std::string& reason) override;
    void leave_game(Game& game) override;
    void go_to_main_menu(Game& game) override;

private:
    MenuContext& ctx_;
    bool headless_;
};

}  // namespace stratum
