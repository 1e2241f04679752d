#include "game/MenuService.h"

#include <algorithm>

#include "game/Game.h"
#include "platform/core/MainLoop.h"
#include "platform/core/Wait.h"
#include "world/StaticLoad.h"

namespace stratum {

int MenuService::loading_percent(const Game& game) {
    if (game.total_chunk_num <= 0) return 0;
    // Every chunk asked for comes in (a damaged one generated again), so the
    // bar reaches its end.
    const std::int64_t done = game.loaded_chunk_num;
    return static_cast<int>(std::clamp<std::int64_t>(done * 100 / game.total_chunk_num, 0, 100));
}

void MenuService::show_world_loading(Game& game) { game.start_task(world_loading(game)); }

void MenuService::show_client_loading(Game& game) { game.start_task(client_loading(game)); }

void MenuService::leave_game_after_failed_start(Game& game, const std::string& reason) {
    StaticLoad& sl = static_load();
    sl.pop_notification(&game, "WARNING", reason);
    sl.run().is_in_game = false;
    if (MainLoop* loop = game.get_loop()) loop->request_quit();
}

bool MenuService::save_and_close_game(Game& game) {
    if (game.is_authority()) {
        const bool saved = game.save_all();
        game.save_mini_map_zoom();
        if (!saved) {
            // Leaving now would lose everything since the last save: the
            // player stays, may free some space and try again.
            game.notices().notification(&game, "WARNING", "WORLD_SAVE_FAILED", true);
            return false;
        }
    }
    static_load().run().is_in_game = false;
    return true;
}

void MenuService::leave_game(Game& game) {
    if (!save_and_close_game(game)) return;
    go_to_main_menu(game);
}

void MenuService::go_to_main_menu(Game& game) {
    if (MainLoop* loop = game.get_loop()) loop->request_quit();
}

Task MenuService::world_loading(Game& game) {
    // The scene owns this task: it ends with the scene. A dedicated server has
    // no player and so never completes; it unfreezes itself.
    while (true) {
        co_await next_frame();
        if (!game.is_game_frozen || !game.start_failure.empty()) co_return;
        PlayerEntity* p = game.get_local_player();
        if (loading_percent(game) >= 100 && p && !p->is_frozen) break;
    }
    co_await seconds(1.0);
    game.unfreeze_game();
}

Task MenuService::client_loading(Game& game) {
    static_load().run().is_in_game = true;
    game.freeze_game();
    game.create_player(game.own_peer_id());
    game.start_task(game.init_game_as_client());
    while (true) {
        co_await next_frame();
        PlayerEntity* p = game.get_local_player();
        if (game.total_chunk_num > 0 && loading_percent(game) >= 100 && p && !p->is_frozen) break;
    }
    if (PlayerEntity* p = game.get_local_player()) {
        p->velocity = {};
        p->unfreeze();
    }
    co_await seconds(1.0);
    game.unfreeze_game();
    game.network().request_for_world_info(game.own_peer_id(), false);
}

}  // namespace stratum
