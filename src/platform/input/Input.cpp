/*
 * Turns input events into held state, action edges and the frame's event queue. handle_event()
 * first offers an event to mouse_as_touch(), then splits wheel reports into steps; process()
 * updates the held lists, refreshes the actions bound to what changed and queues the event. A
 * finger acting as the mouse makes process() run again through emulated_mouse(), so those mouse
 * events follow their touch in the queue. Actions remember the frame of their last change, so
 * update() ends the "just" states simply by raising frame_.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace stratum {

namespace {

// A wild wheel report (a driver fault, a flood) makes no more steps than this.
constexpr int kMaxWheelSteps = 16;

template <class V, class T>
bool contains(const V& v, const T& x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

template <class V, class T>
void erase_value(V& v, const T& x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

}  // namespace

Input::Input() = default;

Input::Action* Input::find(std::string_view action) {
    auto it = actions_.find(action);
    return it == actions_.end() ? nullptr : &it->second;
}

const Input::Action* Input::find(std::string_view action) const {
    auto it = actions_.find(action);
    return it == actions_.end() ? nullptr : &it->second;
}

void Input::add_action(std::string_view action) {
    if (!find(action)) actions_.emplace(std::string(action), Action{});
}

bool Input::has_action(std::string_view action) const { return find(action) != nullptr; }

void Input::bind(std::string_view action, const InputBinding& binding) {
    add_action(action);
    Action& a = *find(action);
    if (!contains(a.bindings, binding)) a.bindings.push_back(binding);
    // Binding an input that is already held presses the action at once.
    refresh(a);
}

bool Input::bind_text(std::string_view action, std::string_view binding) {
    const auto b = InputBinding::from_text(binding);
    if (!b) return false;
    bind(action, *b);
    return true;
}

void Input::clear_bindings(std::string_view action) {
    if (Action* a = find(action)) {
        a->bindings.clear();
        // An action held only by its bindings goes up here; one held by code stays down.
        refresh(*a);
    }
}

std::vector<InputBinding> Input::bindings(std::string_view action) const {
    const Action* a = find(action);
    return a ? a->bindings : std::vector<InputBinding>{};
}

bool Input::is_action_pressed(std::string_view action) const {
    const Action* a = find(action);
    return a && a->pressed;
}

bool Input::is_action_just_pressed(std::string_view action) const {
    const Action* a = find(action);
    // frame_ starts at 1, so an action that was never pressed, with its frame still 0, does not
    // match.
    return a && a->pressed_frame == frame_;
}

bool Input::is_action_just_released(std::string_view action) const {
    const Action* a = find(action);
    return a && a->released_frame == frame_;
}

void Input::action_press(std::string_view action) {
    Action* a = find(action);
    if (!a) return;
    a->code_held = true;
    refresh(*a);
}

void Input::action_release(std::string_view action) {
    Action* a = find(action);
    if (!a) return;
    a->code_held = false;
    refresh(*a);
}

bool Input::binding_held(const InputBinding& b) const {
    switch (b.kind) {
    case InputBinding::Kind::key:
        return contains(keys_held_, b.code);
    case InputBinding::Kind::mouse_button:
        return contains(buttons_held_, b.code);
    case InputBinding::Kind::wheel:
        return contains(wheel_this_frame_, static_cast<WheelDirection>(b.code));
    }
    return false;
}

// Works out the action's state afresh from all its sources and stamps the frame only on a change.
// With two bound keys held, letting one go changes nothing. A press and release both in frame 7
// leave pressed false but both stamps at 7, so both "just" queries answer true.
void Input::refresh(Action& a) {
    bool now = a.code_held;
    for (const InputBinding& b : a.bindings) now = now || binding_held(b);
    if (now == a.pressed) return;
    a.pressed = now;
    (now ? a.pressed_frame : a.released_frame) = frame_;
}

// The held lists must be changed before this call, because refresh() reads them through
// binding_held().
void Input::refresh_bound(const InputBinding& changed) {
    for (auto& [name, a] : actions_)
        if (contains(a.bindings, changed)) refresh(a);
}

// Does not tell a press from a release: a key_up matches a key binding too. The callers check the
// event type first.
bool Input::event_matches(const InputEvent& e, const InputBinding& b) {
    switch (b.kind) {
    case InputBinding::Kind::key:
        return (e.type == InputEventType::key_down || e.type == InputEventType::key_up) && e.key == b.code;
    case InputBinding::Kind::mouse_button:
        return (e.type == InputEventType::mouse_button_down || e.type == InputEventType::mouse_button_up) &&
               e.button == b.code;
    case InputBinding::Kind::wheel: {
        if (e.type != InputEventType::mouse_wheel) return false;
        switch (static_cast<WheelDirection>(b.code)) {
        case WheelDirection::up: return e.wheel_y > 0;
        case WheelDirection::down: return e.wheel_y < 0;
        case WheelDirection::left: return e.wheel_x < 0;
        case WheelDirection::right: return e.wheel_x > 0;
        }
        return false;
    }
    }
    return false;
}

bool Input::is_action_press_event(const InputEvent& e, std::string_view action, bool allow_repeat) const {
    const Action* a = find(action);
    if (!a) return false;
    if (e.type == InputEventType::key_down) {
        if (e.repeat && !allow_repeat) return false;
    } else if (e.type != InputEventType::mouse_button_down && e.type != InputEventType::mouse_wheel) {
        return false;
    }
    // Looks at the event and the bindings alone, not at the action's pressed state, so a hold from
    // code plays no part.
    return std::any_of(a->bindings.begin(), a->bindings.end(), [&](const InputBinding& b) { return event_matches(e, b); });
}

bool Input::is_action_release_event(const InputEvent& e, std::string_view action) const {
    const Action* a = find(action);
    if (!a || (e.type != InputEventType::key_up && e.type != InputEventType::mouse_button_up)) return false;
    return std::any_of(a->bindings.begin(), a->bindings.end(), [&](const InputBinding& b) { return event_matches(e, b); });
}

void Input::update(double dt) {
    // A zero, negative, infinite or NaN dt leaves the clock where it was, but the frame still
    // advances.
    if (std::isfinite(dt) && dt > 0.0) time_ += dt;
    // Must come before the wheel is let go, so that those releases are stamped with the new frame
    // and read as just released in it.
    ++frame_;
    events_.clear();
    // The wheel has no "up": its actions last the frame they turned in.
    std::vector<WheelDirection> turned;
    // Empties the member before the refresh, since binding_held() reads it; otherwise the wheel
    // actions would still look held and stay down.
    turned.swap(wheel_this_frame_);
    for (WheelDirection d : turned) refresh_bound(InputBinding::wheel(d));
}

std::vector<InputEvent> Input::take_events() {
    std::vector<InputEvent> out;
    out.swap(events_);
    return out;
}

// Returns true when the event has been dealt with, either turned into a touch or dropped, and the
// caller must not process it again.
bool Input::mouse_as_touch(const InputEvent& e) {
    const bool mouse = e.type == InputEventType::mouse_button_down || e.type == InputEventType::mouse_button_up ||
                       e.type == InputEventType::mouse_motion;
    if (!touch_from_mouse_ || !mouse || e.emulated) return false;
    InputEvent t;
    t.finger_id = MOUSE_FINGER_ID;
    t.x = e.x;
    t.y = e.y;
    t.dx = e.dx;
    t.dy = e.dy;
    // mouse_finger_down_ keeps downs and ups paired: a second left down, or an up without a down,
    // falls to the last branch and makes no touch.
    if (e.type == InputEventType::mouse_button_down && e.button == MOUSE_BUTTON_LEFT && !mouse_finger_down_) {
        mouse_finger_down_ = true;
        t.type = InputEventType::touch_down;
    } else if (e.type == InputEventType::mouse_button_up && e.button == MOUSE_BUTTON_LEFT && mouse_finger_down_) {
        mouse_finger_down_ = false;
        t.type = InputEventType::touch_up;
    } else if (e.type == InputEventType::mouse_motion && mouse_finger_down_) {
        t.type = InputEventType::touch_motion;
    } else {
        return true;  // a hover or another button: a finger has neither
    }
    // With touch-to-mouse emulation also on, this touch may make mouse events. They go straight to
    // process() and never come back through here, so the two switches cannot loop.
    process(t);
    return true;
}

void Input::set_touch_from_mouse(bool on) {
    if (on == touch_from_mouse_) return;
    if (!on && mouse_finger_down_) {
        InputEvent t;
        t.type = InputEventType::touch_up;
        t.finger_id = MOUSE_FINGER_ID;
        t.x = static_cast<float>(pointer_.x);
        t.y = static_cast<float>(pointer_.y);
        // The lift goes through process() so that touches_, the event queue and an emulated button
        // all see it.
        process(t);
    }
    mouse_finger_down_ = false;
    touch_from_mouse_ = on;
}

void Input::handle_event(const InputEvent& event) {
    if (mouse_as_touch(event)) return;
    if (event.type == InputEventType::mouse_wheel) {
        // One event per step, so a handler can act once per event.
        const int sy = std::clamp(event.wheel_y, -kMaxWheelSteps, kMaxWheelSteps);
        // Clamped before std::abs, which cannot negate the lowest int. A report of y -3 and x 1
        // becomes three steps down, then one to the right; y 40 becomes 16 steps up.
        const int sx = std::clamp(event.wheel_x, -kMaxWheelSteps, kMaxWheelSteps);
        for (int i = 0; i < std::abs(sy); ++i) {
            InputEvent step = event;
            // process() takes one direction from an event and looks at y first, so a step carrying
            // both axes would lose its x.
            step.wheel_x = 0;
            step.wheel_y = sy > 0 ? 1 : -1;
            process(step);
        }
        for (int i = 0; i < std::abs(sx); ++i) {
            InputEvent step = event;
            step.wheel_y = 0;
            step.wheel_x = sx > 0 ? 1 : -1;
            process(step);
        }
        return;
    }
    process(event);
}

// Gives the smallest index not in use: with 0 and 2 down the next finger gets 1.
int Input::lowest_free_finger() const {
    int i = 0;
    while (std::any_of(touches_.begin(), touches_.end(), [&](const TouchPoint& t) { return t.index == i; })) ++i;
    return i;
}

void Input::emulated_mouse(InputEventType type, Vector2 at) {
    InputEvent m;
    m.type = type;
    m.x = static_cast<float>(at.x);
    m.y = static_cast<float>(at.y);
    // Measured from the old pointer position, so this must be read before process() moves it. A
    // button event sent right after a motion to the same place has a zero delta.
    m.dx = static_cast<float>(at.x - pointer_.x);
    m.dy = static_cast<float>(at.y - pointer_.y);
    if (type != InputEventType::mouse_motion) m.button = MOUSE_BUTTON_LEFT;
    m.emulated = true;
    process(m);
}

// Takes a copy because double_tap and finger are filled in before queueing. Cases that break reach
// the push at the end; the touch cases queue the event themselves and return, so that it comes
// before any mouse events made from it.
void Input::process(InputEvent e) {
    switch (e.type) {
    case InputEventType::key_down:
        // A repeat changes no state but is still queued. After release_all(), repeats of a key
        // that is physically still down therefore do not press its actions again.
        if (!e.repeat && !contains(keys_held_, e.key)) {
            keys_held_.push_back(e.key);
            refresh_bound(InputBinding::key(e.key));
        }
        break;
    case InputEventType::key_up:
        if (contains(keys_held_, e.key)) {
            erase_value(keys_held_, e.key);
            refresh_bound(InputBinding::key(e.key));
        }
        break;
    case InputEventType::mouse_button_down:
        pointer_ = {e.x, e.y};
        // time_ moves only in update(), so two presses handled in the same frame count as 0
        // seconds apart.
        e.double_tap = clicks_.press(time_, pointer_, e.button);
        if (!contains(buttons_held_, e.button)) {
            buttons_held_.push_back(e.button);
            refresh_bound(InputBinding::mouse(e.button));
        }
        break;
    case InputEventType::mouse_button_up:
        pointer_ = {e.x, e.y};
        if (contains(buttons_held_, e.button)) {
            erase_value(buttons_held_, e.button);
            refresh_bound(InputBinding::mouse(e.button));
        }
        break;
    case InputEventType::mouse_motion:
        pointer_ = {e.x, e.y};
        break;
    case InputEventType::mouse_wheel: {
        WheelDirection d = e.wheel_y > 0 ? WheelDirection::up
                           : e.wheel_y < 0 ? WheelDirection::down
                           : e.wheel_x < 0 ? WheelDirection::left
                                           : WheelDirection::right;
        if (e.wheel_x == 0 && e.wheel_y == 0) return;
        // Several steps the same way in one frame press the action once, though each step is
        // queued as its own event.
        if (!contains(wheel_this_frame_, d)) {
            wheel_this_frame_.push_back(d);
            refresh_bound(InputBinding::wheel(d));
        }
        break;
    }
    case InputEventType::touch_down: {
        // A second down of a finger already down: the earlier lift was lost.
        // The finger keeps its index rather than counting twice.
        auto it = std::find_if(touches_.begin(), touches_.end(), [&](const TouchPoint& t) { return t.finger_id == e.finger_id; });
        TouchPoint t;
        t.index = it != touches_.end() ? it->index : lowest_free_finger();
        t.finger_id = e.finger_id;
        t.position = t.start = {e.x, e.y};
        t.down_time = time_;
        // No key is passed, so two different fingers can make a double tap together.
        t.double_tap = touch_taps_.press(time_, t.position);
        if (it != touches_.end()) *it = t;
        else touches_.push_back(t);
        e.finger = t.index;
        e.double_tap = t.double_tap;
        events_.push_back(e);
        // One finger at a time drives the mouse, and none starts while the left button is held,
        // since its lift would release that button too. A second finger already down does not take
        // over when the first lifts; the next touch_down can.
        if (emulate_mouse_ && emulating_finger_ < 0 && !contains(buttons_held_, MOUSE_BUTTON_LEFT)) {
            emulating_finger_ = t.index;
            emulated_mouse(InputEventType::mouse_motion, t.position);
            emulated_mouse(InputEventType::mouse_button_down, t.position);
        }
        return;
    }
    case InputEventType::touch_motion:
    case InputEventType::touch_up: {
        auto it = std::find_if(touches_.begin(), touches_.end(), [&](const TouchPoint& t) { return t.finger_id == e.finger_id; });
        if (it == touches_.end()) return;  // a finger we never saw come down
        // Copied out because the erase below invalidates the iterator.
        const int index = it->index;
        const Vector2 at{e.x, e.y};
        e.finger = index;
        e.double_tap = it->double_tap;
        if (e.type == InputEventType::touch_motion) {
            it->position = at;
            it->dragged = true;
        } else {
            touches_.erase(it);
        }
        events_.push_back(e);
        if (index == emulating_finger_) {
            // The pointer moves first, so the button goes up where the finger was lifted.
            emulated_mouse(InputEventType::mouse_motion, at);
            if (e.type == InputEventType::touch_up) {
                emulating_finger_ = -1;
                emulated_mouse(InputEventType::mouse_button_up, at);
            }
        }
        return;
    }
    case InputEventType::text_input:
    case InputEventType::text_editing:
        break;
    case InputEventType::none:
        return;
    }
    events_.push_back(std::move(e));
}

void Input::release_all() {
    keys_held_.clear();
    buttons_held_.clear();
    wheel_this_frame_.clear();
    touches_.clear();
    emulating_finger_ = -1;
    mouse_finger_down_ = false;
    // Runs after the lists are cleared, so each action that was down finds nothing held and reads
    // as just released in this frame. Events already queued stay there.
    for (auto& [name, a] : actions_) {
        a.code_held = false;
        refresh(a);
    }
}

bool Input::is_key_pressed(std::int32_t keycode) const { return contains(keys_held_, keycode); }

bool Input::is_mouse_button_pressed(int button) const { return contains(buttons_held_, button); }

Vector2 Input::screen_to_world(const Transform2D& world_to_screen, Vector2 screen) {
    // Needs a transform that can be inverted; one with a zero scale cannot.
    return world_to_screen.inverse().xform(screen);
}

Vector2 Input::pointer_world_position(const Transform2D& world_to_screen) const {
    return screen_to_world(world_to_screen, pointer_);
}

// Looks up the small reused index, not the device's finger_id. The pointer refers into touches_,
// so do not keep it past the next handled event or release_all().
const TouchPoint* Input::touch(int index) const {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const TouchPoint& t) { return t.index == index; });
    return it == touches_.end() ? nullptr : &*it;
}

void Input::set_emulate_mouse_from_touch(bool on) {
    if (on == emulate_mouse_) return;
    emulate_mouse_ = on;
    if (!on && emulating_finger_ >= 0) {
        emulating_finger_ = -1;
        // Only the button goes up. The finger stays in touches_ and goes on producing touch
        // events.
        emulated_mouse(InputEventType::mouse_button_up, pointer_);
    }
}

// Both detectors are set together, which lets double_tap_threshold() answer from touch_taps_
// alone.
void Input::set_double_tap_threshold(double seconds) {
    touch_taps_.set_threshold(seconds);
    clicks_.set_threshold(seconds);
}

void Input::set_double_tap_distance(double pixels) {
    touch_taps_.set_max_distance(pixels);
    clicks_.set_max_distance(pixels);
}

}  // namespace stratum
