/*
 * Translates one SDL event into the game's own InputEvent, without keeping state between calls.
 * Mouse and key values are copied across, while finger positions and movements go through
 * finger_scale() to become pixels. A false result means there is nothing to pass on to Input.
 */
#include "platform/input/InputEvent.h"

#include <SDL.h>

namespace stratum {

namespace {

// Settles the size that normalised finger positions are multiplied by. Both given sides must be
// positive, otherwise the pair is replaced by the window's size. If the window is gone or has no
// area, 1 x 1 leaves the values normalised.
void finger_scale(const SDL_TouchFingerEvent& f, int& w, int& h) {
    if (w > 0 && h > 0) return;
    w = h = 0;
    if (SDL_Window* win = SDL_GetWindowFromID(f.windowID)) SDL_GetWindowSize(win, &w, &h);
    if (w <= 0 || h <= 0) w = h = 1;
}

}  // namespace

bool translate_sdl_event(const SDL_Event& e, InputEvent& out, int window_w, int window_h) {
    // Clears what an earlier call left in a reused event, so no old text or delta shows through;
    // this happens even when the result is false.
    out = InputEvent{};
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        out.type = e.type == SDL_KEYDOWN ? InputEventType::key_down : InputEventType::key_up;
        out.key = e.key.keysym.sym;
        out.scancode = e.key.keysym.scancode;
        out.modifiers = e.key.keysym.mod;
        out.repeat = e.key.repeat != 0;
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) return false;
        out.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::mouse_button_down : InputEventType::mouse_button_up;
        out.button = e.button.button;
        out.x = static_cast<float>(e.button.x);
        out.y = static_cast<float>(e.button.y);
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
        out.type = InputEventType::mouse_motion;
        out.x = static_cast<float>(e.motion.x);
        out.y = static_cast<float>(e.motion.y);
        out.dx = static_cast<float>(e.motion.xrel);
        out.dy = static_cast<float>(e.motion.yrel);
        return true;
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
        // SDL reports reversed values when scrolling is flipped, so a y of -2 becomes 2 again.
        const int flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
        out.type = InputEventType::mouse_wheel;
        out.wheel_x = e.wheel.x * flip;
        out.wheel_y = e.wheel.y * flip;
        out.x = static_cast<float>(e.wheel.mouseX);
        out.y = static_cast<float>(e.wheel.mouseY);
        return out.wheel_x != 0 || out.wheel_y != 0;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
        out.type = e.type == SDL_FINGERDOWN ? InputEventType::touch_down
                   : e.type == SDL_FINGERUP ? InputEventType::touch_up
                                            : InputEventType::touch_motion;
        int w = window_w, h = window_h;
        finger_scale(e.tfinger, w, h);
        out.finger_id = static_cast<std::int64_t>(e.tfinger.fingerId);
        // In a window 800 wide, an x of 0.25 becomes 200.
        out.x = e.tfinger.x * static_cast<float>(w);
        out.y = e.tfinger.y * static_cast<float>(h);
        out.dx = e.tfinger.dx * static_cast<float>(w);
        out.dy = e.tfinger.dy * static_cast<float>(h);
        return true;
    }
    case SDL_TEXTINPUT:
        out.type = InputEventType::text_input;
        out.text = e.text.text;
        return !out.text.empty();
    case SDL_TEXTEDITING:
        out.type = InputEventType::text_editing;
        out.text = e.edit.text;
        out.edit_start = e.edit.start;
        out.edit_length = e.edit.length;
        // An empty composition is still passed on, unlike empty committed text, because it tells
        // the interface that the composition was cleared.
        return true;
    default:
        return false;
    }
}

}  // namespace stratum
