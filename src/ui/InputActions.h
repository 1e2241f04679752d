#pragma once
// InputActions: the keyboard and the mouse entering the running game. Two
// handlers take the frame's events: input_event sees every event before
// the interface does (keys, the right press on the world, pointer motion),
// in the fixed order of event_steps(); unhandled_input_event sees what the
// interface left (the wheel, the motion flag). The movement keys and the
// drop key are polled once a frame.
//
// Times are Input::time(), so a test drives them by Input::update(dt).
#include <span>
#include <string>
#include <string_view>

#include "game/GridPos.h"
#include "platform/core/Vector2.h"

namespace stratum {

class Game;
class Input;
class Player;
class WindowInterface;
struct InputEvent;

class InputActions {
public:
    InputActions(WindowInterface& owner, Input& input);

    // One step of the handler that sees every event first. Steps marked
    // only_unfrozen are skipped while is_input_frozen is set when they come.
    struct EventStep {
        std::string_view name;
        bool only_unfrozen;
        void (InputActions::*run)(Game&, const InputEvent&);
    };
    static std::span<const EventStep> event_steps();

    void input_event(Game& game, const InputEvent& event);
    // Switched off (by the caller) while the game is frozen.
    void unhandled_input_event(Game& game, const InputEvent& event);

    // Every frame: the movement keys.
    void update_local_player_data(Game& game);
    // Every frame: holding the drop key past DROP_ALL_TIME drops the stack.
    void process_drop_action(Game& game);

    // The pointer in the world, pixels.
    Vector2 pointer_world(const Game& game) const;
    // A window point (the pointer, a finger) in the world, through the view.
    static Vector2 screen_to_world(const Game& game, Vector2 screen);

    // The spawn-egg use at a point and its cell; false when refused (nothing used).
    bool use_spawn_egg(Game& game, Vector2 point, GridPos cell);
    // The layer switch: breaking and placing act on the other layer, which
    // is drawn untinted while the other one is dimmed.
    void switch_layer(Game& game);

private:
    void step_drag_end(Game&, const InputEvent&);
    void step_right_press(Game&, const InputEvent&);
    void step_mouse_motion(Game&, const InputEvent&);
    void step_esc(Game&, const InputEvent&);
    void step_inventory(Game&, const InputEvent&);
    void step_open_map(Game&, const InputEvent&);
    void step_catalogue_keys(Game&, const InputEvent&);
    void step_screenshot(Game&, const InputEvent&);
    void step_online_info(Game&, const InputEvent&);
    void step_chat(Game&, const InputEvent&);
    void step_grab_item(Game&, const InputEvent&);
    void step_switch_layer(Game&, const InputEvent&);
    void step_chat_slash(Game&, const InputEvent&);
    void step_switch_ui_visibility(Game&, const InputEvent&);
    void step_switch_details_visibility(Game&, const InputEvent&);
    void step_hotbar_keys(Game&, const InputEvent&);
    void step_drop_release(Game&, const InputEvent&);

    void wheel(Game& game, bool up);
    void direction(Player& p, std::string_view action, const char* side, double& last, double now);
    // Throws items of the selected slot in front of the player.
    void throw_items(Game& game, const std::string& name, std::int64_t amount);
    void redraw_slot(Game& game, std::int64_t slot);

    WindowInterface& owner_;
    Input& input_;
};

}  // namespace stratum
