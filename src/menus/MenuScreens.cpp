/*
 * Moves between a running game and the menu scenes through ctx_.change_scene, whose false result
 * means the main menu was not entered. Each caller then has its own fallback: the base class's
 * handling after a failed start, a quit request to the game's loop otherwise.
 */
#include "menus/MenuScreens.h"

#include "game/Game.h"
#include "menus/MenuContext.h"
#include "menus/WorldLoadingScreen.h"
#include "platform/core/MainLoop.h"
#include "world/StaticLoad.h"

namespace stratum {

void MenuScreens::show_world_loading(Game& game) {
    // Without an interface root the game node itself becomes the parent.
    Node* under = game.interface_root ? game.interface_root : static_cast<Node*>(&game);
    under->add_child(std::make_unique<WorldLoadingScreen>(ctx_, WorldLoadingScreen::Role::terrain, &game, headless_));
}

void MenuScreens::leave_game_after_failed_start(Game& game, const std::string& reason) {
    StaticLoad& sl = static_load();
    sl.run().is_in_game = false;
    if (sl.run().is_dedicated_server || headless_) {
        sl.print_console(reason);
        // The program ends with an error: the failed game stays its scene.
        if (MainLoop* loop = game.get_loop()) loop->request_quit();
        return;
    }
    if (ctx_.change_scene(MenuScene::main_menu)) {
        // Placed under the menu that enters now.
        sl.pop_notification(nullptr, "WARNING", reason);
        return;
    }
    MenuService::leave_game_after_failed_start(game, reason);
}

void MenuScreens::leave_game(Game& game) {
    // A false result ends the call here, before any scene change.
    if (!save_and_close_game(game)) return;
    go_to_main_menu(game);
}

void MenuScreens::go_to_main_menu(Game& game) {
    if (!ctx_.change_scene(MenuScene::main_menu)) {
        if (MainLoop* loop = game.get_loop()) loop->request_quit();
    }
}

}  // namespace stratum
