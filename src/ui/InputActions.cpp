/*
 * Turns key, button, pointer and wheel input into changes of the local player, the interface flags
 * and the open screens. Events run through a fixed table of steps, each of which decides for
 * itself whether the event concerns it, so one event may be acted on by several steps. Movement
 * and the held drop key are polled instead, because they depend on time and on what is still down.
 * The two ways share the interface state: drop_timer is filled by the polling and read and cleared
 * by the release step. Slots are counted from 0 here, but select_item_grid is given numbers from
 * 1.
 */
#include "ui/InputActions.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "entities/Player.h"
#include "game/Game.h"
#include "platform/core/MainLoop.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/util/Uuid.h"
#include "ui/BlockSelection.h"
#include "ui/Hud.h"
#include "ui/MiniMap.h"
#include "ui/ScreenProcedures.h"
#include "ui/WindowInterface.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

// The position in this table is the slot index, so select_item_grid_1 stands for slot 0.
constexpr std::array<const char*, 9> kHotbarActions = {
    "select_item_grid_1", "select_item_grid_2", "select_item_grid_3", "select_item_grid_4", "select_item_grid_5",
    "select_item_grid_6", "select_item_grid_7", "select_item_grid_8", "select_item_grid_9"};

Player* local(Game& game) { return dynamic_cast<Player*>(game.get_local_player()); }

bool is_dead(Game& game) {
    const PlayerEntity* p = game.get_local_player();
    return p && p->is_dead;
}

// A negative slot becomes a huge unsigned number in the cast, so the one bounds test covers both
// ends and such a slot reads as AIR.
std::string slot_name(const PlayerEntity& p, std::int64_t slot) {
    const auto s = static_cast<std::size_t>(slot);
    return s < p.item_bar_names.size() ? p.item_bar_names[s] : std::string("AIR");
}

std::int64_t slot_amount(const PlayerEntity& p, std::int64_t slot) {
    const auto s = static_cast<std::size_t>(slot);
    return s < p.item_bar_amounts.size() ? p.item_bar_amounts[s] : 0;
}

// Name and amount are written together or not at all, so a slot outside either list leaves both
// untouched.
void set_slot(PlayerEntity& p, std::int64_t slot, const std::string& name, std::int64_t amount) {
    const auto s = static_cast<std::size_t>(slot);
    if (s >= p.item_bar_names.size() || s >= p.item_bar_amounts.size()) return;
    p.item_bar_names[s] = name;
    p.item_bar_amounts[s] = amount;
}

}  // namespace

InputActions::InputActions(WindowInterface& owner, Input& input) : owner_(owner), input_(input) {}

// The table is static, so the returned span stays valid after the call. The order of the rows is
// the order in which the steps run, and moving a row changes which step sees the state first.
std::span<const InputActions::EventStep> InputActions::event_steps() {
    static constexpr std::array<EventStep, 17> steps{{
        {"drag_end", false, &InputActions::step_drag_end},
        {"right_press", false, &InputActions::step_right_press},
        {"mouse_motion", false, &InputActions::step_mouse_motion},
        {"esc", false, &InputActions::step_esc},
        {"inventory", false, &InputActions::step_inventory},
        {"open_map", false, &InputActions::step_open_map},
        {"catalogue_keys", false, &InputActions::step_catalogue_keys},
        {"screenshot", true, &InputActions::step_screenshot},
        {"online_info", true, &InputActions::step_online_info},
        {"chat", true, &InputActions::step_chat},
        {"grab_item", true, &InputActions::step_grab_item},
        {"switch_layer", true, &InputActions::step_switch_layer},
        {"chat_slash", true, &InputActions::step_chat_slash},
        {"switch_ui_visibility", true, &InputActions::step_switch_ui_visibility},
        {"switch_details_visibility", true, &InputActions::step_switch_details_visibility},
        {"hotbar_keys", true, &InputActions::step_hotbar_keys},
        {"drop_release", true, &InputActions::step_drop_release},
    }};
    return steps;
}

void InputActions::input_event(Game& game, const InputEvent& event) {
    for (const EventStep& step : event_steps()) {
        // The flag is read again before each step. If an earlier step freezes the input, the later
        // only_unfrozen steps skip this same event.
        if (step.only_unfrozen && game.interface_state().is_input_frozen) continue;
        (this->*step.run)(game, event);
    }
}

Vector2 InputActions::pointer_world(const Game& game) const { return screen_to_world(game, input_.pointer_position()); }

// Subtracts the world node's position, which is where the view has moved it. With the world at
// (-300, 40), the window point (100, 100) becomes (400, 60). Without a world the point comes back
// unchanged.
Vector2 InputActions::screen_to_world(const Game& game, Vector2 screen) {
    const Vector2 origin = game.world ? game.world->position : Vector2{};
    return {screen.x - origin.x, screen.y - origin.y};
}

// ---- the handler's steps ----

void InputActions::step_drag_end(Game& game, const InputEvent& e) {
    if (e.type != InputEventType::mouse_button_up) return;
    InterfaceState& ui = game.interface_state();
    const std::string& state = ui.drag_inventory_grid_state;
    // Only the button that began the drag ends it; letting go of another one leaves the drag
    // running.
    const bool ends = (state == "left" && e.button == MOUSE_BUTTON_LEFT) ||
                      (state == "right" && e.button == MOUSE_BUTTON_RIGHT) ||
                      (state == "middle" && e.button == MOUSE_BUTTON_MIDDLE);
    if (!ends) return;
    // The word "null" is the marker for no drag, not an empty string, and code that compares these
    // fields has to use it.
    ui.drag_inventory_grid_state = "null";
    ui.drag_inventory_grid_item_name = "null";
    ui.drag_inventory_last_grid_name = "null";
}

void InputActions::step_right_press(Game& game, const InputEvent& e) {
    if (e.type != InputEventType::mouse_button_down || e.button != MOUSE_BUTTON_RIGHT) return;
    // A right press while the left button is held does nothing in the world.
    if (input_.is_mouse_button_pressed(MOUSE_BUTTON_LEFT)) return;
    PlayerEntity* p = game.get_local_player();
    if (!p || p->is_dead) return;
    const Vector2 point = BlockSelection::aimed_point(game, pointer_world(game));
    const GridPos cell = BlockSelection::cell_of(point);
    if (!ScreenProcedures::no_screen_open(game.interface_state())) return;
    // The table is tested before the item in hand, so a right press on a crafting table opens it
    // even with a spawn egg held.
    if (game.loaded_block_name(cell, BlockLayer::solid) == "CRAFTING_TABLE") {
        ScreenProcedures::open_crafting(game);
        return;
    }
    if (p->in_hand_item_name.find("SPAWN_EGG") != std::string::npos) use_spawn_egg(game, point, cell);
}

void InputActions::step_mouse_motion(Game& game, const InputEvent& e) {
    if (e.type != InputEventType::mouse_motion) return;
    // This step is not marked only_unfrozen in the table, so it has to test the freeze itself.
    if (game.interface_state().is_input_frozen || is_dead(game)) return;
    owner_.set_block_selection_pos(game, pointer_world(game), true);
}

void InputActions::step_esc(Game& game, const InputEvent& e) {
    if (!input_.is_action_press_event(e, "esc")) return;
    // The scene's back request is the one escape cascade (the phone's back
    // button runs it too).
    game.back_request(false);
}

// One key both closes and opens. The branches run from the map to the inventory, and just one acts
// per press: with the full map up, the first press closes the map and a second is needed to open
// the inventory. An open chat blocks opening.
void InputActions::step_inventory(Game& game, const InputEvent& e) {
    if (!input_.is_action_press_event(e, "inventory")) return;
    const InterfaceState& ui = game.interface_state();
    if (is_dead(game) || ui.is_pause || ui.is_sign_edit) return;
    if (ui.is_map) {
        ScreenProcedures::close_full_map(game);
    } else if (ui.is_crafting) {
        ScreenProcedures::close_crafting(game);
    } else if (ui.is_inventory) {
        ScreenProcedures::close_inventory(game);
    } else if (!ui.is_chat) {
        ScreenProcedures::open_inventory(game);
    }
}

void InputActions::step_open_map(Game& game, const InputEvent& e) {
    if (!input_.is_action_press_event(e, "open_map")) return;
    const InterfaceState& ui = game.interface_state();
    // The map flag is missing from this test on purpose of the toggle below: an open map must get
    // through so that the key can close it.
    if (is_dead(game) || ui.is_pause || ui.is_chat || ui.is_inventory || ui.is_crafting || ui.is_sign_edit) return;
    if (ui.is_map) {
        ScreenProcedures::close_full_map(game);
    } else {
        ScreenProcedures::open_full_map(game);
    }
}

// Copies the catalogue item under the pointer into the hotbar slot whose key was pressed. It needs
// creative mode, an open inventory or crafting screen, and a pointer over a cell whose name
// contains InfiniteGrid.
void InputActions::step_catalogue_keys(Game& game, const InputEvent& e) {
    const InterfaceState& ui = game.interface_state();
    PlayerEntity* p = game.get_local_player();
    if (!p || p->gamemode != "creative" || !(ui.is_inventory || ui.is_crafting)) return;
    if (ui.mouse_in_inventory_grid.find("InfiniteGrid") == std::string::npos) return;
    for (std::size_t n = 0; n < kHotbarActions.size(); ++n) {
        if (!input_.is_action_press_event(e, kHotbarActions[n])) continue;
        // The catalogue cell's item is what the pointer shows over it.
        const std::string item = owner_.catalogue_item(game, ui.mouse_in_inventory_grid);
        if (item.empty() || item == "AIR") return;
        const auto slot = static_cast<std::int64_t>(n);
        // The slot gets a full stack, replacing what it held. The amount drawn next is read back
        // from the slot, so the picture shows what was really stored.
        set_slot(*p, slot, item, static_load().get_max_amount_by_name(item));
        owner_.init_inventory_grid(game, "InventoryGrid" + std::to_string(slot), item, slot_amount(*p, slot));
        owner_.refresh_item_grid(game, static_cast<int>(slot));
        return;
    }
}

void InputActions::step_screenshot(Game& game, const InputEvent& e) {
    if (input_.is_action_press_event(e, "screenshot")) owner_.take_screenshot(game);
}

void InputActions::step_online_info(Game& game, const InputEvent& e) {
    if (input_.is_action_press_event(e, "online_info")) {
        // Only opening depends on the multiplayer flag; the release branch closes the screen in
        // either mode.
        if (static_load().run().is_muti_mode) ScreenProcedures::open_online_info(game);
    } else if (input_.is_action_release_event(e, "online_info")) {
        ScreenProcedures::close_online_info(game);
    }
}

void InputActions::step_chat(Game& game, const InputEvent& e) {
    if (input_.is_action_press_event(e, "chat") && !is_dead(game)) ScreenProcedures::open_chat(game, false);
}

void InputActions::step_grab_item(Game& game, const InputEvent& e) {
    if (!input_.is_action_press_event(e, "grab_item")) return;
    const PlayerEntity* p = game.get_local_player();
    if (!p || p->gamemode != "creative") return;
    // Not limited by reach: the cell under the pointer.
    owner_.grab_item(game, BlockSelection::cell_of(pointer_world(game)));
}

void InputActions::step_switch_layer(Game& game, const InputEvent& e) {
    if (input_.is_action_press_event(e, "switch_layer")) switch_layer(game);
}

void InputActions::step_chat_slash(Game& game, const InputEvent& e) {
    if (input_.is_action_press_event(e, "chat_slash") && !is_dead(game)) ScreenProcedures::open_chat(game, true);
}

void InputActions::step_switch_ui_visibility(Game& game, const InputEvent& e) {
    if (input_.is_action_press_event(e, "switch_ui_visibility")) owner_.switch_ui_visibility(game);
}

void InputActions::step_switch_details_visibility(Game& game, const InputEvent& e) {
    if (input_.is_action_press_event(e, "switch_details_visibility")) owner_.switch_details_visibility(game);
}

void InputActions::step_hotbar_keys(Game& game, const InputEvent& e) {
    for (std::size_t n = 0; n < kHotbarActions.size(); ++n)
        if (input_.is_action_press_event(e, kHotbarActions[n])) owner_.select_item_grid(game, static_cast<int>(n) + 1);
}

// Handles the short press of the drop key: one item goes, or the whole slot for a durable item. A
// long hold is dealt with by process_drop_action, which empties the slot and resets the timer, so
// the release after it normally finds AIR and throws nothing.
void InputActions::step_drop_release(Game& game, const InputEvent& e) {
    if (!input_.is_action_release_event(e, "drop_item")) return;
    InterfaceState& ui = game.interface_state();
    PlayerEntity* p = game.get_local_player();
    if (p && !p->is_dead) {
        // Clamped to the nine hotbar slots, so a selection out of range falls on the nearest end.
        const std::int64_t slot = std::clamp<std::int64_t>(p->selected_item_grid, 0, 8);
        const std::string name = slot_name(*p, slot);
        const std::int64_t amount = slot_amount(*p, slot);
        if (name != "AIR" && static_load().get_is_durable_by_name(name)) {
            // A tool goes whole, however short the press.
            game.sound_audio_manager().play_audio_static("player", "pop");
            throw_items(game, name, amount);
            set_slot(*p, slot, "AIR", 0);
            redraw_slot(game, slot);
        } else if (name != "AIR" && ui.drop_timer < StaticLoad::DROP_ALL_TIME) {
            game.sound_audio_manager().play_audio_static("player", "pop");
            throw_items(game, name, 1);
            // Taking the last item turns the slot into AIR with amount 0, since a name with no
            // amount must not remain. From 5 the slot goes to 4; from 1 it becomes AIR.
            if (amount - 1 <= 0) {
                set_slot(*p, slot, "AIR", 0);
            } else {
                set_slot(*p, slot, name, amount - 1);
            }
            redraw_slot(game, slot);
        }
    }
    // Each press is timed on its own.
    ui.drop_timer = 0.0;
}

// ---- the handler of what the interface left ----

void InputActions::unhandled_input_event(Game& game, const InputEvent& e) {
    if (e.type == InputEventType::mouse_motion) {
        // Only a flag is raised here; the pointer's position is not used in this handler.
        game.interface_state().is_mouse_motion_updated = true;
        return;
    }
    // A wheel event without vertical movement is dropped, as it would otherwise count as turning
    // down.
    if (e.type != InputEventType::mouse_wheel || e.wheel_y == 0) return;
    wheel(game, e.wheel_y > 0);
}

void InputActions::wheel(Game& game, bool up) {
    // Zooming is tested before the screen flags, so ctrl with the wheel reaches the mini-map even
    // while the chat or the pause screen is open.
    if (input_.is_action_pressed("ctrl")) {
        owner_.hud(game).mini_map().turn_zoom(game, up);
        return;
    }
    const InterfaceState& ui = game.interface_state();
    if (ui.is_chat || ui.is_pause || ui.is_online_info || ui.is_sign_edit) return;
    const PlayerEntity* p = game.get_local_player();
    if (!p) return;
    const std::int64_t s = std::clamp<std::int64_t>(p->selected_item_grid, 0, 8);
    // Wraps at both ends: up from slot 8 gives 9 % 9 = 0, and down from slot 0 gives 8 % 9 = 8.
    // Adding 8 stands for taking 1 away, because the remainder of a negative number would be
    // negative in C++.
    const std::int64_t next = up ? (s + 1) % 9 : (s + 8) % 9;
    owner_.select_item_grid(game, static_cast<int>(next) + 1);
}

void InputActions::switch_layer(Game& game) {
    game.sound_audio_manager().play_click();
    PlayerEntity* p = game.get_local_player();
    if (!p) return;
    p->current_set_layer = p->current_set_layer == BlockLayer::solid ? BlockLayer::back : BlockLayer::solid;
    const Color dim(0.393f, 0.393f, 0.393f, 1.0f);
    const Color plain(1, 1, 1, 1);
    const bool back = p->current_set_layer == BlockLayer::back;
    // The no_reach layer takes the same tint as the solid one, so the two must be changed
    // together.
    game.blocks().set_layer_modulate(BlockLayer::solid, back ? dim : plain);
    game.blocks().set_layer_modulate(BlockLayer::no_reach, back ? dim : plain);
    game.blocks().set_layer_modulate(BlockLayer::back, back ? plain : dim);
}

// Checks everything that can refuse the use before it changes anything, so a false result leaves
// the egg, the player and the world as they were. Survival also needs an attached block at the
// cell, and in both modes the cell must be empty or hold a transparent block.
bool InputActions::use_spawn_egg(Game& game, Vector2 point, GridPos cell) {
    Player* p = local(game);
    if (!p) return false;
    const bool survival = p->gamemode != "creative";
    if (survival && !p->check_attached_block(cell, BlockLayer::solid)) return false;
    const std::int64_t here = game.get_block_id(cell, BlockLayer::solid);
    if (here != 0 && !static_load().get_is_transparent_by_id(here)) return false;
    const std::string& egg = p->in_hand_item_name;
    // The entity kind is the text before the first underscore, in lower case: CHICKEN_SPAWN_EGG
    // gives "chicken".
    std::string kind = egg.substr(0, egg.find('_'));
    // The character goes through unsigned char because tolower is undefined for negative values
    // other than EOF.
    std::transform(kind.begin(), kind.end(), kind.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string u = random_uuid_v4();
    const Value record = Value::array({kind, u, u, Value::array({point.x, point.y}), "default"});
    // A client does not create the entity itself but asks the host to. Otherwise it is created
    // here, and a host also sends the record out.
    if (game.is_client()) {
        game.network().rpc_entity_func_by_uuid(p->uuid, "create_entity", Value::array({record}),
                                               Value::array({MultiplayerService::HOST_PEER_ID}), true);
    } else {
        game.create_entity(record);
        if (game.is_host()) game.network().send_create_entity(record);
    }
    p->is_punching = true;
    const GridPos own = p->feet_cell();
    // The player turns only when the cell lies strictly on the other side; a cell in the player's
    // own column keeps the present facing.
    if (p->face_state == -1 && cell.x > own.x) p->face_state = 1;
    else if (p->face_state == 1 && cell.x < own.x) p->face_state = -1;
    // Only survival uses up an egg; in creative mode the slot stays as it is.
    if (survival) {
        const std::int64_t slot = std::clamp<std::int64_t>(p->selected_item_grid, 0, 8);
        const std::int64_t left = slot_amount(*p, slot) - 1;
        if (left <= 0) {
            set_slot(*p, slot, "AIR", 0);
        } else {
            set_slot(*p, slot, slot_name(*p, slot), left);
        }
        owner_.refresh_item_grid(game, static_cast<int>(slot));
    }
    return true;
}

// ---- polled every frame ----

void InputActions::update_local_player_data(Game& game) {
    // Must run once a frame, since the just-pressed and just-released tests below describe a
    // single frame and a skipped one would lose a key change.
    Player* p = local(game);
    InterfaceState& ui = game.interface_state();
    if (!p || p->is_dead || p->is_frozen || ui.is_input_frozen) return;
    p->is_down_pressed = input_.is_action_pressed("down");
    p->is_jump_pressed = input_.is_action_pressed("jump");
    const double now = input_.time();
    if (input_.is_action_just_pressed("jump") && static_load().get_can_fly_from_gamemode(Value(p->gamemode))) {
        // Two presses closer than the threshold toggle flying. The time is stored on each press,
        // so a third quick press toggles it back: with presses at 1.0, 1.1 and 1.2 and a threshold
        // above 0.1, flying changes at 1.1 and again at 1.2.
        if (now - ui.last_jump_time < StaticLoad::DOUBLE_CLICK_THRESHOLD) p->is_flying = !p->is_flying;
        ui.last_jump_time = now;
    }
    direction(*p, "move_left", "left", ui.last_left_time, now);
    direction(*p, "move_right", "right", ui.last_right_time, now);
    // The list holds the directions in the order they were pressed, and the last one decides the
    // facing. Holding left and then pressing right faces right; letting go of right faces left
    // again. Only an empty list makes the player idle.
    auto& list = ui.move_input_list;
    if (list.empty()) {
        p->move_state = "idle";
    } else {
        p->face_state = list.back() == "left" ? -1 : 1;
    }
}

// Keeps one direction's entry in the list and chooses walking or running on the press. The time of
// the last press comes in by reference and is separate for each side, so a quick left then right
// does not count as a double press.
void InputActions::direction(Player& p, std::string_view action, const char* side, double& last, double now) {
    auto& list = p.game()->interface_state().move_input_list;
    if (input_.is_action_just_pressed(action)) {
        list.emplace_back(side);
        // Outside creative mode running needs hunger above 6: at 6 the player walks, at 7 a double
        // press runs.
        const bool may_run = !p.is_sneaking && (p.hunger > 6 || p.gamemode == "creative");
        p.move_state = now - last < StaticLoad::DOUBLE_CLICK_THRESHOLD && may_run ? "run" : "walk";
        last = now;
    }
    // With two keys on one action, the action ends with the last of them.
    if (input_.is_action_just_released(action) && !input_.is_action_pressed(action)) {
        if (auto it = std::find(list.begin(), list.end(), side); it != list.end()) list.erase(it);
    }
}

// Adds up the time the drop key is held and throws the whole selected stack once it passes the
// limit. An empty slot returns before the timing, so holding the key over it adds nothing.
void InputActions::process_drop_action(Game& game) {
    PlayerEntity* p = game.get_local_player();
    if (!p || p->is_dead) return;
    const std::int64_t slot = std::clamp<std::int64_t>(p->selected_item_grid, 0, 8);
    const std::string name = slot_name(*p, slot);
    if (name == "AIR") return;
    InterfaceState& ui = game.interface_state();
    if (!ui.is_input_frozen && input_.is_action_pressed("drop_item")) {
        const double dt = game.get_loop() ? game.get_loop()->frame_delta() : 0.0;
        // A frame time that is not finite or not positive is left out, because a single NaN would
        // stay in the sum and make the comparison below false until the timer is reset.
        if (std::isfinite(dt) && dt > 0) ui.drop_timer += dt;
    }
    if (ui.drop_timer <= StaticLoad::DROP_ALL_TIME) return;
    // Thrown before the slot is cleared, since the amount is read from that slot.
    throw_items(game, name, slot_amount(*p, slot));
    set_slot(*p, slot, "AIR", 0);
    redraw_slot(game, slot);
    game.sound_audio_manager().play_audio_static("player", "pop");
    // Starting again from zero means that the next stack needs a full hold of its own.
    ui.drop_timer = 0.0;
}

// The same slot is drawn in two places, the hotbar and the inventory's InventoryGrid cell, so both
// are refreshed from the player's stored values. Call it after set_slot.
void InputActions::redraw_slot(Game& game, std::int64_t slot) {
    PlayerEntity* p = game.get_local_player();
    if (!p) return;
    owner_.refresh_item_grid(game, static_cast<int>(slot));
    owner_.init_inventory_grid(game, "InventoryGrid" + std::to_string(slot), slot_name(*p, slot), slot_amount(*p, slot));
}

// Only throws; the items stay in the slot until the caller takes them out with set_slot.
void InputActions::throw_items(Game& game, const std::string& name, std::int64_t amount) {
    if (Player* p = local(game)) owner_.drop_item(game, *p, name, amount);
}

}  // namespace stratum
