/*
 * Feeds hand-built events to an Input object and checks what game code reads back: action states,
 * the event queue, the pointer, touches and the translation from SDL. A test passes events to
 * handle_event, reads the result at once, and calls update to end the frame, which ages the
 * just-pressed and just-released flags and empties the queue. Time comes from the delta given to
 * update or from explicit timestamps, so no test has to sleep. The event builders set just the
 * fields their kind of event needs and leave the others at the InputEvent defaults.
 */
#include "platform/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

namespace stratum {
namespace {

// The scancode is left at its default, so a binding in these tests has to match on the SDL keycode
// alone.
InputEvent key(InputEventType type, std::int32_t k, bool repeat = false) {
    InputEvent e;
    e.type = type;
    e.key = k;
    e.repeat = repeat;
    return e;
}
InputEvent key_down(std::int32_t k, bool repeat = false) { return key(InputEventType::key_down, k, repeat); }
InputEvent key_up(std::int32_t k) { return key(InputEventType::key_up, k); }

// Motion events use this too; callers pass button 0 for them, since a move belongs to no button.
InputEvent mouse(InputEventType type, int button, float x, float y) {
    InputEvent e;
    e.type = type;
    e.button = button;
    e.x = x;
    e.y = y;
    return e;
}

// Positive y is a step up and negative y a step down. The vertical amount comes first because the
// tests scroll that way.
InputEvent wheel(int y, int x = 0) {
    InputEvent e;
    e.type = InputEventType::mouse_wheel;
    e.wheel_y = y;
    e.wheel_x = x;
    return e;
}

// The id is the large, arbitrary one the platform hands out, not the small index that Input gives
// to a touch. Coordinates are window pixels here, already scaled.
InputEvent finger(InputEventType type, std::int64_t id, float x, float y) {
    InputEvent e;
    e.type = type;
    e.finger_id = id;
    e.x = x;
    e.y = y;
    return e;
}

// Bundles the three queries so that one comparison checks them all and a failure in any flag
// shows. Read the literals as pressed, just pressed, just released.
struct ActionState {
    bool pressed, just_pressed, just_released;
    // Compares member by member; EXPECT_EQ needs an equality operator on the type.
    bool operator==(const ActionState&) const = default;
};

// Takes the Input as const, so asking for the state several times in a frame does not use up the
// edge flags.
ActionState state(const Input& in, const char* action) {
    return {in.is_action_pressed(action), in.is_action_just_pressed(action), in.is_action_just_released(action)};
}

// Tests that depend on time count frames of this length: 6 updates are 0.1 s and 24 are 0.4 s.
constexpr double kFrame = 1.0 / 60.0;

// Gives each test one action with two keys, one with a mouse button, and one for each vertical
// wheel direction.
class InputFrames : public ::testing::Test {
protected:
    void SetUp() override {
        in.bind("jump", InputBinding::key(SDLK_SPACE));
        in.bind("jump", InputBinding::key(SDLK_w));
        in.bind("attack", InputBinding::mouse(MOUSE_BUTTON_LEFT));
        in.bind("next_slot", InputBinding::wheel(WheelDirection::up));
        in.bind("prev_slot", InputBinding::wheel(WheelDirection::down));
        // Runs one update before the test body, so its events land in a frame that has already
        // begun.
        in.update(kFrame);
    }
    Input in;
};

// Follows one press over four frames: down with its edge, held, up with its edge, idle.
TEST_F(InputFrames, KeyIsJustPressedOnlyOnItsFirstFrameAndJustReleasedOnTheFrameItGoesUp) {
    in.handle_event(key_down(SDLK_SPACE));
    EXPECT_EQ(state(in, "jump"), (ActionState{true, true, false}));

    // Without an update between the checks the just-pressed flag would still be set, as it lasts
    // until the frame ends.
    in.update(kFrame);
    in.handle_event(key_down(SDLK_SPACE, /*repeat=*/true));  // auto-repeat is no new press
    EXPECT_EQ(state(in, "jump"), (ActionState{true, false, false}));

    in.update(kFrame);
    in.handle_event(key_up(SDLK_SPACE));
    EXPECT_EQ(state(in, "jump"), (ActionState{false, false, true}));

    in.update(kFrame);
    EXPECT_EQ(state(in, "jump"), (ActionState{false, false, false}));
}

// Down and up both arrive before the next update, so the action is not held when game code looks,
// yet both edges are set. Code that polls is_action_pressed alone misses such a tap;
// is_action_just_pressed catches it.
TEST_F(InputFrames, TapBetweenTwoFramesIsStillSeenAsAPress) {
    in.handle_event(key_down(SDLK_SPACE));
    in.handle_event(key_up(SDLK_SPACE));
    EXPECT_EQ(state(in, "jump"), (ActionState{false, true, true}));
    in.update(kFrame);
    EXPECT_EQ(state(in, "jump"), (ActionState{false, false, false}));
}

// An action is down while at least one of its inputs is. Its edges belong to the first input going
// down and the last one coming up, not to each key.
TEST_F(InputFrames, ActionStaysDownWhileAnyOfItsInputsIsHeld) {
    in.handle_event(key_down(SDLK_SPACE));
    in.update(kFrame);
    in.handle_event(key_down(SDLK_w));
    EXPECT_EQ(state(in, "jump"), (ActionState{true, false, false}));  // no second press
    // Space comes up but W still holds the action, so there is no release edge yet.
    in.handle_event(key_up(SDLK_SPACE));
    EXPECT_EQ(state(in, "jump"), (ActionState{true, false, false}));
    in.handle_event(key_up(SDLK_w));
    EXPECT_EQ(state(in, "jump"), (ActionState{false, false, true}));
    // A release of a key that never went down (held before the window had the
    // focus) changes nothing.
    in.update(kFrame);
    // Without a matching press there is nothing to let go, so no just-released edge may appear.
    in.handle_event(key_up(SDLK_SPACE));
    EXPECT_EQ(state(in, "jump"), (ActionState{false, false, false}));
}

// A press made by code counts as one more input beside the bound keys, and it stays until
// action_release, however many frames pass.
TEST_F(InputFrames, CodePressesHoldTheActionUntilCodeReleasesIt) {
    in.action_press("jump");
    EXPECT_EQ(state(in, "jump"), (ActionState{true, true, false}));
    in.update(kFrame);
    in.action_press("jump");  // already held: no new press
    EXPECT_EQ(state(in, "jump"), (ActionState{true, false, false}));

    // A key of the action going up does not end the code's hold.
    in.handle_event(key_down(SDLK_SPACE));
    in.handle_event(key_up(SDLK_SPACE));
    EXPECT_TRUE(in.is_action_pressed("jump"));

    // Starts a new frame so that the flags checked next come from action_release and not from the
    // key tapped above.
    in.update(kFrame);
    in.action_release("jump");
    EXPECT_EQ(state(in, "jump"), (ActionState{false, false, true}));

    // Pressing an unknown name is ignored and must not create the action as a side effect.
    in.action_press("no_such_action");
    EXPECT_FALSE(in.is_action_pressed("no_such_action"));
    EXPECT_FALSE(in.has_action("no_such_action"));
}

// A wheel has no release event, so Input has to end the action itself: pressed in the frame of the
// step, just released in the next, idle in the one after.
TEST_F(InputFrames, WheelIsAOneFrameActionWithOneEventPerStep) {
    // One report of 3 is split into three events of 1, so a handler that moves one slot per event
    // moves three slots.
    in.handle_event(wheel(+3));
    EXPECT_EQ(state(in, "next_slot"), (ActionState{true, true, false}));
    EXPECT_EQ(state(in, "prev_slot"), (ActionState{false, false, false}));
    const auto events = in.take_events();
    // An assertion that stops the test, because the loop below would pass without checking a thing
    // if the queue were empty.
    ASSERT_EQ(events.size(), 3u);
    for (const InputEvent& e : events) {
        EXPECT_EQ(e.wheel_y, 1);
        EXPECT_TRUE(in.is_action_press_event(e, "next_slot"));
        EXPECT_FALSE(in.is_action_press_event(e, "prev_slot"));
    }

    // No event arrives in this frame; the release comes from update alone.
    in.update(kFrame);
    EXPECT_EQ(state(in, "next_slot"), (ActionState{false, false, true}));
    in.update(kFrame);
    EXPECT_EQ(state(in, "next_slot"), (ActionState{false, false, false}));

    in.handle_event(wheel(-1));
    EXPECT_EQ(state(in, "prev_slot"), (ActionState{true, true, false}));
    ASSERT_EQ(in.take_events().size(), 1u);

    // A runaway report is bounded rather than flooding the frame.
    in.update(kFrame);
    in.handle_event(wheel(-100000));
    // Checks an upper bound and not an exact count, so a lower cap would pass as well.
    EXPECT_LE(in.take_events().size(), 16u);
}

// A button event carries its own position, so the pointer is at (10, 20) after the click although
// no motion came before it.
TEST_F(InputFrames, MouseButtonsDriveActionsAndThePointer) {
    in.handle_event(mouse(InputEventType::mouse_button_down, MOUSE_BUTTON_LEFT, 10, 20));
    EXPECT_EQ(state(in, "attack"), (ActionState{true, true, false}));
    EXPECT_TRUE(in.is_mouse_button_pressed(MOUSE_BUTTON_LEFT));
    EXPECT_FALSE(in.is_mouse_button_pressed(MOUSE_BUTTON_RIGHT));
    EXPECT_EQ(in.pointer_position(), (Vector2{10, 20}));

    // Motion moves the pointer without touching the state of any button.
    InputEvent move = mouse(InputEventType::mouse_motion, 0, 300, 400);
    in.handle_event(move);
    EXPECT_EQ(in.pointer_position(), (Vector2{300, 400}));

    in.update(kFrame);
    in.handle_event(mouse(InputEventType::mouse_button_up, MOUSE_BUTTON_LEFT, 300, 400));
    EXPECT_EQ(state(in, "attack"), (ActionState{false, false, true}));
}

// The queue belongs to one frame: what nobody took before update is gone. Taking events also
// empties the queue, so a second call in the same frame returns nothing.
TEST_F(InputFrames, EventsOfAFrameAreDroppedByTheNextUpdate) {
    in.handle_event(key_down(SDLK_a));
    in.update(kFrame);
    EXPECT_TRUE(in.take_events().empty());
    in.handle_event(key_down(SDLK_b));
    EXPECT_EQ(in.take_events().size(), 1u);
    EXPECT_TRUE(in.take_events().empty());
}

// Sets up three kinds of hold, a key, a press made by code and a finger, and expects one call to
// end them all with a normal release edge for the actions.
TEST_F(InputFrames, ReleaseAllLetsEverythingGo) {
    in.handle_event(key_down(SDLK_SPACE));
    in.action_press("attack");
    in.handle_event(finger(InputEventType::touch_down, 7, 5, 5));
    // Moves past the frame of the presses; otherwise just_pressed would still be set and the
    // expected states would not match.
    in.update(kFrame);
    in.release_all();
    EXPECT_EQ(state(in, "jump"), (ActionState{false, false, true}));
    EXPECT_EQ(state(in, "attack"), (ActionState{false, false, true}));
    EXPECT_FALSE(in.is_key_pressed(SDLK_SPACE));
    EXPECT_TRUE(in.touches().empty());
}

// These queries judge the event they are given against the bindings. The events are not passed to
// handle_event, so the answers cannot depend on what is held.
TEST(InputEvents, PressAndReleaseEventsMatchTheirActions) {
    Input in;
    in.bind("drop_item", InputBinding::key(SDLK_q));
    in.bind("place", InputBinding::mouse(MOUSE_BUTTON_RIGHT));
    EXPECT_TRUE(in.is_action_press_event(key_down(SDLK_q), "drop_item"));
    // Auto-repeat is no press by default; a caller that wants it, as the next check does, has to
    // ask with allow_repeat.
    EXPECT_FALSE(in.is_action_press_event(key_down(SDLK_q, true), "drop_item"));
    EXPECT_TRUE(in.is_action_press_event(key_down(SDLK_q, true), "drop_item", /*allow_repeat=*/true));
    EXPECT_FALSE(in.is_action_press_event(key_up(SDLK_q), "drop_item"));
    EXPECT_TRUE(in.is_action_release_event(key_up(SDLK_q), "drop_item"));
    EXPECT_FALSE(in.is_action_press_event(key_down(SDLK_e), "drop_item"));
    EXPECT_TRUE(in.is_action_press_event(mouse(InputEventType::mouse_button_down, MOUSE_BUTTON_RIGHT, 0, 0), "place"));
    EXPECT_FALSE(in.is_action_press_event(mouse(InputEventType::mouse_button_down, MOUSE_BUTTON_LEFT, 0, 0), "place"));
    // An action without bindings matches no event and raises no error.
    EXPECT_FALSE(in.is_action_press_event(key_down(SDLK_q), "unknown"));
}

// Checks the names accepted for bindings in both directions, and that a refused name leaves the
// existing bindings alone.
TEST(InputBindingText, NamesFromInputDataFiles) {
    struct Case {
        const char* text;
        // An empty optional marks a text that from_text must refuse.
        std::optional<InputBinding> binding;
    } cases[] = {
        {"mouse_left", InputBinding::mouse(MOUSE_BUTTON_LEFT)},
        {"mouse_right", InputBinding::mouse(MOUSE_BUTTON_RIGHT)},
        {"wheel_up", InputBinding::wheel(WheelDirection::up)},
        {"wheel_down", InputBinding::wheel(WheelDirection::down)},
        {"A", InputBinding::key(SDLK_a)},
        {"Space", InputBinding::key(SDLK_SPACE)},
        {"Left Ctrl", InputBinding::key(SDLK_LCTRL)},
        {"Escape", InputBinding::key(SDLK_ESCAPE)},
        {"F2", InputBinding::key(SDLK_F2)},
        {"no such key", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto b = InputBinding::from_text(c.text);
        // Compares optionals, so a refused text matches an expected nullopt and a wrong key still
        // fails.
        EXPECT_EQ(b, c.binding);
        if (b) {
            // Goes back through text and compares the bindings, not the spelling, so to_text may
            // choose another way of writing the same name.
            EXPECT_EQ(InputBinding::from_text(b->to_text()), b);
        }
    }
    Input in;
    EXPECT_TRUE(in.bind_text("chat", "T"));
    // The failed call must add nothing and must keep the binding made just before, as the list
    // below shows.
    EXPECT_FALSE(in.bind_text("chat", "bogus"));
    EXPECT_EQ(in.bindings("chat"), (std::vector<InputBinding>{InputBinding::key(SDLK_t)}));
}

// A second tap counts when its gap is strictly below the threshold: 0.24 s passes against 0.25 s,
// and exactly 0.25 s does not. It must also land near the first.
TEST(DoubleTap, InsideAndOutsideTheThresholdAndDistance) {
    struct Case {
        const char* what;
        double gap;
        double distance;
        bool is_double;
    } cases[] = {
        {"quick, same place", 0.10, 0.0, true},
        {"quick, a little apart", 0.20, 60.0, true},
        {"just under the threshold", 0.24, 0.0, true},
        {"at the threshold", 0.25, 0.0, false},
        {"too slow", 0.40, 0.0, false},
        {"quick but far apart", 0.10, 300.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new detector for each case, so the last tap of one case cannot pair with the first tap
        // of the next.
        DoubleTapDetector d(0.25, 100.0);
        EXPECT_FALSE(d.press(1.0, {100, 100}));
        // 1.0, 0.25 and 1.25 are exact in binary, so the case at the threshold really compares
        // equal numbers and does not hang on rounding.
        EXPECT_EQ(d.press(1.0 + c.gap, {100 + c.distance, 100}), c.is_double);
    }
}

// A recognised pair is used up, so the third of three quick taps is a first tap again. Each button
// pairs with its own earlier press.
TEST(DoubleTap, ThirdTapStartsOverAndButtonsDoNotMix) {
    DoubleTapDetector d(0.25, 100.0);
    EXPECT_FALSE(d.press(0.0, {0, 0}, 1));
    EXPECT_TRUE(d.press(0.1, {0, 0}, 1));
    // Just 0.1 s after the second tap and in the same place, but that tap already closed a pair.
    EXPECT_FALSE(d.press(0.2, {0, 0}, 1));
    EXPECT_FALSE(d.press(0.3, {0, 0}, 3));  // other button
    // The second press of button 3, 0.1 s after its first, so this one does complete a pair.
    EXPECT_TRUE(d.press(0.4, {0, 0}, 3));
}

// The two taps carry different finger ids, so they are paired by time and place: 0.1 s and about
// 11 pixels apart.
TEST(InputTouch, DoubleTapIsMarkedOnTheFingerAndItsEvents) {
    Input in;
    in.update(kFrame);
    in.handle_event(finger(InputEventType::touch_down, 11, 200, 200));
    in.handle_event(finger(InputEventType::touch_up, 11, 200, 200));
    for (int i = 0; i < 6; ++i) in.update(kFrame);  // 0.1 s later
    in.handle_event(finger(InputEventType::touch_down, 12, 210, 205));
    // The updates in the loop dropped the events of the first tap, so just the second touch-down
    // is left.
    auto events = in.take_events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].double_tap);
    // Stops the test before the next line follows the pointer. Index 0 is free again because
    // finger 11 was lifted.
    ASSERT_NE(in.touch(0), nullptr);
    EXPECT_TRUE(in.touch(0)->double_tap);
    // Its drags carry the mark too, for handlers that paint while it is held.
    in.handle_event(finger(InputEventType::touch_motion, 12, 260, 205));
    events = in.take_events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].double_tap);
    in.handle_event(finger(InputEventType::touch_up, 12, 260, 205));

    // With a longer threshold a slower second tap counts.
    in.set_double_tap_threshold(0.5);
    in.handle_event(finger(InputEventType::touch_down, 13, 0, 0));
    for (int i = 0; i < 24; ++i) in.update(kFrame);  // 0.4 s
    // Finger 13 is still down; the gap runs from one touch-down to the next, and 0.4 s lies inside
    // the new 0.5 s.
    in.handle_event(finger(InputEventType::touch_down, 14, 0, 0));
    EXPECT_TRUE(in.take_events().back().double_tap);
}

// Platform ids can be any large number, so Input gives each finger a small index that stays with
// it until it lifts and is then free for the next finger.
TEST(InputTouch, FingersGetSmallReusedIndexesAndDragsFollowThem) {
    Input in;
    in.update(kFrame);
    in.handle_event(finger(InputEventType::touch_down, 900001, 10, 10));
    in.handle_event(finger(InputEventType::touch_down, 900002, 50, 50));
    ASSERT_EQ(in.touches().size(), 2u);
    EXPECT_EQ(in.touch(0)->finger_id, 900001);
    EXPECT_EQ(in.touch(1)->finger_id, 900002);

    in.handle_event(finger(InputEventType::touch_motion, 900002, 80, 90));
    EXPECT_EQ(in.touch(1)->position, (Vector2{80, 90}));
    // The start stays where the finger landed while position follows it, so the length of a drag
    // can be worked out at any time.
    EXPECT_EQ(in.touch(1)->start, (Vector2{50, 50}));
    EXPECT_TRUE(in.touch(1)->dragged);
    EXPECT_FALSE(in.touch(0)->dragged);

    in.handle_event(finger(InputEventType::touch_up, 900001, 10, 10));
    // The lifted finger leaves a gap at index 0; finger 900002 keeps index 1 and is not moved
    // down.
    EXPECT_EQ(in.touch(0), nullptr);
    in.handle_event(finger(InputEventType::touch_down, 900003, 30, 30));
    ASSERT_NE(in.touch(0), nullptr);
    EXPECT_EQ(in.touch(0)->finger_id, 900003);

    // Moves and lifts of a finger never seen down are dropped.
    in.take_events();
    in.handle_event(finger(InputEventType::touch_motion, 5, 1, 1));
    in.handle_event(finger(InputEventType::touch_up, 5, 1, 1));
    EXPECT_TRUE(in.take_events().empty());

    in.handle_event(finger(InputEventType::touch_up, 900002, 80, 90));
    const auto events = in.take_events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, InputEventType::touch_up);
    // The lift still names index 1, which lets a handler tell which touch has ended.
    EXPECT_EQ(events[0].finger, 1);
    // No mouse is touched while emulation is off.
    EXPECT_FALSE(in.is_mouse_button_pressed(MOUSE_BUTTON_LEFT));
}

// With emulation on, the first finger also produces mouse events, which go through the normal
// bindings and move the pointer.
TEST(InputTouch, EmulationTurnsTheFirstFingerIntoTheLeftButton) {
    Input in;
    in.bind("attack", InputBinding::mouse(MOUSE_BUTTON_LEFT));
    in.set_emulate_mouse_from_touch(true);
    in.update(kFrame);

    in.handle_event(finger(InputEventType::touch_down, 1, 100, 150));
    auto events = in.take_events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, InputEventType::touch_down);
    // The motion comes before the button, so a click handler finds the pointer already under the
    // finger.
    EXPECT_EQ(events[1].type, InputEventType::mouse_motion);
    EXPECT_EQ(events[2].type, InputEventType::mouse_button_down);
    EXPECT_EQ(events[2].button, MOUSE_BUTTON_LEFT);
    EXPECT_TRUE(events[1].emulated && events[2].emulated);
    EXPECT_EQ(in.pointer_position(), (Vector2{100, 150}));
    EXPECT_TRUE(in.is_action_just_pressed("attack"));

    // A second finger stays a touch.
    in.handle_event(finger(InputEventType::touch_down, 2, 500, 500));
    // One event means the second finger made no mouse events, and the pointer stays with the
    // first.
    EXPECT_EQ(in.take_events().size(), 1u);
    EXPECT_EQ(in.pointer_position(), (Vector2{100, 150}));

    in.handle_event(finger(InputEventType::touch_motion, 1, 120, 160));
    events = in.take_events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].type, InputEventType::mouse_motion);
    EXPECT_EQ(in.pointer_position(), (Vector2{120, 160}));

    in.update(kFrame);
    in.handle_event(finger(InputEventType::touch_up, 1, 120, 160));
    events = in.take_events();
    // Fixes just the last event, so other events may come before the button goes up.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().type, InputEventType::mouse_button_up);
    EXPECT_TRUE(in.is_action_just_released("attack"));
    EXPECT_FALSE(in.is_mouse_button_pressed(MOUSE_BUTTON_LEFT));
}

// Turning the switch off must release the emulated button at once. The later lift produces no
// mouse event any more, so the button would otherwise stay down.
TEST(InputTouch, SwitchingEmulationOffMidTouchLetsTheButtonGo) {
    Input in;
    in.set_emulate_mouse_from_touch(true);
    in.update(kFrame);
    in.handle_event(finger(InputEventType::touch_down, 1, 10, 10));
    ASSERT_TRUE(in.is_mouse_button_pressed(MOUSE_BUTTON_LEFT));
    // Drops the events of the touch-down, leaving the queue to show what the switch alone adds.
    in.take_events();

    in.set_emulate_mouse_from_touch(false);
    EXPECT_FALSE(in.is_mouse_button_pressed(MOUSE_BUTTON_LEFT));
    auto events = in.take_events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, InputEventType::mouse_button_up);

    // The finger lifts later as a plain touch.
    in.handle_event(finger(InputEventType::touch_up, 1, 10, 10));
    events = in.take_events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, InputEventType::touch_up);
}

// The reverse switch: the left button becomes one finger with a fixed id and index 0, and other
// buttons and plain hovering disappear. The end of the test combines both switches.
TEST(InputTouch, TheMouseActsAsAFingerWhenAsked) {
    Input in;
    in.bind("attack", InputBinding::mouse(MOUSE_BUTTON_LEFT));
    in.set_touch_from_mouse(true);
    in.update(kFrame);
    // Drains the queue on each call, so a result covers everything since the previous call.
    const auto types = [&] {
        std::vector<InputEventType> out;
        for (const InputEvent& e : in.take_events()) out.push_back(e.type);
        return out;
    };
    using T = InputEventType;
    // A hover and the other buttons are nothing a finger does.
    in.handle_event(mouse(T::mouse_motion, 0, 5, 5));
    in.handle_event(mouse(T::mouse_button_down, MOUSE_BUTTON_RIGHT, 5, 5));
    in.handle_event(mouse(T::mouse_button_up, MOUSE_BUTTON_RIGHT, 5, 5));
    EXPECT_TRUE(types().empty());
    // The left button touches, a drag slides, the release lifts; no mouse button goes down.
    in.handle_event(mouse(T::mouse_button_down, MOUSE_BUTTON_LEFT, 100, 150));
    ASSERT_EQ(in.touches().size(), 1u);
    EXPECT_EQ(in.touches()[0].index, 0);
    EXPECT_EQ(in.touches()[0].finger_id, Input::MOUSE_FINGER_ID);
    in.handle_event(mouse(T::mouse_motion, 0, 130, 150));
    EXPECT_EQ(in.touches()[0].position, (Vector2{130, 150}));
    EXPECT_FALSE(in.is_mouse_button_pressed(MOUSE_BUTTON_LEFT));
    // The action is bound to the left button, yet it stays up because the press was replaced by a
    // touch.
    EXPECT_FALSE(in.is_action_pressed("attack"));
    in.handle_event(mouse(T::mouse_button_up, MOUSE_BUTTON_LEFT, 130, 150));
    EXPECT_EQ(types(), (std::vector<T>{T::touch_down, T::touch_motion, T::touch_up}));
    EXPECT_TRUE(in.touches().empty());
    // The wheel stays the wheel.
    in.handle_event(wheel(1));
    EXPECT_EQ(types(), (std::vector<T>{T::mouse_wheel}));

    // With touches acting as the mouse (a screen open) the finger clicks
    // once, made back into a mouse button without looping.
    in.set_emulate_mouse_from_touch(true);
    // The press becomes a touch, and the touch becomes a motion and a button press. That made
    // button is not turned into a finger again.
    in.handle_event(mouse(T::mouse_button_down, MOUSE_BUTTON_LEFT, 40, 40));
    EXPECT_TRUE(in.is_mouse_button_pressed(MOUSE_BUTTON_LEFT));
    EXPECT_EQ(types(), (std::vector<T>{T::touch_down, T::mouse_motion, T::mouse_button_down}));
    // Turned off mid-touch, the finger lifts (and the button with it).
    in.set_touch_from_mouse(false);
    EXPECT_TRUE(in.touches().empty());
    EXPECT_FALSE(in.is_mouse_button_pressed(MOUSE_BUTTON_LEFT));
    in.set_emulate_mouse_from_touch(false);
    // Called just to throw away the release events, so the last check sees the new press alone.
    types();
    in.handle_event(mouse(T::mouse_button_down, MOUSE_BUTTON_LEFT, 40, 40));
    EXPECT_EQ(types(), (std::vector<T>{T::mouse_button_down}));
}

// Applies the inverse of the camera transform to the pointer position.
TEST(InputPointer, WorldPositionGoesBackThroughTheCamera) {
    Input in;
    in.handle_event(mouse(InputEventType::mouse_motion, 0, 960, 540));
    // A camera at zoom 2 whose world origin sits at window pixel (100, 40).
    const Transform2D camera = Transform2D::from_parts({100, 40}, 0.0, {2, 2});
    const Vector2 w = in.pointer_world_position(camera);
    // Subtract the origin, then divide by the zoom: (960 - 100) / 2 = 430 and (540 - 40) / 2 =
    // 250.
    EXPECT_DOUBLE_EQ(w.x, 430.0);
    EXPECT_DOUBLE_EQ(w.y, 250.0);
    EXPECT_EQ(Input::screen_to_world(Transform2D{}, {3, 4}), (Vector2{3, 4}));
}

// The same output object is used throughout, so each successful call has to overwrite what the
// previous kind of event left in it.
TEST(TranslateSdlEvent, KeysButtonsWheelTouchAndText) {
    InputEvent out;
    SDL_Event e{};

    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_e;
    e.key.keysym.scancode = SDL_SCANCODE_E;
    e.key.repeat = 1;
    ASSERT_TRUE(translate_sdl_event(e, out));
    EXPECT_EQ(out.type, InputEventType::key_down);
    EXPECT_EQ(out.key, SDLK_e);
    EXPECT_EQ(out.scancode, SDL_SCANCODE_E);
    EXPECT_TRUE(out.repeat);

    // SDL_Event is a union, so it is cleared between kinds; leftover bytes would be read as fields
    // of the next event.
    e = SDL_Event{};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 12;
    e.button.y = 34;
    ASSERT_TRUE(translate_sdl_event(e, out));
    EXPECT_EQ(out.type, InputEventType::mouse_button_up);
    EXPECT_EQ(out.button, MOUSE_BUTTON_RIGHT);
    EXPECT_EQ(out.x, 12.0f);

    // SDL's own mouse copy of a touch is dropped: the emulation switch decides.
    e.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(translate_sdl_event(e, out));

    e = SDL_Event{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 2;
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    ASSERT_TRUE(translate_sdl_event(e, out));
    // A flipped wheel reports its direction reversed, and the translation undoes that: 2 becomes
    // -2.
    EXPECT_EQ(out.wheel_y, -2);

    e = SDL_Event{};
    e.type = SDL_FINGERMOTION;
    e.tfinger.fingerId = 42;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    e.tfinger.dx = 0.1f;
    // SDL gives finger positions as fractions of the window, so the size is needed: 0.5 * 1920 =
    // 960, 0.25 * 1080 = 270, and the movement 0.1 * 1920 = 192.
    ASSERT_TRUE(translate_sdl_event(e, out, 1920, 1080));
    EXPECT_EQ(out.type, InputEventType::touch_motion);
    EXPECT_EQ(out.finger_id, 42);
    EXPECT_FLOAT_EQ(out.x, 960.0f);
    EXPECT_FLOAT_EQ(out.y, 270.0f);
    EXPECT_FLOAT_EQ(out.dx, 192.0f);
    // The translation knows no touch index; -1 stands until Input assigns one.
    EXPECT_EQ(out.finger, -1);

    e = SDL_Event{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "\xe4\xbd\xa0");  // a CJK character
    ASSERT_TRUE(translate_sdl_event(e, out));
    EXPECT_EQ(out.type, InputEventType::text_input);
    EXPECT_EQ(out.text, "\xe4\xbd\xa0");

    e = SDL_Event{};
    e.type = SDL_WINDOWEVENT;
    EXPECT_FALSE(translate_sdl_event(e, out));
    // A refused event also resets the type, so a caller that ignores the return value does not
    // handle the earlier text a second time.
    EXPECT_EQ(out.type, InputEventType::none);
}

}  // namespace
}  // namespace stratum
