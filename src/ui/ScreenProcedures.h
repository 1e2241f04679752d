#pragma once
// ScreenProcedures: how the screens over play open and close: the flags of
// the scene's InterfaceState, the screens the interface shows by name, and
// the player stopped whenever input changes hands. Every screen but the
// online list freezes world input while it is open; the keys never open one
// screen over another.
#include <string_view>

namespace stratum {

class Game;
struct InterfaceState;

class ScreenProcedures {
public:
    // None of the full map, pause, chat, inventory, crafting or sign editor.
    static bool no_screen_open(const InterfaceState& ui);
    // Empties the held movement and stops the local player.
    static void stop_player(Game& game);

    static void open_full_map(Game& game);
    static void close_full_map(Game& game);
    static void open_inventory(Game& game);
    // The escape form also hides the settings, language and achievements screens.
    static void close_inventory(Game& game, bool is_escape = false);
    static void open_crafting(Game& game);
    static void close_crafting(Game& game);
    // Opens the chat with an empty line, or with "/" typed.
    static void open_chat(Game& game, bool with_slash);
    static void close_chat(Game& game);
    static void toggle_pause(Game& game);
    static void close_sign_editor(Game& game);
    static void open_online_info(Game& game);
    static void close_online_info(Game& game);
};

}  // namespace stratum
