#pragma once
// TouchControls: fingers on the world, in the phone build (and on any
// device that reports touches). A finger that no control took joins the
// scene's touch_list with its own timer:
//   - lifted before LONG_TOUCH_TIME it is a tap: a crafting table opens, a
//     spawn egg is used, or else the bare hand punches a being in an empty
//     cell, and when nothing of that happened the held block is placed;
//   - held LONG_TOUCH_TIME or more it breaks (the progress stays when it
//     lifts), swings a sword or eats, every frame;
//   - a finger whose press made a double tap paints: it places the held
//     block on every frame wherever it slides.
// The attack button draws the bow or swings the sword while held; the
// joystick walks, jumps and goes down. At the end of the frame the touches
// act as the mouse exactly while a screen is open.
//
// The finger timers count the frames' time, so tests drive them with the
// main loop's fixed frame time.
#include <optional>

#include "game/GridPos.h"
#include "platform/core/Vector2.h"
#include "ui/Joystick.h"

namespace stratum {

class Game;
class Input;
class Player;
class WindowInterface;
struct InputEvent;

class TouchControls {
public:
    static constexpr double LONG_TOUCH_TIME = 0.4;

    TouchControls(WindowInterface& owner, Input& input);

    Joystick& joystick() { return joystick_; }
    const Joystick& joystick() const { return joystick_; }

    // What the interface and the controls left: fingers on the world.
    void unhandled_input_event(Game& game, const InputEvent& event);
    // Every frame, after the mouse: timers, holds, double taps, the attack
    // button and the joystick.
    void process_touch_input(Game& game);
    // Last step of the frame on a phone: touches act as the mouse while a
    // screen is open, and as touches in play.
    void rectify_emulate_mouse_from_touch(Game& game);
    // The world point the selection follows on a phone: the finger that
    // drives it, else where that finger last was.
    Vector2 selection_point(Game& game);

    // What a tap did.
    enum class Tap { refused, crafting, spawn_egg, punch, place };
    Tap tap(Game& game, Vector2 screen);

    // The attack button is offered while a bow or a sword is in hand.
    bool attack_button_shown() const { return attack_button_shown_; }

private:
    void hold(Game& game, Player& p, GridPos c0);
    void apply_joystick(Game& game, Player& p);
    // The aimed point and cell of a window point: the point itself in
    // creative, its reach-limited point in survival.
    Vector2 aimed(const Game& game, const Player& p, Vector2 screen) const;

    WindowInterface& owner_;
    Input& input_;
    Joystick joystick_;
    bool attack_button_shown_ = false;
    std::optional<Vector2> selection_world_;
    std::optional<GridPos> break_cell_;
};

}  // namespace stratum
