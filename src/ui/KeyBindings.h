#pragma once
// KeyBindings: which keys and buttons drive the game's named actions, kept as
// data (the README's table lists the same rows). The actions are in the order
// the in-game handler meets them; the mouse's left and right buttons are read
// directly (breaking, placing) and are not actions.
#include <span>
#include <string_view>
#include <vector>

namespace stratum {

class Input;

class KeyBindings {
public:
    struct Row {
        std::string_view action;
        std::vector<std::string_view> inputs;  // InputBinding texts
    };
    // Every action of the game with its default inputs.
    static std::span<const Row> defaults();
    // Binds every default row on `input` (actions that exist keep their own
    // bindings and get these as well).
    static void bind_defaults(Input& input);
};

}  // namespace stratum
