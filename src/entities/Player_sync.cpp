// The player's state dictionaries: what it reports, what the host takes from
// a report, how the host corrects it, and how a received change set is applied.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "entities/Player.h"
#include "entities/StateSlots.h"
#include "entities/StateSync.h"
#include "game/Game.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

bool in_list(std::span<const std::string_view> list, std::string_view key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

bool is_muti_mode() { return static_load().run().is_muti_mode; }

// The place of a synchronised key in STATE_KEYS, or of an event key after
// them; -1 for any other text. Uploads and change sets name keys by text, and
// this keeps the walks over them to one lookup a key.
constexpr int EVENT_BASE = static_cast<int>(Player::STATE_KEYS.size());
int key_index(std::string_view key) {
    static const std::unordered_map<std::string_view, int> index = [] {
        std::unordered_map<std::string_view, int> m;
        for (std::size_t i = 0; i < Player::STATE_KEYS.size(); ++i) m.emplace(Player::STATE_KEYS[i], static_cast<int>(i));
        for (std::size_t i = 0; i < Player::TRIGGER_CHANGE_STATE_LIST.size(); ++i)
            m.emplace(Player::TRIGGER_CHANGE_STATE_LIST[i], EVENT_BASE + static_cast<int>(i));
        return m;
    }();
    const auto it = index.find(key);
    return it == index.end() ? -1 : it->second;
}

// Which of the synchronised keys, by their place, belong to the host.
constexpr std::array<bool, Player::STATE_KEYS.size()> IS_HOST_KEY = [] {
    std::array<bool, Player::STATE_KEYS.size()> out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        for (const std::string_view k : Player::ONLY_SERVER_CHANGE_STATE_LIST) out[i] = out[i] || k == Player::STATE_KEYS[i];
    return out;
}();

// The same as bits, and the place of a key known when this is compiled.
constexpr StateSlots::Mask HOST_KEYS = [] {
    StateSlots::Mask m = 0;
    for (std::size_t i = 0; i < IS_HOST_KEY.size(); ++i)
        if (IS_HOST_KEY[i]) m |= StateSlots::Mask{1} << i;
    return m;
}();
consteval std::size_t slot(std::string_view key) {
    for (std::size_t i = 0; i < Player::STATE_KEYS.size(); ++i)
        if (Player::STATE_KEYS[i] == key) return i;
    throw "not a synchronised key";
}

}  // namespace

bool Player::is_only_server_key(std::string_view key) { return in_list(ONLY_SERVER_CHANGE_STATE_LIST, key); }
bool Player::is_trigger_key(std::string_view key) { return in_list(TRIGGER_CHANGE_STATE_LIST, key); }

void Player::update_state_dict() {
    StateSlots::Writer d(sync_slots_, state_dict);
    d.put(slot("face_state"), face_state);
    d.put(slot("move_state"), move_state);
    d.put(slot("is_pulling"), is_pulling);
    d.put(slot("is_sneaking"), is_sneaking);
    d.put(slot("is_eating"), is_eating);
    d.put(slot("is_flying"), is_flying);
    d.put(slot("is_frozen"), is_frozen);
    d.put(slot("is_on_fire"), is_on_fire);
    d.put(slot("render_chunk"), render_chunk);
    d.put(slot("gamemode"), gamemode);
    d.put(slot("selected_block_pos"), selected_block_pos);
    d.put(slot("eat_timer"), eat_timer);
    d.put(slot("destroy_timer"), destroy_timer);
    d.put(slot("attack_timer"), attack_timer);
    d.put(slot("shoot_timer"), shoot_timer);
    d.put(slot("pull_amplify_factor"), pull_amplify_factor);
    d.put(slot("attacking_damage"), attacking_damage);
    d.put(slot("attacking_decline_timer"), attacking_decline_timer);
    d.put(slot("sword_breaking_timer"), sword_breaking_timer);
    d.put(slot("position"), position);
    d.put(slot("current_velocity"), current_velocity);
    d.put(slot("selected_item_grid"), selected_item_grid);
    d.put(slot("in_hand_item_name"), in_hand_item_name);
    d.put(slot("health"), health);
    d.put(slot("hunger"), hunger);
    static const std::string solid = "solid", back = "back";
    d.put(slot("current_set_layer"), current_set_layer == BlockLayer::back ? back : solid);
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
    const StateSlots::Mask all = sync_slots_.all();
    // A client reports none of the host's keys; the host takes every key of
    // its own player, and of a client's player only its own keys, sent apart.
    const StateSlots::Mask take = !host ? all & ~HOST_KEYS : owner ? all : HOST_KEYS;
    const StateSlots::Mask to_only_server = host && !owner ? HOST_KEYS : 0;
    sync_slots_.detect_changes(last_state_dict, changed_state_dict, only_server_change_state_dict, take, to_only_server);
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
        const int i = key_index(key);
        return i >= EVENT_BASE || (i >= 0 && !IS_HOST_KEY[static_cast<std::size_t>(i)]);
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
    // The host applies a player's own queued change set: the keys it takes
    // out of it go once the walk is done.
    bool drop_block_list = false, drop_inventory = false;
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        const std::string& key = it.key();
        const Value& value = it.value();
        if (owner && key_index(key) >= EVENT_BASE) continue;
        if (key == "position") {
            double x = 0, y = 0;
            if (read_vec2(value, x, y) && std::isfinite(x) && std::isfinite(y))
                glide_.start(position, {x, y}, StaticLoad::DISPATCH_DELTA_TIME);
        } else if (key == "set_block_list") {
            // Only the host takes a client's changes, and only those it can check.
            if (value.is_array() && g && g->is_host())
                for (const Value& entry : value)
                    if (is_acceptable_reported_change(entry)) set_block_list.push_back(entry);
            drop_block_list = true;
        } else if (key == "inventory") {
            if (g && g->is_host()) take_reported_inventory(value);
            drop_inventory = true;
        } else {
            set_state_field(key, value);
        }
    }
    if (drop_block_list) changed_state_dict.erase("set_block_list");
    if (drop_inventory) changed_state_dict.erase("inventory");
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
    auto flag = [&](bool& field) { field = value_bool(v, field); };
    switch (key_index(key)) {
        case 0: face_state = value_int(v, face_state) < 0 ? -1 : 1; break;
        case 1: {
            const std::string s = value_string(v, move_state);
            if (s == "idle" || s == "walk" || s == "run") move_state = s;
            break;
        }
        case 2: flag(is_pulling); break;
        case 3: flag(is_sneaking); break;
        case 4: flag(is_eating); break;
        case 5: flag(is_flying); break;
        case 6: flag(is_frozen); break;
        case 7: flag(is_on_fire); break;
        case 8:
            render_chunk =
                std::clamp(value_int(v, render_chunk), StaticLoad::RENDER_CHUNK_MIN, StaticLoad::RENDER_CHUNK_MAX);
            break;
        case 9: {
            const std::string s = value_string(v, gamemode);
            if (s == "survival" || s == "creative") gamemode = s;
            break;
        }
        case 10: {
            std::int64_t x = 0, y = 0;
            if (read_vec2i(v, x, y)) selected_block_pos = {x, y};
            break;
        }
        case 11: real(eat_timer); break;
        case 12: real(destroy_timer); break;
        case 13: real(attack_timer); break;
        case 14: real(shoot_timer); break;
        case 15: real(pull_amplify_factor); break;
        case 16: attacking_damage = value_int(v, attacking_damage); break;
        case 17: real(attacking_decline_timer); break;
        case 18: real(sword_breaking_timer); break;
        case 20: vec(current_velocity); break;
        case 21: selected_item_grid = std::clamp<std::int64_t>(value_int(v, selected_item_grid), 0, 8); break;
        // The held item on the model shows it once the held item exists.
        case 22: in_hand_item_name = value_string(v, in_hand_item_name); break;
        case 23: health = value_int(v, health); break;
        case 24: hunger = value_int(v, hunger); break;
        case 25: current_set_layer = value_string(v) == "back" ? BlockLayer::back : BlockLayer::solid; break;
        // Starts the swing on this copy (the presentation plays it).
        case EVENT_BASE + 0: is_punching = value_bool(v, true); break;
        case EVENT_BASE + 2: breaking_tool = value_string(v, breaking_tool); break;
        default: break;  // "position" and the lists are handled by the caller; unknown keys change nothing
    }
}

}  // namespace stratum
