/*
 * Turns the state of the two mouse buttons into actions of the local player, once a frame.
 * process_mouse_action reads the buttons and, while no screen is open, hands a lone left or right
 * press to hold_left or hold_right, where the first test that matches decides. Swinging, eating
 * and drawing only set flags and timers on the Player, while breaking at once, placing, shooting
 * and punching go out through the WindowInterface. The survival break builds up in destroy_timer
 * over the frames until restart_break clears it.
 */
#include "ui/MouseActions.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "entities/Player.h"
#include "game/DestroyLight.h"
#include "game/Game.h"
#include "platform/core/MainLoop.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "ui/BlockSelection.h"
#include "ui/ScreenProcedures.h"
#include "ui/WindowInterface.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

bool has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The game data decides when its entry is an object (a "sword" key) or an array (a "sword"
// element). With any other entry the name decides, so "IRON_SWORD" counts as a sword.
bool holds_sword_kind(const std::string& item) {
    const Value& kinds = value_at(static_load().game_data().tools_type, item);
    if (kinds.is_object()) return kinds.contains("sword");
    if (kinds.is_array())
        return std::any_of(kinds.begin(), kinds.end(), [](const Value& k) { return value_string(k) == "sword"; });
    return has(item, "SWORD");
}

bool has_arrow(const Player& p) {
    return std::find(p.item_bar_names.begin(), p.item_bar_names.end(), "ARROW") != p.item_bar_names.end();
}

bool cell_empty_for_punch(const Game& game, GridPos cell) {
    return game.get_block_id(cell, BlockLayer::solid) == 0 && game.get_block_id(cell, BlockLayer::no_reach) == 0;
}

}  // namespace

MouseActions::MouseActions(WindowInterface& owner, Input& input) : owner_(owner), input_(input) {}

bool MouseActions::is_sword(const std::string& item) { return holds_sword_kind(item); }

bool MouseActions::is_food(const std::string& item) {
    return !value_at(static_load().game_data().food_dict, item).is_null();
}

void MouseActions::swing_sword(Player& p) {
    if (p.attack_timer <= 0.0) p.is_punching = true;
}

void MouseActions::start_eating(Player& p) {
    if (!p.is_eating && p.gamemode != "creative" && p.hunger < 20) p.is_eating = true;
}

void MouseActions::stop_eating(Player& p) {
    p.is_eating = false;
    p.last_eat_stage = -1;
    p.eat_timer = 0.0;
}

void MouseActions::draw_bow(Player& p) {
    if (p.gamemode != "creative" && !has_arrow(p)) return;
    // Clamping comes before the cast, as a negative index would turn into a huge unsigned one. The
    // bar may hold fewer than nine names, so index 8 still needs the size check.
    const auto slot = static_cast<std::size_t>(std::clamp<std::int64_t>(p.selected_item_grid, 0, 8));
    if (slot < p.item_bar_names.size() && has(p.item_bar_names[slot], "BOW")) p.is_pulling = true;
}

// The pull ends first, so a second call does nothing. An arrow leaves only if shoot_timer had
// risen above 0, and the bow is put in hand before the shot.
void MouseActions::fire_bow(Game& game, Player& p) {
    if (!p.is_pulling) return;
    p.is_pulling = false;
    if (p.shoot_timer > 0.0) {
        owner_.set_item_in_hand(game, p, "BOW");
        owner_.shoot_arrow(game, p);
        p.shoot_timer = 0.0;
        p.last_shoot_stage = -1;
    }
}

void MouseActions::add_break_time(Game& game, Player& p) {
    const double dt = game.get_loop() ? game.get_loop()->frame_delta() : 0.0;
    // A missing loop, a negative delta or NaN adds 0, so the timer never runs backwards.
    p.destroy_timer += dt > 0.0 ? dt : 0.0;
}

void MouseActions::process_mouse_action(Game& game) {
    // Taken every frame, so a click never waits for a later one.
    const bool left = owner_.take_click(MOUSE_BUTTON_LEFT) || input_.is_mouse_button_pressed(MOUSE_BUTTON_LEFT);
    // take_click stands on the left of the || because it must run even when the button is down;
    // the other way round, the stored click would stay for a later frame.
    const bool right = owner_.take_click(MOUSE_BUTTON_RIGHT) || input_.is_mouse_button_pressed(MOUSE_BUTTON_RIGHT);
    auto* p = dynamic_cast<Player*>(game.get_local_player());
    if (!p || p->is_dead) return;
    const Vector2 pointer = owner_.get_mouse_world_position(game);
    const GridPos c0 = BlockSelection::cell_of(pointer);
    InterfaceState& ui = game.interface_state();
    if (ScreenProcedures::no_screen_open(ui)) {
        // Only a release of the button lets go: a bow drawn or food begun by
        // a touch is not the mouse's to end.
        if (!right && right_held_) release_right(game, *p);
        // Not updated while a screen is open, so a release made under a screen is still seen, and
        // ends the bow or the meal, on the first frame after it closes.
        right_held_ = right;
        const bool creative = p->gamemode == "creative";
        if (left && !right) {
            const GridPos c = creative ? c0 : BlockSelection::cell_of(BlockSelection::aimed_point(game, pointer));
            hold_left(game, *p, c0, c);
        }
        if (right && !left) {
            const GridPos c = BlockSelection::cell_of(BlockSelection::aimed_point(game, pointer));
            hold_right(game, *p, c0, c);
        }
    }
    if (!left && !static_load().run().is_on_mobile_platform) restart_break(game, *p);
    if (ui.is_mouse_motion_updated && p->gamemode != "creative") {
        const Vector2 r = BlockSelection::get_restricted_block_selection_pos(game, pointer);
        // Cells are compared, not points: moving within one cell keeps the break time, and
        // crossing into another loses it.
        if (BlockSelection::cell_of(r) != BlockSelection::cell_of(ui.last_mouse_in_world_pos)) restart_break(game, *p);
        ui.is_mouse_motion_updated = false;
        ui.last_mouse_in_world_pos = r;
    }
}

void MouseActions::restart_break(Game& game, Player& p) {
    p.destroy_timer = 0.0;
    if (DestroyLight* overlay = game.get_destroy_light(p.player_peer_id)) overlay->clear_image();
}

void MouseActions::release_right(Game& game, Player& p) {
    if (p.is_pulling) {
        fire_bow(game, p);
    } else if (p.is_eating) {
        stop_eating(p);
    }
}

void MouseActions::hold_left(Game& game, Player& p, GridPos c0, GridPos c) {
    // A sword never breaks blocks, in any mode.
    if (is_sword(p.in_hand_item_name)) {
        swing_sword(p);
        return;
    }
    if (p.sword_breaking_timer > 0.0) return;
    // Over an empty cell the frame ends here even if the punch hits nobody, so no break time
    // gathers on air. With another layer selected the test fails and the break goes on.
    if (cell_empty_for_punch(game, c) && p.current_set_layer == BlockLayer::solid) {
        bare_hand_punch(game, c);
        return;
    }
    if (p.gamemode == "creative") {
        owner_.destroy_block(game, p, c0);
        return;
    }
    add_break_time(game, p);
}

void MouseActions::hold_right(Game& game, Player& p, GridPos c0, GridPos c) {
    const std::string& item = p.in_hand_item_name;
    // The egg acts on the press alone.
    if (has(item, "SPAWN_EGG")) return;
    if (p.sword_breaking_timer > 0.0) return;
    if (is_food(item)) {
        start_eating(p);
        return;
    }
    // Returns even if no arrow is found, so a bow never reaches place_block.
    if (has(item, "BOW")) {
        draw_bow(p);
        return;
    }
    // No repeat delay: a sweep of the pointer paints along its path.
    owner_.place_block(game, p, p.gamemode == "creative" ? c0 : c);
}

bool MouseActions::bare_hand_punch(Game& game, GridPos cell) {
    auto* me = dynamic_cast<Player*>(game.get_local_player());
    if (!me || me->punch_timer > 0.0 || me->is_punch_playing() || !game.is_chunk_loaded_at(cell)) return false;
    // y grows downwards, so y - 1 is the cell overhead: a being standing in {3, 7} is also hit at
    // {3, 6} when the flag is set.
    const auto holds = [&](const Entity& e, bool with_cell_above) {
        const GridPos at = standing_cell(e.position);
        return cell == at || (with_cell_above && cell == GridPos{at.x, at.y - 1});
    };
    Value args;
    for (PlayerEntity* other : game.get_all_players()) {
        if (other == me || other->is_dead || !holds(*other, true)) continue;
        args = Value::array({"player", other->player_peer_id});
        break;
    }
    // args doubles as the found mark: a player hit earlier, or a mob from the first container,
    // ends the search here. Players and undead mobs can be hit in two cells, the other mobs only
    // in the one they stand in.
    for (Node2D* container : {game.mobs, game.undead_mobs}) {
        if (!args.is_null() || !container) break;
        for (const auto& child : container->get_children()) {
            const auto* e = dynamic_cast<const Entity*>(child);
            if (!e || e->get_entity_type() == "arrow" || e->get_entity_type() == "item") continue;
            if (!holds(*e, container == game.undead_mobs)) continue;
            args = Value::array({"entity", std::string(e->get_uuid())});
            break;
        }
    }
    if (args.is_null()) return false;
    owner_.punch(game, *me, args);
    me->is_punching = true;
    me->punch_timer = 1.0;
    if (static_load().run().is_muti_mode) me->changed_state_dict["is_punching"] = true;
    return true;
}

GridPos MouseActions::standing_cell(Vector2 feet) {
    return BlockSelection::cell_of({feet.x, std::nextafter(feet.y, -HUGE_VAL)});
}

}  // namespace stratum
