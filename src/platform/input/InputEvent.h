#pragma once
// One input event as the game sees it, whatever produced it: the window's
// event pump (translate_sdl_event), the touch-to-mouse switch, or a test.
// Positions are window pixels, x to the right, y downwards.
#include <cstdint>
#include <string>

union SDL_Event;

namespace stratum {

enum class InputEventType {
    none,
    key_down,
    key_up,
    mouse_button_down,
    mouse_button_up,
    mouse_motion,
    mouse_wheel,
    touch_down,
    touch_up,
    touch_motion,  // a drag
    text_input,    // committed text (UTF-8)
    text_editing,  // the input method's composition, not yet committed
};

// Mouse buttons as SDL numbers them.
enum MouseButton : int {
    MOUSE_BUTTON_LEFT = 1,
    MOUSE_BUTTON_MIDDLE = 2,
    MOUSE_BUTTON_RIGHT = 3,
    MOUSE_BUTTON_X1 = 4,
    MOUSE_BUTTON_X2 = 5,
};

struct InputEvent {
    InputEventType type = InputEventType::none;

    // Keys: SDL keycode (layout-dependent), scancode (position), modifiers (KMOD_*).
    std::int32_t key = 0;
    std::int32_t scancode = 0;
    std::uint16_t modifiers = 0;
    bool repeat = false;  // held key auto-repeat

    int button = 0;  // MouseButton, for button events

    // Mouse or finger position, and the movement of a motion event.
    float x = 0.0f, y = 0.0f;
    float dx = 0.0f, dy = 0.0f;

    // Wheel steps: y > 0 away from the user ("up"), x > 0 to the right.
    int wheel_x = 0, wheel_y = 0;

    // Touches: the device's finger id as reported, and the small index the
    // game uses (0 for the first finger down, reused after lifts). Input fills
    // the index; translate_sdl_event leaves it -1.
    std::int64_t finger_id = 0;
    int finger = -1;
    // Set by Input: a touch_down that completes a double tap, a mouse button
    // press that completes a double click.
    bool double_tap = false;
    // Set by Input on mouse events it made from a touch.
    bool emulated = false;

    std::string text;  // text_input, text_editing
    int edit_start = 0, edit_length = 0;
};

// Fills `out` from an SDL event and returns true for the kinds above; false
// for every other event (window, quit, ...), which the caller handles itself.
// Finger positions arrive normalised; they are scaled by window_w/window_h
// when given, else by the size of the event's window, else left in 0..1.
// SDL's own mouse events made from touches (and touches made from the mouse)
// are dropped: Input's emulation switch decides that instead.
bool translate_sdl_event(const SDL_Event& event, InputEvent& out, int window_w = 0, int window_h = 0);

}  // namespace stratum
