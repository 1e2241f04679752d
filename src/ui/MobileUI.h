#pragma once
// MobileUI: the phone's controls over play: the joystick at the bottom left,
// a row of small buttons at the top (F1, F2, F3 and Tab repeat their keys;
// chat, pause and the full map, shown while its button is held), a column
// at the right (switch layer, run, sneak, jump, and the attack button while
// a bow or a sword is in hand) and the inventory button beside the hotbar,
// whose nine cells select their slots when touched.
// Shown only in the phone build, hidden with the full map; F1 hides the
// joystick and the column with the HUD.
//
// It takes the touches that land on its controls, so they never reach the
// world; a finger keeps the control it came down on until it lifts (its
// release is heard even while the controls are hidden). A button that
// cannot act now takes nothing, so a touch there reaches an open screen.
#include <array>
#include <map>
#include <set>
#include <string_view>

#include "platform/core/Node2D.h"
#include "platform/gfx/Rect.h"

namespace stratum {

class Game;
class Input;
class TouchControls;
class WindowInterface;
struct InputEvent;

class MobileUI : public Node2D {
public:
    enum class Button { f1, f2, f3, tab, chat, pause, map, inventory, switch_layer, run, sneak, jump, attack };
    static constexpr int BUTTON_COUNT = 13;
    static std::string_view name(Button b);

    struct Layout {
        float unit = 1;                // window pixels per layout pixel
        RectF joystick_panel;          // the stick's square
        Vector2 joystick_centre;
        double joystick_reach = 156;
        std::array<RectF, BUTTON_COUNT> buttons;
        const RectF& operator[](Button b) const { return buttons[static_cast<std::size_t>(b)]; }
    };
    // Where the controls lie in a window of this size, around the HUD's
    // mini-map and details panel. Every landscape window from 800 x 480 up
    // gets them without overlaps; smaller ones get them as they fit.
    static Layout layout(int width, int height, const RectF& mini_map, const RectF& details);

    MobileUI(Game& game, WindowInterface& owner, TouchControls& touch, Input& input);

    // A touch event before the interface; true when a control took it.
    bool take(const InputEvent& event);
    // What a button does on its press and its release, as a finger on it does.
    void press(Button b);
    void release(Button b);
    // Whether the button is on screen and would act on a press now.
    bool is_shown(Button b) const;
    bool acts_now(Button b) const;
    // The joystick and the right column (with the inventory button) follow the HUD.
    bool controls_visible = true;

    const Layout& current_layout() const { return layout_; }
    void process(double dt) override;
    void draw(DrawContext& context) override;

private:
    void refresh_layout();
    void draw_button(DrawContext& context, Button b);

    Game& game_;
    WindowInterface& owner_;
    TouchControls& touch_;
    Input& input_;
    Layout layout_;
    int layout_w_ = -1, layout_h_ = -1;
    // Fingers on the controls: a button's finger, and the stick's fingers.
    std::map<int, Button> button_fingers_;
    std::map<int, bool> stick_fingers_;
    std::set<int> hotbar_fingers_;
};

}  // namespace stratum
