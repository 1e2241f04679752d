// The player's state dictionaries: what it reports, what the host takes from
// a report, how the host corrects it, and how a received change set is applied.
#include <algorithm>
#include <cmath>

#include "entities/Player.h"
#include "entities/StateSync.h"
#include "game/Game.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

bool in_list(std::span<const std::string_view> list, std::string_view key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

bool is_muti_mode() { return static_load().run().is_muti_mode; }

}  // namespace

bool Player::is_only_server_key(std::string_view key) { return in_list(ONLY_SERVER_CHANGE_STATE_LIST, key); }
bool Player::is_trigger_key(std::string_view key) { return in_list(TRIGGER_CHANGE_STATE_LIST, key); }

void Player::update_state_dict() {
    Value& d = state_dict;
    StateSync::put(d, "face_state", face_state);
    StateSync::put(d, "move_state", move_state);
    StateSync::put(d, "is_pulling", is_pulling);
    StateSync::put(d, "is_sneaking", is_sneaking);
    StateSync::put(d, "is_eating", is_eating);
    StateSync::put(d, "is_flying", is_flying);
    StateSync::put(d, "is_frozen", is_frozen);
    StateSync::put(d, "is_on_fire", is_on_fire);
    StateSync::put(d, "render_chunk", render_chunk);
    StateSync::put(d, "gamemode", gamemode);
    StateSync::put(d, "selected_block_pos", selected_block_pos);
    StateSync::put(d, "eat_timer", eat_timer);
    StateSync::put(d, "destroy_timer", destroy_timer);
    StateSync::put(d, "attack_timer", attack_timer);
    StateSync::put(d, "shoot_timer", shoot_timer);
    StateSync::put(d, "pull_amplify_factor", pull_amplify_factor);
    StateSync::put(d, "attacking_damage", attacking_damage);
    StateSync::put(d, "attacking_decline_timer", attacking_decline_timer);
    StateSync::put(d, "sword_breaking_timer", sword_breaking_timer);
    StateSync::put(d, "position", position);
    StateSync::put(d, "current_velocity", current_velocity);
    StateSync::put(d, "selected_item_grid", selected_item_grid);
    StateSync::put(d, "in_hand_item_name", in_hand_item_name);
    StateSync::put(d, "health", health);
    StateSync::put(d, "hunger", hunger);
    static const std::string solid = "solid", back = "back";
    StateSync::put(d, "current_set_layer", current_set_layer == BlockLayer::back ? back : solid);
}

void Player::update_local_state_dict() {
    const Game* g = game();
    if (!is_muti_mode() || !g) return;
    if (g->is_host() || is_owned_here()) update_state_dict();
}

void Player::update_local_changed_state_dict() {
    const Game* g = game();
    if (!is_muti_mode() || !g) return;
    const bool host = g->is_host();
    const bool owner = is_owned_here();
    if (!host && !owner) return;
    using Take = StateSync::Take;
    StateSync::detect_changes(state_dict, last_state_dict, changed_state_dict, only_server_change_state_dict,
                              [&](const std::string& key) {
                                  const bool host_key = is_only_server_key(key);
                                  // A client reports none of the host's keys.
                                  if (!host) return host_key ? Take::skip : Take::changed;
                                  // The host's own player: every key.
                                  if (owner) return Take::changed;
                                  // A client's player on the host: only the host's keys, sent apart.
                                  return host_key ? Take::only_server : Take::skip;
                              });
}

void Player::upload_local_player_changed_state_dict() {
    Game* g = game();
    if (!is_muti_mode() || !g || !g->is_client() || !is_owned_here()) return;
    // Every frame, an empty change set included.
    g->network().rpc_entity_func_by_uuid(uuid, "set_changed_state_dict", changed_state_dict,
                                         Value::array({MultiplayerService::HOST_PEER_ID}), true);
    changed_state_dict = Value::object();
}

void Player::set_changed_state_dict(const Value& changes) {
    // Only a synchronised key or an event key is taken, and never one of the
    // host's own: a client cannot heal itself or put out its fire.
    StateSync::merge_upload(changed_state_dict, changes, "set_block_list", [](const std::string& key) {
        if (is_only_server_key(key)) return false;
        return is_trigger_key(key) || in_list(STATE_KEYS, key);
    });
}

void Player::rectify_changed_state_dict() {
    bool is_correction_due = false;
    if (auto at = changed_state_dict.find("render_chunk"); at != changed_state_dict.end()) {
        // Echoed whenever reported, in range or not.
        *at = std::clamp(value_int(*at, render_chunk), StaticLoad::RENDER_CHUNK_MIN, StaticLoad::RENDER_CHUNK_MAX);
        is_correction_due = true;
    }
    if (auto at = changed_state_dict.find("position"); at != changed_state_dict.end()) {
        double x = 0, y = 0;
        const bool readable = read_vec2(*at, x, y) && std::isfinite(x) && std::isfinite(y);
        if (!readable || std::hypot(x - position.x, y - position.y) > StaticLoad::POSITION_MAX_DIFFERENCE) {
            *at = vec2(position.x, position.y);
            is_correction_due = true;
        }
    }
    if (!is_correction_due || player_peer_id == MultiplayerService::HOST_PEER_ID) return;
    if (Game* g = game())
        g->network().rpc_entity_func_by_uuid(uuid, "apply_changed_state_dict", changed_state_dict,
                                             Value::array({player_peer_id}), true);
}

void Player::apply_changed_state_dict(const Value& changes) {
    if (!changes.is_object()) return;
    Game* g = game();
    const bool owner = is_owned_here();
    // A copy: the host applies a player's own queued change set, from which
    // this takes keys out.
    const Value set = changes;
    for (auto it = set.begin(); it != set.end(); ++it) {
        const std::string& key = it.key();
        const Value& value = it.value();
        if (owner && is_trigger_key(key)) continue;
        if (key == "position") {
            double x = 0, y = 0;
            if (read_vec2(value, x, y) && std::isfinite(x) && std::isfinite(y))
                glide_.start(position, {x, y}, StaticLoad::DISPATCH_DELTA_TIME);
        } else if (key == "set_block_list") {
            if (value.is_array())
                for (const Value& entry : value) set_block_list.push_back(entry);
            changed_state_dict.erase("set_block_list");
        } else if (key == "inventory") {
            if (g && g->is_host()) take_reported_inventory(value);
            changed_state_dict.erase("inventory");
        } else {
            set_state_field(key, value);
        }
    }
}

void Player::set_state_field(const std::string& key, const Value& v) {
    // Values from a peer: a value of the wrong shape leaves the field as it is.
    auto vec = [&](Vector2& field) {
        double x = 0, y = 0;
        if (read_vec2(v, x, y) && std::isfinite(x) && std::isfinite(y)) field = {x, y};
    };
    auto real = [&](double& field) {
        const double r = value_real(v, field);
        if (std::isfinite(r)) field = r;
    };
    if (key == "face_state") {
        face_state = value_int(v, face_state) < 0 ? -1 : 1;
    } else if (key == "move_state") {
        const std::string s = value_string(v, move_state);
        if (s == "idle" || s == "walk" || s == "run") move_state = s;
    } else if (key == "is_pulling") {
        is_pulling = value_bool(v, is_pulling);
    } else if (key == "is_sneaking") {
        is_sneaking = value_bool(v, is_sneaking);
    } else if (key == "is_eating") {
        is_eating = value_bool(v, is_eating);
    } else if (key == "is_flying") {
        is_flying = value_bool(v, is_flying);
    } else if (key == "is_frozen") {
        is_frozen = value_bool(v, is_frozen);
    } else if (key == "is_on_fire") {
        is_on_fire = value_bool(v, is_on_fire);
    } else if (key == "render_chunk") {
        render_chunk = std::clamp(value_int(v, render_chunk), StaticLoad::RENDER_CHUNK_MIN, StaticLoad::RENDER_CHUNK_MAX);
    } else if (key == "gamemode") {
        const std::string s = value_string(v, gamemode);
        if (s == "survival" || s == "creative") gamemode = s;
    } else if (key == "selected_block_pos") {
        std::int64_t x = 0, y = 0;
        if (read_vec2i(v, x, y)) selected_block_pos = {x, y};
    } else if (key == "eat_timer") {
        real(eat_timer);
    } else if (key == "destroy_timer") {
        real(destroy_timer);
    } else if (key == "attack_timer") {
        real(attack_timer);
    } else if (key == "shoot_timer") {
        real(shoot_timer);
    } else if (key == "pull_amplify_factor") {
        real(pull_amplify_factor);
    } else if (key == "attacking_damage") {
        attacking_damage = value_int(v, attacking_damage);
    } else if (key == "attacking_decline_timer") {
        real(attacking_decline_timer);
    } else if (key == "sword_breaking_timer") {
        real(sword_breaking_timer);
    } else if (key == "current_velocity") {
        vec(current_velocity);
    } else if (key == "selected_item_grid") {
        selected_item_grid = std::clamp<std::int64_t>(value_int(v, selected_item_grid), 0, 8);
    } else if (key == "in_hand_item_name") {
        // The held item on the model shows it once the held item exists.
        in_hand_item_name = value_string(v, in_hand_item_name);
    } else if (key == "health") {
        health = value_int(v, health);
    } else if (key == "hunger") {
        hunger = value_int(v, hunger);
    } else if (key == "current_set_layer") {
        current_set_layer = value_string(v) == "back" ? BlockLayer::back : BlockLayer::solid;
    } else if (key == "is_punching") {
        // Starts the swing on this copy (the presentation plays it).
        is_punching = value_bool(v, true);
    } else if (key == "breaking_tool") {
        breaking_tool = value_string(v, breaking_tool);
    }
}

}  // namespace stratum
