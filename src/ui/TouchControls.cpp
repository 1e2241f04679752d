/*
 * Keeps an entry for each finger in the touch_list of the shared interface state and turns it into
 * play. unhandled_input_event adds, moves and removes entries and acts on a short touch as it
 * lifts; process_touch_input ages them once per call and acts on double taps and long holds.
 * block_touch_index names the finger that drives the block selection, and selection_point gives
 * the world point under it, so a held break works on the cell that finger aims at. Both paths
 * check that no screen is open before a finger taps or holds.
 */
#include "ui/TouchControls.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "entities/Player.h"
#include "game/Game.h"
#include "platform/core/MainLoop.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "ui/BlockSelection.h"
#include "ui/InputActions.h"
#include "ui/MouseActions.h"
#include "ui/ScreenProcedures.h"
#include "ui/WindowInterface.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

bool has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

double frame_delta(const Game& game) {
    // Without a loop, or with a zero, negative or non-finite frame time, the step is 0, so one bad
    // frame cannot turn the touch timers back or make them NaN.
    const MainLoop* loop = game.get_loop();
    const double dt = loop ? loop->frame_delta() : 0.0;
    return std::isfinite(dt) && dt > 0.0 ? dt : 0.0;
}

Player* local(Game& game) { return dynamic_cast<Player*>(game.get_local_player()); }

// Fingers act on the world only in play: a finger that came down on an open
// screen (a click there) must not tap the world once the screen has closed.
bool world_takes_touches(Game& game) {
    const Player* p = local(game);
    const InterfaceState& ui = game.interface_state();
    return p && !p->is_dead && !ui.is_input_frozen && ScreenProcedures::no_screen_open(ui);
}

auto find_touch(InterfaceState& ui, int finger) {
    return std::find_if(ui.touch_list.begin(), ui.touch_list.end(),
                        [&](const InterfaceState::Touch& t) { return t.finger == finger; });
}

}  // namespace

TouchControls::TouchControls(WindowInterface& owner, Input& input) : owner_(owner), input_(input) {}

Vector2 TouchControls::aimed(const Game& game, const Player& p, Vector2 screen) const {
    const Vector2 w = InputActions::screen_to_world(game, screen);
    return p.gamemode == "creative" ? w : BlockSelection::get_restricted_block_selection_pos(game, w);
}

void TouchControls::unhandled_input_event(Game& game, const InputEvent& e) {
    if (e.finger < 0) return;
    InterfaceState& ui = game.interface_state();
    const Vector2 at{e.x, e.y};
    switch (e.type) {
    case InputEventType::touch_down: {
        if (!world_takes_touches(game)) return;
        auto it = find_touch(ui, e.finger);
        InterfaceState::Touch t{e.finger, at, e.double_tap, 0.0};
        // A finger already listed gets a fresh entry with its timer back at 0, so it is not listed
        // twice.
        if (it != ui.touch_list.end()) *it = t;
        else ui.touch_list.push_back(t);
        // The touched cell is the one a held finger breaks, so a finger that
        // comes down drives the selection when none does yet.
        if (ui.block_touch_index < 0) ui.block_touch_index = e.finger;
        break;
    }
    case InputEventType::touch_motion: {
        auto it = find_touch(ui, e.finger);
        // A finger refused at touch_down has no entry, so its later motion and lift do nothing,
        // even if the screen it began on has closed.
        if (it == ui.touch_list.end()) return;
        it->position = at;
        if (ui.block_touch_index < 0) ui.block_touch_index = e.finger;
        break;
    }
    case InputEventType::touch_up: {
        auto it = find_touch(ui, e.finger);
        if (it == ui.touch_list.end()) return;
        // The timer is read before erase, which ends the life of `it`. A lift at 0.25 s taps and
        // one at exactly 0.4 s does not, which matches the >= test for holds in
        // process_touch_input.
        const double held = it->timer;
        ui.touch_list.erase(it);
        if (ui.block_touch_index == e.finger) ui.block_touch_index = -1;
        if (held < LONG_TOUCH_TIME) {
            if (world_takes_touches(game)) tap(game, at);
        } else if (Player* p = local(game); p && p->is_eating) {
            MouseActions::stop_eating(*p);
        }
        break;
    }
    default:
        break;
    }
}

TouchControls::Tap TouchControls::tap(Game& game, Vector2 screen) {
    Player* p = local(game);
    if (!p || !world_takes_touches(game)) return Tap::refused;
    const Vector2 point = aimed(game, *p, screen);
    const GridPos cell = BlockSelection::cell_of(point);
    // A tap that opened a table or used an egg has done its work: it places nothing.
    if (game.loaded_block_name(cell, BlockLayer::solid) == "CRAFTING_TABLE") {
        ScreenProcedures::open_crafting(game);
        return Tap::crafting;
    }
    if (has(p->in_hand_item_name, "SPAWN_EGG") && owner_.actions().use_spawn_egg(game, point, cell)) return Tap::spawn_egg;
    // The punch stands last in this chain because it acts as soon as it is called:
    // sword_breaking_timer must have run out, the player must be set to the solid layer, and both
    // layers tested must be empty in the cell.
    if (p->sword_breaking_timer <= 0.0 && p->current_set_layer == BlockLayer::solid &&
        game.get_block_id(cell, BlockLayer::solid) == 0 && game.get_block_id(cell, BlockLayer::no_reach) == 0 &&
        owner_.mouse_actions().bare_hand_punch(game, cell))
        return Tap::punch;
    owner_.place_block(game, *p, cell);
    return Tap::place;
}

void TouchControls::process_touch_input(Game& game) {
    const double dt = frame_delta(game);
    InterfaceState& ui = game.interface_state();
    // The timers advance even while the player is dead or input is frozen, since the return for
    // those comes later; a finger kept down through that time can count as a long hold afterwards.
    for (InterfaceState::Touch& t : ui.touch_list) t.timer += dt;
    joystick_.process(dt);
    Player* p = local(game);
    if (!p || p->is_dead || ui.is_input_frozen) return;
    const bool on_phone = static_load().run().is_on_mobile_platform;
    // The break kept across lifts starts over on another cell.
    const GridPos selected = p->selected_block_pos;
    if (on_phone && break_cell_ && *break_cell_ != selected) MouseActions::restart_break(game, *p);
    break_cell_ = selected;
    const bool creative = p->gamemode == "creative";
    if (ScreenProcedures::no_screen_open(ui)) {
        // A copy: placing or breaking may run code that changes the list.
        const std::vector<InterfaceState::Touch> fingers = ui.touch_list;
        for (const InterfaceState::Touch& t : fingers) {
            const GridPos c0 = BlockSelection::cell_of(InputActions::screen_to_world(game, t.position));
            if (t.double_tap) {
                if (creative) {
                    owner_.grab_item(game, c0);
                    owner_.place_block(game, *p, c0);
                } else {
                    owner_.place_block(game, *p, BlockSelection::cell_of(aimed(game, *p, t.position)));
                }
            } else if (t.timer >= LONG_TOUCH_TIME) {
                hold(game, *p, c0);
            }
        }
    }
    const std::string& item = p->in_hand_item_name;
    const bool bow = has(item, "BOW");
    const bool sword = MouseActions::is_sword(item);
    attack_button_shown_ = bow || sword;
    if (!attack_button_shown_) ui.is_mobile_attacking = false;
    if (!input_.is_mouse_button_pressed(MOUSE_BUTTON_LEFT) && !input_.is_mouse_button_pressed(MOUSE_BUTTON_RIGHT)) {
        if (ui.is_mobile_attacking) {
            if (bow) MouseActions::draw_bow(*p);
            if (sword) MouseActions::swing_sword(*p);
        } else if (p->is_pulling && on_phone) {
            // is_pulling is still set after the attack button is let go, and that is what fires
            // the shot; off a phone this branch is not taken.
            owner_.mouse_actions().fire_bow(game, *p);
        }
    }
    apply_joystick(game, *p);
}

// Runs on every frame for a finger past LONG_TOUCH_TIME, and the order decides: a sword swings, a
// running sword_breaking_timer stops the rest, food is eaten, creative destroys the touched cell,
// and what is left adds break time. A sword in hand therefore breaks no block here.
void TouchControls::hold(Game& game, Player& p, GridPos c0) {
    const std::string& item = p.in_hand_item_name;
    if (MouseActions::is_sword(item)) {
        MouseActions::swing_sword(p);
        return;
    }
    if (p.sword_breaking_timer > 0.0) return;
    if (MouseActions::is_food(item)) {
        MouseActions::start_eating(p);
        return;
    }
    if (p.gamemode == "creative") {
        owner_.destroy_block(game, p, c0);
        return;
    }
    // The break itself runs on the selected cell, which this finger drives.
    MouseActions::add_break_time(game, p);
}

void TouchControls::apply_joystick(Game& game, Player& p) {
    const Vector2 j = joystick_.get_now_pos();
    const InterfaceState& ui = game.interface_state();
    if (j.x != 0.0) {
        p.face_state = j.x > 0.0 ? 1 : -1;
        const bool may_run = !p.is_sneaking && (p.hunger > 6 || p.gamemode == "creative");
        p.move_state = ui.is_mobile_running && may_run ? "run" : "walk";
    } else if (ui.move_input_list.empty()) {
        p.move_state = "idle";
    }
    // Up is negative: -0.5 jumps, 0.5 goes down, and -0.4 to 0.4 does neither. The flags are only
    // raised here, so a centred stick leaves another input's press alone.
    if (j.y < -0.4) p.is_jump_pressed = true;
    if (j.y > 0.4) p.is_down_pressed = true;
}

void TouchControls::rectify_emulate_mouse_from_touch(Game& game) {
    const InterfaceState& ui = game.interface_state();
    const bool on = ui.is_input_frozen || ui.is_crafting || ui.is_map || ui.is_pause || ui.is_chat || ui.is_inventory ||
                    ui.is_sign_edit;
    input_.set_emulate_mouse_from_touch(on);
}

// The point is kept in world units, so once the finger lifts the selection stays on that place
// instead of following the view. Until a driving finger has been seen, the pointer is used.
Vector2 TouchControls::selection_point(Game& game) {
    InterfaceState& ui = game.interface_state();
    if (ui.block_touch_index >= 0) {
        auto it = find_touch(ui, static_cast<int>(ui.block_touch_index));
        if (it != ui.touch_list.end()) selection_world_ = InputActions::screen_to_world(game, it->position);
    }
    return selection_world_ ? *selection_world_ : owner_.actions().pointer_world(game);
}

}  // namespace stratum
