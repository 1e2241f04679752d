// Health, hunger, effects, burning and falls; the common damage entry, the
// way one hit reaches every peer once, death with its message, and respawn.
// The authority counts hunger, recovery, effects and fire; the owner judges
// falls; whoever computes a hit replays it and then applies it to its copy.
#include <algorithm>
#include <cmath>

#include "entities/Player.h"
#include "game/Game.h"
#include "platform/core/Tween.h"
#include "platform/core/Wait.h"
#include "platform/i18n/Translation.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

// Seconds between two hits once hunger is at zero; the first one also waits this long, since
// hunger_timer restarts when the last point goes.
constexpr double STARVE_INTERVAL = 2.0;
constexpr std::int64_t STARVE_DAMAGE = 2;
// The recovery timer runs on below zero to this mark, so points come about 1.5 seconds apart once
// the delay after a hit is over.
constexpr double RECOVER_AFTER = -1.5;
constexpr std::int64_t RECOVER_MIN_HUNGER = 16;
// Dropping to this value or below turns a run into a walk.
constexpr std::int64_t RUN_MIN_HUNGER = 6;
// Below this a landing costs nothing; each 50 px/s above it costs a point.
constexpr std::int64_t FALL_SAFE_SPEED = 1000;
constexpr std::int64_t FALL_SPEED_PER_POINT = 50;

// Fixes the order that get_damage, rpc_damage and receive_damage read by index: damage, side, the
// health before the hit, reason, object. A change here must be made in all three.
Value damage_list(Value damage, const std::string& side, std::int64_t health, const std::string& reason,
                  const std::string& object) {
    return Value::array({damage, side, health, reason, object});
}

bool is_whole(double d) { return std::floor(d) == d; }

}  // namespace

// Whole points only, cut toward zero: 1049 gives 0, 1050 gives 1, and 1520 gives (1520 - 1000) /
// 50 = 10.
std::int64_t Player::fall_damage_for(double downward_speed) {
    // Written as a negated comparison so that a NaN speed also returns 0.
    if (!(downward_speed > static_cast<double>(FALL_SAFE_SPEED))) return 0;
    // The cap keeps the cast below within the integer's range, even for an infinite speed.
    const double capped = std::min(downward_speed, 1e9);
    return (static_cast<std::int64_t>(capped) - FALL_SAFE_SPEED) / FALL_SPEED_PER_POINT;
}

// ---- taking a hit ----

void Player::get_damage(const Value& args) {
    if (!args.is_array() || args.size() < 5) return;
    const double damage_in = value_real(args[0]);
    // A damage that is not finite counts as zero; the rest of the hit still runs.
    const double damage = std::isfinite(damage_in) ? damage_in : 0.0;
    // The health carried in the list replaces this copy's own before the damage comes off, so
    // copies that drifted apart meet again: a list with health 14 and damage 2 leaves 12 even
    // where this copy held 15. Without a usable number the copy's own value stands.
    health = value_int(args[2], health);
    if (is_dead) return;
    const std::string side = value_string(args[1]);
    // The side names where the hit came from, so "left" throws the player right and up, y growing
    // downward. Other values such as "down" or "null" give no push, which rpc_damage relies on.
    if (side == "left") add_velocity({500.0, -400.0});
    if (side == "right") add_velocity({-500.0, -400.0});
    if (damage > 0.0) health_recover_timer = StaticLoad::HEALTH_RECOVER_TIME;
    const double taken = std::min(damage, static_cast<double>(StaticLoad::DEFAULT_PLAYER_HEALTH));
    // Health stays whole: what is left is cut toward zero.
    const double left = static_cast<double>(health) - taken;
    // With 20 health a hit of 2.5 leaves 17. A remainder of 0.5 becomes 0, so it kills.
    health = is_whole(left) ? static_cast<std::int64_t>(left) : static_cast<std::int64_t>(std::trunc(left));
    Game* g = game();
    // player_die sets is_dead, so a later hit returns at the check above and death runs once per
    // life.
    if (health <= 0) {
        player_die(value_string(args[3]), value_string(args[4]));
        play_effect(PlayerEffect::death);
        if (g) g->sound_audio_manager().play_random_audio_at_position("player", "hurt", position, 1.0);
        return;
    }
    play_effect(PlayerEffect::hurt);
    if (g) g->sound_audio_manager().play_random_audio_at_position("damage", "hit", position, 1.0);
}

// Only sends; it never changes this copy. Callers follow it with get_damage on the same list,
// which also puts the hit on its way before the death message that get_damage may cause.
void Player::rpc_damage(const Value& args, bool is_on_server) {
    Game* g = game();
    if (!g || !static_load().run().is_muti_mode) return;
    MultiplayerService& net = g->network();
    const std::int64_t own = g->own_peer_id();
    if (is_on_server) {
        // Only the host resolves host-side hits; the push goes to the peer
        // that moves the target, the others replay it without one.
        if (!g->is_host()) return;
        // A copy with the side blanked: same damage and health, no knockback.
        Value still = args;
        if (still.is_array() && still.size() > 1) still[1] = "null";
        if (player_peer_id == own) {
            net.rpc_entity_func_by_uuid(uuid, "get_damage", still, "others", true);
        } else {
            // Two calls split the peers: the owner gets the list with its side, everyone else the
            // blanked one. When the host owns the player, the branch above needs one call, as the
            // caller's own get_damage gives the push.
            net.rpc_entity_func_by_uuid(uuid, "get_damage", args, Value::array({player_peer_id}), true);
            net.rpc_entity_func_by_uuid(uuid, "get_damage", still, Value::array({player_peer_id}), false);
        }
        return;
    }
    // The owner's own hit (a fall) goes to everyone as it stands.
    if (player_peer_id != own) return;
    net.rpc_entity_func_by_uuid(uuid, "get_damage", args, "others", true);
}

// The host's list is taken whole, with its health and side; any other sender passes the checks
// below first.
void Player::receive_damage(const Value& args, std::int64_t sender_peer_id) {
    if (sender_peer_id == MultiplayerService::HOST_PEER_ID) {
        get_damage(args);
        return;
    }
    // A client may report only its own landing, of at most a full health,
    // and never says what the health was: no peer heals by a negative hit
    // or writes a health of its choosing.
    if (!args.is_array() || args.size() < 5 || sender_peer_id != player_peer_id) return;
    if (value_string(args[3]) != "fall") return;
    const double damage = value_real(args[0]);
    if (!std::isfinite(damage) || damage < 0.0 || damage > static_cast<double>(StaticLoad::DEFAULT_PLAYER_HEALTH))
        return;
    // The list is built anew from this copy's health and fixed words; only the damage comes from
    // the sender, with its fraction cut, so 3.7 counts as 3.
    get_damage(damage_list(static_cast<std::int64_t>(damage), "down", health, "fall", "ground"));
}

// ---- death ----

void Player::player_die(const std::string& reason, const std::string& object) {
    // Set before the game lookup, so the player counts as dead even when there is no game to
    // announce it.
    is_dead = true;
    attacking_decline_timer = 0.0;
    stop_move();
    Game* g = game();
    if (!g) return;
    if (g->is_authority()) {
        const std::string message = get_death_messgae(reason, object);
        // An unknown reason yields an empty text and is not announced.
        if (!message.empty()) {
            g->interface().broadcast_to_all(*g, message, "light_sky_blue");
            // Reason and object travel instead of the finished text, so each peer builds the
            // sentence through its own tr.
            if (static_load().run().is_muti_mode)
                g->network().rpc_entity_func_by_uuid(uuid, "display_death_message", Value::array({reason, object}),
                                                     "others", true);
        }
    }
    // The rest touches the screen and input, and so runs only where this player is the local one.
    if (is_other || g->get_local_player() != this) return;
    InterfaceState& state = g->interface_state();
    GameInterface& ui = g->interface();
    ui.set_death_buttons_enabled(*g, false);
    state.die_no_press_timer = 1.0;
    state.is_pause = state.is_sign_edit = state.is_inventory = state.is_crafting = false;
    for (const char* screen : {"pause", "sign_edit", "inventory", "crafting"}) ui.set_screen_visible(*g, screen, false);
    // Must come before the flag is cleared, since the flag is what tells that chat is open.
    if (state.is_chat) ui.close_chat_ui(*g);
    state.is_chat = false;
    if (state.is_map) {
        state.is_map = false;
        ui.restore_mini_map(*g);
        ui.set_screen_visible(*g, "item_bar", true);
    }
    ui.show_death_screen(*g, get_death_messgae(reason, object));
    // Input stays frozen until respawn lifts it; respawn also empties the move list again, so
    // nothing held at death carries over.
    state.is_input_frozen = true;
    ui.set_touch_as_pointer(*g, false);
    state.move_input_list.clear();
}

// For "player_attack" the object is used as the killer's name as it stands; arrows pack more into
// it. No match returns an empty string, which callers treat as nothing to say.
std::string Player::get_death_messgae(const std::string& reason, const std::string& object) const {
    if (reason == "fall") return player_name + tr("DEATH_FALL");
    if (reason == "starve") return player_name + tr("DEATH_STARVE");
    if (reason == "fire") return player_name + tr("DEATH_FIRE");
    if (reason == "player_attack") return player_name + tr("DEATH_PLAYER_KILL_1") + object + tr("DEATH_PLAYER_KILL_2");
    if (reason == "zombie_attack") return player_name + tr("DEATH_ZOMBIE_KILL");
    if (reason == "arrow_attack") {
        // "type.uuid.name": the shooter's name is the third part, up to any
        // further dot.
        const std::size_t first = object.find('.');
        const std::string type = object.substr(0, first);
        if (type == "player") {
            std::string name;
            if (first != std::string::npos) {
                const std::size_t second = object.find('.', first + 1);
                // For "player.17.Kim" there is no third dot, so the length comes out huge and
                // substr stops at the end of the string: "Kim". "player.17.Kim.x" gives "Kim" too.
                if (second != std::string::npos) name = object.substr(second + 1, object.find('.', second + 1) - second - 1);
            }
            return player_name + tr("DEATH_PLAYER_ARROW_KILL_1") + name + tr("DEATH_PLAYER_ARROW_KILL_2");
        }
        if (type == "skeleton") return player_name + tr("DEATH_SKELETON_ARROW_KILL");
    }
    return "";
}

void Player::display_death_message(const Value& args) {
    Game* g = game();
    if (!g || !args.is_array() || args.size() < 2) return;
    const std::string message = get_death_messgae(value_string(args[0]), value_string(args[1]));
    if (!message.empty()) g->interface().broadcast_to_all(*g, message, "light_sky_blue");
}

// ---- respawn ----

void Player::respawn_without_animation() { respawn(false); }

// Freezes and moves the player at once, but leaves health, hunger and is_dead to
// finish_respawn_now. Until that runs the player is still dead, so hits change nothing lasting.
void Player::respawn(bool is_animation) {
    is_on_fire = false;
    fire_lasting_timer = 0.0;
    // The death animations stop where they are: upright, not blinking.
    for (const auto channel : {EffectChannel::roll, EffectChannel::blink}) {
        auto& handle = effect_tweens_[static_cast<std::size_t>(channel)];
        // Killed before the two resets below, as a running tween would write its own values over
        // them.
        if (auto* tween = dynamic_cast<Tween*>(handle.get())) tween->kill();
        handle = {};
    }
    set_z_rotation(0.0);
    set_shader_blink_intensity(0.0);
    attack_timer = 0.5;
    freeze();
    position = {RESPAWN_POSITION[0], RESPAWN_POSITION[1]};
    last_pos = position;
    Game* g = game();
    if (g && is_owned_here() && g->get_local_player() == this) {
        g->interface().set_touch_as_pointer(*g, false);
        g->interface().hide_death_screen(*g);
        g->interface_state().is_input_frozen = false;
        g->interface_state().move_input_list.clear();
    }
    if (is_owned_here()) stop_move();
    // Each respawn takes a new number. If a second one starts while the first still waits, the
    // first task finds 2 where it holds 1 and ends, so only the latest finishes.
    const std::uint64_t serial = ++respawn_serial_;
    // Without a game there is no chunk table to wait on, so the respawn finishes at once and
    // unanimated.
    if (is_animation && g) {
        start_task(finish_respawn(serial));
    } else {
        finish_respawn_now(false);
    }
}

Task Player::finish_respawn(std::uint64_t serial) {
    // Each peer waits on its own chunk table; the task is the player's own,
    // so it ends with the player.
    const GridPos chunk = chunk_of_point(RESPAWN_POSITION[0], RESPAWN_POSITION[1]);
    while (true) {
        Game* g = game();
        if (!g || serial != respawn_serial_) co_return;
        // The player stays frozen at the spawn point until its chunk has a record here.
        if (g->chunks().record(chunk)) break;
        co_await next_frame();
        // The player may have been freed during the frame, so this is asked before any other
        // member is used.
        if (get_is_freed()) co_return;
    }
    if (serial != respawn_serial_) co_return;
    finish_respawn_now(true);
}

void Player::finish_respawn_now(bool is_animation) {
    health = StaticLoad::DEFAULT_PLAYER_HEALTH;
    hunger = StaticLoad::DEFAULT_PLAYER_HUNGER;
    hunger_timer = 0.0;
    // The keys stay and only their times go to zero: set_effect_dict ignores names it does not
    // find, so an emptied table would refuse later updates.
    if (effect_dict.is_object())
        for (auto it = effect_dict.begin(); it != effect_dict.end(); ++it) it.value() = 0;
    is_dead = false;
    if (is_animation) {
        play_effect(PlayerEffect::respawn);
    } else {
        set_name_label_modulate(Color(1, 1, 1, 1));
        set_shader_dissolve_intensity(-0.6);
    }
    unfreeze();
}

// Runs on the presser's side first, then has the other peers replay it with animation. is_dead may
// still be true afterwards while the chunk is awaited.
void Player::press_respawn() {
    if (!is_dead) return;
    respawn(true);
    Game* g = game();
    if (g && static_load().run().is_muti_mode)
        g->network().rpc_entity_func_by_uuid(uuid, "respawn", Value::array({true}), "others", true);
}

void Player::receive_respawn(const Value& args) {
    // The call table lets only the player's own peer send it; a living
    // player is not moved back to the spawn point.
    if (!is_dead) return;
    respawn(args.is_array() && !args.empty() ? value_bool(args[0], true) : true);
}

// ---- the authority's counts ----

void Player::update_local_effect(double dt) {
    Value touched = Value::object();
    if (effect_dict.is_object()) {
        for (auto it = effect_dict.begin(); it != effect_dict.end(); ++it) {
            const double left = value_real(it.value());
            // An effect with 0.01 left and a dt of 0.016 goes to -0.006 and is sent like that; the
            // next call finds it negative, sets 0 and sends that. After that it is left out of the
            // message. NaN is also brought to 0.
            if (left > 0.0) {
                it.value() = left - dt;
                touched[it.key()] = it.value();
            } else if (left < 0.0 || !std::isfinite(left)) {
                it.value() = 0;
                touched[it.key()] = 0;
            }
        }
    }
    Game* g = game();
    if (g && g->is_host())
        g->network().rpc_entity_func_by_uuid(uuid, "set_effect_dict", Value::array({touched}), "others", true);
}

// Merges: effects missing from the message keep their time, and values that are not finite are
// skipped.
void Player::set_effect_dict(const Value& args) {
    if (!args.is_array() || args.empty() || !args[0].is_object() || !effect_dict.is_object()) return;
    for (auto it = args[0].begin(); it != args[0].end(); ++it) {
        // Only the effects every table knows travel; a stray name adds nothing.
        if (!effect_dict.contains(it.key())) continue;
        const double v = value_real(it.value());
        if (std::isfinite(v)) effect_dict[it.key()] = v;
    }
}

void Player::update_local_fire_damage_by_data(double dt) {
    // is_on_fire trails the lasting timer and marks the moment of catching fire. The first call
    // with time left starts a full fire_damage_time, so the first hit is never immediate.
    if (fire_lasting_timer <= 0.0 && is_on_fire) is_on_fire = false;
    if (fire_lasting_timer > 0.0 && !is_on_fire) {
        is_on_fire = true;
        fire_damage_timer = fire_damage_time;
    }
    // Cut at zero; the call that uses up the last of the time returns without a hit.
    if (fire_lasting_timer > 0.0) fire_lasting_timer = std::max(fire_lasting_timer - dt, 0.0);
    if (fire_lasting_timer <= 0.0) return;
    if (fire_damage_timer > 0.0) {
        fire_damage_timer -= dt;
        return;
    }
    // With a fire_damage_time of 1.0 and a dt of 0.25, four calls bring the timer to 0 and the
    // fifth deals the hit and refills it.
    fire_damage_timer = fire_damage_time;
    const Value hit = damage_list(std::int64_t{1}, "null", health, "fire", "self");
    rpc_damage(hit, true);
    get_damage(hit);
}

void Player::update_local_hunger(double dt) {
    if (gamemode == "creative") return;
    if (hunger > 0) {
        double rate = move_state == "run" ? 6.0 : move_state == "walk" ? 2.0 : 1.0;
        // The effect multiplies the movement rate, so a hungry runner fills the timer at 18 per
        // second instead of 6.
        if (value_real(value_at(effect_dict, "hungry")) > 0.0) rate *= 3.0;
        if (hunger_timer < hunger_max_time) {
            hunger_timer += dt * rate;
            return;
        }
        hunger_timer = 0.0;
        hunger -= 1;
        if (hunger <= RUN_MIN_HUNGER && move_state == "run") move_state = "walk";
        return;
    }
    // At zero hunger the same timer counts plain seconds, whatever the movement.
    if (hunger_timer < STARVE_INTERVAL) {
        hunger_timer += dt;
        return;
    }
    hunger_timer = 0.0;
    const Value hit = damage_list(STARVE_DAMAGE, "down", health, "starve", "ground");
    rpc_damage(hit, true);
    get_damage(hit);
}

void Player::update_local_health_recover(double dt) {
    if (health >= StaticLoad::DEFAULT_PLAYER_HEALTH || is_dead || gamemode == "creative" ||
        hunger < RECOVER_MIN_HUNGER)
        return;
    // Reached only when recovery is allowed, so the timer stands still while hunger is below 16. A
    // hit sets it to HEALTH_RECOVER_TIME, which must run out before the 1.5 seconds below zero
    // begin.
    health_recover_timer -= dt;
    if (health_recover_timer < RECOVER_AFTER) {
        health += 1;
        health_recover_timer = 0.0;
    }
}

void Player::update_local_fall_damage_by_data(double) {
    // A landing is seen by comparing two calls: fast downward last time, and now either stopped or
    // moving up. Last time's speed sets the damage, because the present one is already gone.
    if (gamemode == "survival" && last_velocity.y > static_cast<double>(FALL_SAFE_SPEED) && !is_on_ladder &&
        (std::fabs(current_velocity.y) < StaticLoad::FLOAT_DELTA || current_velocity.y < 0.0)) {
        const Value hit = damage_list(fall_damage_for(last_velocity.y), "down", health, "fall", "ground");
        rpc_damage(hit, false);
        get_damage(hit);
    }
    // Must stay last and run on every call, landing or not, or the next comparison would use an
    // old speed and could count one fall twice.
    last_velocity = current_velocity;
}

}  // namespace stratum
