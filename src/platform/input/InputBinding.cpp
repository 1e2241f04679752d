/*
 * Converts bindings to and from text, trying a fixed table of mouse and wheel names first and
 * leaving the rest to SDL's key names.
 */
#include "platform/input/InputBinding.h"

#include "platform/input/InputEvent.h"

#include <SDL.h>

namespace stratum {

namespace {

struct Named {
    std::string_view name;
    InputBinding binding;
};

// Searched in both directions with the first match winning, so a name or binding entered twice
// would hide its later entry.
const Named kNamed[] = {
    {"mouse_left", InputBinding::mouse(MOUSE_BUTTON_LEFT)},
    {"mouse_middle", InputBinding::mouse(MOUSE_BUTTON_MIDDLE)},
    {"mouse_right", InputBinding::mouse(MOUSE_BUTTON_RIGHT)},
    {"mouse_x1", InputBinding::mouse(MOUSE_BUTTON_X1)},
    {"mouse_x2", InputBinding::mouse(MOUSE_BUTTON_X2)},
    {"wheel_up", InputBinding::wheel(WheelDirection::up)},
    {"wheel_down", InputBinding::wheel(WheelDirection::down)},
    {"wheel_left", InputBinding::wheel(WheelDirection::left)},
    {"wheel_right", InputBinding::wheel(WheelDirection::right)},
};

}  // namespace

std::optional<InputBinding> InputBinding::from_text(std::string_view text) {
    if (text.empty()) return std::nullopt;
    for (const Named& n : kNamed)
        if (n.name == text) return n.binding;
    // SDL needs a terminated string, which a string_view does not promise.
    const std::string name(text);
    const SDL_Keycode k = SDL_GetKeyFromName(name.c_str());
    if (k == SDLK_UNKNOWN) return std::nullopt;
    return InputBinding::key(k);
}

std::string InputBinding::to_text() const {
    for (const Named& n : kNamed)
        if (n.binding == *this) return std::string(n.name);
    if (kind == Kind::key) return SDL_GetKeyName(code);
    // Reached by a mouse button or wheel code outside the table, such as button 6.
    return {};
}

}  // namespace stratum
