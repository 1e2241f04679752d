#pragma once
// The state of the keyboard, mouse and touch screen, and the named actions the
// game asks about ("jump", "drop_item", ...).
//
// Frame contract, once a frame on the main loop:
//   1. update(dt)       starts the frame: "just" states of the last frame end,
//                       wheel actions from the last frame are let go;
//   2. handle_event(e)  for every event of the frame (the window's pump);
//   3. take_events()    the frame's events for the interface and the game,
//                       with finger indexes, double taps and the mouse events
//                       made from touches filled in. Events not taken by the
//                       next update() are dropped.
// Between steps 2 and the next update, is_action_just_pressed() is true for an
// action that went down this frame, even if it also went up again, so a quick
// tap between two frames is never lost.
#include "platform/core/Transform2D.h"
#include "platform/core/Vector2.h"
#include "platform/input/DoubleTapDetector.h"
#include "platform/input/InputBinding.h"
#include "platform/input/InputEvent.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace stratum {

// A finger that is down.
struct TouchPoint {
    int index = 0;              // small, reused after lifts
    std::int64_t finger_id = 0; // as the device reported it
    Vector2 position;           // window pixels, follows drags
    Vector2 start;              // where it came down
    double down_time = 0.0;     // Input::time() when it came down
    bool double_tap = false;    // its down completed a double tap
    bool dragged = false;       // it has moved since it came down
};

class Input {
public:
    Input();

    // --- actions ----------------------------------------------------------
    void add_action(std::string_view action);
    bool has_action(std::string_view action) const;
    // Adds the action when it does not exist yet.
    void bind(std::string_view action, const InputBinding& binding);
    // Same, from the text of an input data file; false when it names nothing.
    bool bind_text(std::string_view action, std::string_view binding);
    void clear_bindings(std::string_view action);
    std::vector<InputBinding> bindings(std::string_view action) const;

    // Unknown actions are never pressed.
    bool is_action_pressed(std::string_view action) const;
    bool is_action_just_pressed(std::string_view action) const;
    bool is_action_just_released(std::string_view action) const;

    // From code (a touch button). The action is down while code holds it or
    // any bound input is held.
    void action_press(std::string_view action);
    void action_release(std::string_view action);

    // For handlers that act on one event: does it press (or release) an input
    // bound to the action? Key auto-repeats count only with allow_repeat.
    bool is_action_press_event(const InputEvent& event, std::string_view action, bool allow_repeat = false) const;
    bool is_action_release_event(const InputEvent& event, std::string_view action) const;

    // --- frames and events ------------------------------------------------
    void update(double dt);
    void handle_event(const InputEvent& event);
    std::vector<InputEvent> take_events();
    // Seconds since this Input was made, advanced by update(). Double taps
    // are timed on it.
    double time() const { return time_; }
    std::uint64_t frame() const { return frame_; }

    // Everything held goes up (the window lost the focus): keys, buttons,
    // code presses and fingers. No events are made for it.
    void release_all();

    // --- keyboard and mouse -----------------------------------------------
    bool is_key_pressed(std::int32_t keycode) const;
    bool is_mouse_button_pressed(int button) const;
    Vector2 pointer_position() const { return pointer_; }
    // world_to_screen maps world points to window pixels (the camera's
    // transform); the pointer is taken back through its inverse.
    Vector2 pointer_world_position(const Transform2D& world_to_screen) const;
    static Vector2 screen_to_world(const Transform2D& world_to_screen, Vector2 screen);

    // --- touch ------------------------------------------------------------
    const std::vector<TouchPoint>& touches() const { return touches_; }
    const TouchPoint* touch(int index) const;
    // While on, the first finger down also acts as the left mouse button and
    // moves the pointer (events marked `emulated`). Turning it off while that
    // finger is down lets the button go.
    void set_emulate_mouse_from_touch(bool on);
    bool is_emulating_mouse_from_touch() const { return emulate_mouse_; }

    // The other way round, to try touch controls on a desktop: while on,
    // the left button is a finger (down, drags while held, up) with the id
    // MOUSE_FINGER_ID; the mouse's own events and its other buttons are
    // dropped, the wheel stays. Turning it off lifts that finger.
    static constexpr std::int64_t MOUSE_FINGER_ID = -77;
    void set_touch_from_mouse(bool on);
    bool is_touch_from_mouse() const { return touch_from_mouse_; }

    // Double taps and double clicks: presses strictly less than the threshold
    // apart and at most max_distance pixels apart.
    void set_double_tap_threshold(double seconds);
    double double_tap_threshold() const { return touch_taps_.threshold(); }
    void set_double_tap_distance(double pixels);

private:
    struct Action {
        std::vector<InputBinding> bindings;
        bool code_held = false;
        bool pressed = false;
        std::uint64_t pressed_frame = 0;   // 0: never
        std::uint64_t released_frame = 0;
    };

    Action* find(std::string_view action);
    const Action* find(std::string_view action) const;
    bool binding_held(const InputBinding& b) const;
    void refresh(Action& a);
    void refresh_bound(const InputBinding& changed);
    static bool event_matches(const InputEvent& e, const InputBinding& b);
    void process(InputEvent e);
    void emulated_mouse(InputEventType type, Vector2 at);
    int lowest_free_finger() const;

    std::map<std::string, Action, std::less<>> actions_;
    std::vector<std::int32_t> keys_held_;
    std::vector<int> buttons_held_;
    std::vector<WheelDirection> wheel_this_frame_;
    Vector2 pointer_;

    std::vector<TouchPoint> touches_;
    bool emulate_mouse_ = false;
    bool touch_from_mouse_ = false;
    bool mouse_finger_down_ = false;
    bool mouse_as_touch(const InputEvent& event);
    int emulating_finger_ = -1;  // index of the finger acting as the mouse

    DoubleTapDetector touch_taps_;
    DoubleTapDetector clicks_;

    double time_ = 0.0;
    std::uint64_t frame_ = 1;
    std::vector<InputEvent> events_;
};

}  // namespace stratum
