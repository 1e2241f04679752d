// Punches, sword swings and the bow. The owner starts a punch, a swing or a
// draw and fires the shot; the authority resolves every hit, counts the
// sword's timers and makes the arrows that fly.
#include <algorithm>
#include <cmath>

#include "entities/Arrow.h"
#include "entities/BodyOverlap.h"
#include "entities/Player.h"
#include "game/Game.h"
#include "platform/core/Wait.h"
#include "platform/util/Uuid.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

constexpr double SWEEP_WINDOW = 0.25;
constexpr double PUNCH_COOLDOWN = 1.0;
// The host's leeway on a client's punch cooldown (the two clocks drift by a
// frame or so).
constexpr double RELAYED_PUNCH_LEEWAY = 0.1;
// How far from the puncher a relayed punch may land: the input's reach of
// five blocks, and a block for the target's own size and movement.
constexpr double PUNCH_REACH_PX = 6.0 * 50.0;
constexpr double MAX_DRAW_TIME = 2.0;
constexpr double BOW_EXERTION = 10.0;
constexpr double SWORD_EXERTION = 10.0;

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

bool Player::is_sword(const std::string& item_name) { return sword_damage(item_name) > 0; }

std::int64_t Player::sword_damage(const std::string& item_name) {
    const Value& entry = value_at(static_load().game_data().tools_type, item_name);
    return value_int(value_at(entry, "sword"));
}

double Player::sword_cooldown(const std::string& item_name) { return contains(item_name, "GOLD") ? 0.5 : 1.0; }

BodyBox Player::attack_area_box() const {
    return {position.x + attack_area_x - ATTACK_AREA_WIDTH / 2, position.y + ATTACK_AREA_TOP,
            position.x + attack_area_x + ATTACK_AREA_WIDTH / 2, position.y};
}

bool Player::is_attack_target(const Entity& body) const {
    if (&body == this || body.uuid.empty() || body.get_is_freed() || body.get_is_dead()) return false;
    if (body.entity_type == "item" || body.entity_type == "arrow") return false;
    if (const auto* p = dynamic_cast<const PlayerEntity*>(&body); p && p->gamemode == "creative") return false;
    return true;
}

// ---- the punch ----

void Player::start_punch(const std::string& kind, const Value& id) {
    Game* g = game();
    if (!g || is_dead) return;
    const Value args = Value::array({kind, id});
    if (g->is_authority()) {
        punch(args);
    } else {
        g->network().rpc_entity_func_by_uuid(uuid, "punch", args, Value::array({MultiplayerService::HOST_PEER_ID}),
                                             true);
    }
    is_punching = true;
    punch_timer = PUNCH_COOLDOWN;
    if (static_load().run().is_muti_mode) changed_state_dict["is_punching"] = true;
}

Entity* Player::punch_target(const Value& args) const {
    Game* g = game();
    if (!g || !args.is_array() || args.size() < 2) return nullptr;
    const std::string kind = value_string(args[0]);
    if (kind == "player") {
        PlayerEntity* p = g->entities().player_of_peer(value_int(args[1], -1));
        return p && p->gamemode != "creative" ? p : nullptr;
    }
    if (kind == "entity" && args[1].is_string()) return g->get_entity(args[1].get_ref<const std::string&>());
    return nullptr;
}

void Player::punch(const Value& args) {
    Game* g = game();
    if (!g || !g->is_authority()) return;
    Entity* target = punch_target(args);
    if (!target || target->get_is_freed()) return;
    const std::string side = target->position.x < position.x ? "right" : "left";
    const Value hit = Value::array({1, side, target->health, "player_attack", player_name});
    if (auto* p = dynamic_cast<Player*>(target)) p->rpc_damage(hit, true);
    target->get_damage(hit);
}

void Player::receive_punch(const Value& args) {
    // A client's punch: the host holds it to the cooldown and the reach the
    // input allows, whatever the client says.
    if (is_dead || relayed_punch_timer_ > RELAYED_PUNCH_LEEWAY) return;
    const Entity* target = punch_target(args);
    if (!target || std::hypot(target->position.x - position.x, target->position.y - position.y) > PUNCH_REACH_PX)
        return;
    relayed_punch_timer_ = PUNCH_COOLDOWN;
    punch(args);
}

void Player::update_local_punch_timer(double dt) { punch_timer = std::max(0.0, punch_timer - dt); }

// ---- the sword ----

void Player::update_swing() {
    // The punch animation plays for any swing request.
    if (punch_time_ < 0.0) punch_time_ = 0.0;
    Game* g = game();
    if (is_sword(in_hand_item_name) && !is_dead) {
        if (attack_timer <= 0.0 && g && g->is_authority()) attack();
        if (g) g->sound_audio_manager().play_random_audio_at_position("player", "attack", position, 1.0);
        sweep_timer = SWEEP_WINDOW;
        attacking_decline_timer = SWEEP_WINDOW;
        attack_timer = sword_cooldown(in_hand_item_name);
    }
    if (is_owned_here() && static_load().run().is_muti_mode) changed_state_dict["is_punching"] = true;
    is_punching = false;
}

void Player::attack() {
    Game* g = game();
    if (!g || !g->is_authority() || !is_sword(in_hand_item_name) || is_dead) return;
    attacking_list.clear();
    if (is_up_area_colliding) return;
    attacking_damage = sword_damage(in_hand_item_name);
    for (Entity* body : BodyOverlap::find(*g, attack_area_box(), this)) {
        if (get_is_freed() || is_dead) return;
        if (body->get_is_freed()) continue;
        strike(*body, body->position.x < position.x ? "right" : "left");
    }
}

void Player::strike(Entity& body, const std::string& side) {
    if (!is_attack_target(body)) return;
    const NodeHandle<Entity> handle(&body);
    if (std::find(attacking_list.begin(), attacking_list.end(), handle) != attacking_list.end()) return;
    const Value hit = Value::array({attacking_damage, side, body.health, "player_attack", player_name});
    if (auto* p = dynamic_cast<Player*>(&body)) p->rpc_damage(hit, true);
    body.get_damage(hit);
    attacking_list.push_back(handle);
    check_wear_sword();
}

void Player::_on_attack_area_body_entered(Entity& body) {
    Game* g = game();
    if (!g || !g->is_authority() || attacking_decline_timer <= 0.0 || is_dead) return;
    if (!is_up_area_colliding) {
        strike(body, face_state >= 1 ? "left" : "right");
        return;
    }
    start_task(strike_when_head_clear(NodeHandle<Entity>(&body)));
}

Task Player::strike_when_head_clear(NodeHandle<Entity> body) {
    // The task is the player's own: it ends with the player; the body is
    // looked up again after the wait, as it may be gone.
    co_await wait_signal(up_area_colliding_false);
    if (get_is_freed() || attacking_decline_timer <= 0.0 || is_dead) co_return;
    Entity* target = body.get();
    if (!target || target->get_is_freed()) co_return;
    strike(*target, face_state >= 1 ? "left" : "right");
}

void Player::check_wear_sword() {
    if (attacking_list.size() != 1 || gamemode == "creative") return;
    hunger_timer += SWORD_EXERTION;
    wear_and_update_in_hand_tool(1, true);
}

void Player::update_local_attack_timer(double dt) {
    if (attacking_decline_timer > 0.0) attacking_decline_timer -= dt;
    if (attacking_decline_timer <= 0.0 && (attacking_decline_timer < 0.0 || !attacking_list.empty())) {
        attacking_decline_timer = 0.0;
        attacking_list.clear();
    }
    attack_timer = std::max(0.0, attack_timer - dt);
    if (in_hand_item_name != last_in_hand_item_name) {
        if (contains(in_hand_item_name, "SWORD")) attack_timer = sword_cooldown(in_hand_item_name);
        last_in_hand_item_name = in_hand_item_name;
    }
    sword_breaking_timer = std::max(0.0, sword_breaking_timer - dt);
    relayed_punch_timer_ = std::max(0.0, relayed_punch_timer_ - dt);
    // The sweep area reports what walked into it since the last frame.
    if (Game* g = game()) {
        for (Entity* body : attack_area_.update(*g, attack_area_box(), this)) {
            if (get_is_freed()) return;
            if (body && !body->get_is_freed()) _on_attack_area_body_entered(*body);
        }
    }
}

// ---- the bow ----

void Player::update_shoot_timer(double dt) {
    if (is_pulling) {
        shoot_timer += dt;
        if (contains(in_hand_item_name, "BOW")) shoot_timer = std::min(shoot_timer, MAX_DRAW_TIME);
    } else if (shoot_timer != 0.0) {
        shoot_timer = 0.0;
        last_shoot_stage = -1;
    }
}

Vector2 Player::arrow_velocity_for(double draw_time, std::int64_t facing) const {
    const double t = std::clamp(std::isfinite(draw_time) ? draw_time : 0.0, 0.0, MAX_DRAW_TIME);
    return Vector2(arrow_shoot_speed.x * static_cast<double>(facing < 0 ? -1 : 1), arrow_shoot_speed.y) *
           (t / MAX_DRAW_TIME);
}

Vector2 Player::arrow_start_for(double draw_time, std::int64_t facing) const {
    const double t = std::clamp(std::isfinite(draw_time) ? draw_time : 0.0, 0.0, MAX_DRAW_TIME);
    return position + Vector2(30.0 * static_cast<double>(facing < 0 ? -1 : 1), -52.0 - 25.0 * t / MAX_DRAW_TIME);
}

void Player::shoot_arrow() {
    Game* g = game();
    if (!g || !contains(in_hand_item_name, "BOW")) return;
    const bool creative = gamemode == "creative";
    if (!creative && !has_item("ARROW")) return;
    if (!creative) {
        take_one("ARROW");
        // Hunger is the authority's count; a client's shot is charged by the host.
        if (g->is_authority()) hunger_timer += BOW_EXERTION;
        wear_and_update_in_hand_tool(1, false);
        g->interface().refresh_item_grid(*g, 0);
    }
    const Vector2 v = arrow_velocity_for(shoot_timer, face_state);
    const Vector2 at = arrow_start_for(shoot_timer, face_state);
    const std::string u = random_uuid_v4();
    const Value list =
        Value::array({u, u, vec2(at.x, at.y), vec2(v.x, v.y), vec2(v.x, v.y), "player", uuid, player_name, true});
    if (!static_load().run().is_muti_mode) {
        summon_arrow(list);
    } else if (g->is_host()) {
        summon_arrow(list);
        g->network().rpc_entity_func_by_uuid(uuid, "summon_arrow", list, "others", true);
    } else {
        // The host makes the arrow and sends it to everyone, this peer too.
        g->network().rpc_entity_func_by_uuid(uuid, "summon_arrow", list,
                                             Value::array({MultiplayerService::HOST_PEER_ID}), true);
    }
}

Arrow* Player::summon_arrow(const Value& args) {
    Game* g = game();
    if (!g || !g->arrows || !args.is_array() || args.size() < 9) return nullptr;
    Value list = args;
    // Only the authority moves arrows; the others place them as it says.
    if (!g->is_authority()) list[3] = vec2(0.0, 0.0);
    auto made = std::make_unique<Arrow>();
    if (!made->init(list) || g->get_entity(made->uuid)) return nullptr;
    g->sound_audio_manager().play_random_audio_at_position("random", "bow_shoot", position, 1.0);
    Arrow* arrow = g->arrows->add_child(std::move(made));
    g->entities().add(*arrow);
    return arrow;
}

void Player::receive_summon_arrow(const Value& args, std::int64_t sender_peer_id) {
    Game* g = game();
    if (!g) return;
    if (!g->is_host()) {
        summon_arrow(args);
        return;
    }
    // A client's shot: the host keeps only the draw time it implies. The
    // shooter is the sender's own player, the speed and the start point are
    // what a draw of at most 2 s gives, the uuid is the host's, and outside
    // creative mode the arrow comes out of the host's view of the slots.
    if (sender_peer_id != player_peer_id || is_dead || !contains(in_hand_item_name, "BOW")) return;
    if (!args.is_array() || args.size() < 9) return;
    double vx = 0, vy = 0;
    if (!read_vec2(args[3], vx, vy) || !std::isfinite(vx) || !std::isfinite(vy)) return;
    const double full = std::hypot(arrow_shoot_speed.x, arrow_shoot_speed.y);
    const double draw = std::clamp(std::hypot(vx, vy) / full, 0.0, 1.0) * MAX_DRAW_TIME;
    const std::int64_t facing = vx < 0.0 ? -1 : 1;
    if (gamemode != "creative") {
        if (!has_item("ARROW")) return;
        take_one("ARROW");
        hunger_timer += BOW_EXERTION;
    }
    const Vector2 v = arrow_velocity_for(draw, facing);
    const Vector2 at = arrow_start_for(draw, facing);
    const std::string u = random_uuid_v4();
    const Value list =
        Value::array({u, u, vec2(at.x, at.y), vec2(v.x, v.y), vec2(v.x, v.y), "player", uuid, player_name, true});
    summon_arrow(list);
    g->network().rpc_entity_func_by_uuid(uuid, "summon_arrow", list, "others", true);
}

void Player::play_successful_hit_audio(const Value&) {
    Game* g = game();
    if (!g || !is_owned_here()) return;
    g->sound_audio_manager().play_random_audio_at_position("random", "successful_hit", position, 1.0);
}

// ---- arrows in the slots ----

bool Player::has_item(const std::string& item_name) const { return if_clear_item_amount(item_name, 1) >= 1; }

void Player::take_one(const std::string& item_name) {
    if (clear_item(item_name, 1) > 0) inventory_dict = calculate_inventory_dict(inventory_value());
}

bool Player::take_picked_up_arrow() {
    Game* g = game();
    if (!g || !g->is_authority()) return false;
    // Only a whole arrow that fits is taken; the same pick-up runs on the
    // player's other copies.
    if (if_get_item_left("ARROW", 1, 0, 36) != 0) return false;
    const Value args = Value::array({"ARROW", 1, 0, 36, true});
    get_item(args);
    inventory_dict = calculate_inventory_dict(inventory_value());
    if (g->is_host()) g->network().rpc_entity_func_by_uuid(uuid, "get_item", args, "others", true);
    return true;
}

}  // namespace stratum
