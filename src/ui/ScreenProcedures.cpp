/*
 * Opens and closes the screens over play by setting three things together: the screen's
 * visibility, its flag in InterfaceState and is_input_frozen. Closing clears the freeze outright
 * rather than counting open screens, so two freezing screens must not be open at once, or closing
 * one would unfreeze input under the other. Movement is dropped through stop_player, so a
 * direction held at the switch does not carry over.
 */
#include "ui/ScreenProcedures.h"

#include "entities/Player.h"
#include "game/Game.h"
#include "world/StaticLoad.h"

namespace stratum {

// is_online_info is not tested, so the mouse still acts on the world while the online list is up.
bool ScreenProcedures::no_screen_open(const InterfaceState& ui) {
    return !ui.is_map && !ui.is_pause && !ui.is_chat && !ui.is_inventory && !ui.is_crafting && !ui.is_sign_edit;
}

void ScreenProcedures::stop_player(Game& game) {
    game.interface_state().move_input_list.clear();
    if (PlayerEntity* p = game.get_local_player()) p->stop_move();
}

// The touch controls are hidden only on mobile, and close_full_map brings them back under the same
// test, so the two must change together.
void ScreenProcedures::open_full_map(Game& game) {
    GameInterface& ui = game.interface();
    ui.set_screen_visible(game, "full_map", true);
    if (static_load().run().is_on_mobile_platform) ui.set_screen_visible(game, "mobile", false);
    ui.set_screen_visible(game, "item_bar", false);
    stop_player(game);
    game.interface_state().is_map = true;
    game.interface_state().is_input_frozen = true;
}

void ScreenProcedures::close_full_map(Game& game) {
    GameInterface& ui = game.interface();
    ui.set_screen_visible(game, "full_map", false);
    ui.restore_mini_map(game);
    if (static_load().run().is_on_mobile_platform) ui.set_screen_visible(game, "mobile", true);
    ui.set_screen_visible(game, "item_bar", true);
    stop_player(game);
    game.interface_state().is_map = false;
    game.interface_state().is_input_frozen = false;
}

void ScreenProcedures::open_inventory(Game& game) {
    InterfaceState& state = game.interface_state();
    // Without a Player the screen still opens; only the report and the state entry for the host
    // are skipped.
    auto* p = dynamic_cast<Player*>(game.get_local_player());
    if (p) p->report_opened_inventory();
    state.is_input_frozen = true;
    game.interface().set_screen_visible(game, "inventory", true);
    state.is_inventory = true;
    game.interface().refresh_inventory(game);
    // The host hears of what the client's screen will change with the next state message.
    if (p && game.is_client()) p->changed_state_dict["inventory"] = p->inventory_value();
    stop_player(game);
}

void ScreenProcedures::close_inventory(Game& game, bool is_escape) {
    InterfaceState& state = game.interface_state();
    GameInterface& ui = game.interface();
    ui.set_screen_visible(game, "inventory", false);
    if (is_escape)
        for (const char* screen : {"language", "options", "resource_pack", "achievement"}) ui.set_screen_visible(game, screen, false);
    state.is_input_frozen = false;
    state.is_inventory = false;
    // Forgets the slot under the pointer, which no longer applies once the grid is gone.
    state.mouse_in_inventory_grid.clear();
    stop_player(game);
}

void ScreenProcedures::open_crafting(Game& game) {
    InterfaceState& state = game.interface_state();
    game.interface().refresh_crafting_inventory(game);
    // The release of the click that opened the screen must land on no slot.
    state.ui_freeze_timer = 0.3;
    game.interface().set_screen_visible(game, "crafting", true);
    state.is_input_frozen = true;
    state.is_crafting = true;
    stop_player(game);
}

void ScreenProcedures::close_crafting(Game& game) {
    InterfaceState& state = game.interface_state();
    game.interface().set_screen_visible(game, "crafting", false);
    state.is_input_frozen = false;
    state.is_crafting = false;
    state.mouse_in_inventory_grid.clear();
    stop_player(game);
}

void ScreenProcedures::open_chat(Game& game, bool with_slash) {
    stop_player(game);
    InterfaceState& state = game.interface_state();
    state.is_input_frozen = true;
    state.is_chat = true;
    game.interface().set_screen_visible(game, "chat", true);
    game.interface().open_chat_line(game, with_slash ? "/" : "");
}

// The flags set by open_chat are not touched here; the interface gets the whole closing.
void ScreenProcedures::close_chat(Game& game) { game.interface().close_chat_ui(game); }

void ScreenProcedures::toggle_pause(Game& game) {
    GameInterface& ui = game.interface();
    // The new state comes from the screen's real visibility, not from is_pause, and both flags are
    // then set from it, so a stale flag is put right by the next toggle.
    const bool shown = !ui.is_screen_visible(game, "pause");
    ui.set_screen_visible(game, "pause", shown);
    game.interface_state().is_pause = shown;
    game.interface_state().is_input_frozen = shown;
    if (shown) stop_player(game);
}

void ScreenProcedures::close_sign_editor(Game& game) {
    if (auto* p = dynamic_cast<Player*>(game.get_local_player())) {
        // With a Player the closing is left to it and the lines below are skipped; they serve only
        // when there is none.
        p->dismiss_sign_editor();
        return;
    }
    game.interface().close_sign_editor(game);
    game.interface_state().is_sign_edit = false;
    game.interface_state().is_input_frozen = false;
}

void ScreenProcedures::open_online_info(Game& game) {
    game.interface_state().is_online_info = true;
    game.interface().set_screen_visible(game, "online", true);
}

void ScreenProcedures::close_online_info(Game& game) {
    game.interface_state().is_online_info = false;
    game.interface().set_screen_visible(game, "online", false);
}

}  // namespace stratum
