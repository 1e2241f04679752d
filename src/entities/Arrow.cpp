/*
 * Flight, sticking, striking and removal of an arrow. On the authority each frame moves the body,
 * lets the head sense blocks and bodies at the new place, then runs the timers, the state and
 * finally gravity for the next frame; a client only updates the picture. Two velocities are kept:
 * velocity drives the motion and drops to zero on a stop, while current_velocity remembers the
 * last sideways flight and gives the picture angle, the strike's side and its damage. Removal can
 * happen in the middle of a frame, so the steps check for it as they go.
 */
#include "entities/Arrow.h"

#include <cmath>

#include "entities/Player.h"
#include "entities/StateSync.h"
#include "game/Game.h"
#include "platform/gfx/DrawContext.h"
#include "platform/physics/Gravity.h"
#include "platform/physics/TileCells.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

bool finite_pair(const Value& v, Vector2& out) {
    double x = 0, y = 0;
    // The output is written only after every check has passed, so a refused pair leaves the
    // caller's value as it was.
    if (!read_vec2(v, x, y) || !std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > PHYSICS_WORLD_LIMIT_PX ||
        std::fabs(y) > PHYSICS_WORLD_LIMIT_PX)
        return false;
    out = {x, y};
    return true;
}

bool is_undead_kind(const std::string& type) {
    for (const Value& kind : static_load().game_data().undead_mob_list)
        if (kind.is_string() && kind.get_ref<const std::string&>() == type) return true;
    return false;
}

}  // namespace

Arrow::Arrow() : WorldEntity("arrow") {
    health = 20;
    fire_damage_timer = BURN_AWAY_TIME;
    body_.shape = {{-BODY_HALF, -BODY_HALF}, {2 * BODY_HALF, 2 * BODY_HALF}};
    body_.colliding_cell = [this](std::int64_t x, std::int64_t y) { return is_solid_cell(x, y); };
}

bool Arrow::init(const Value& args) {
    // All the checks that can fail come before the first assignment, so a refused list changes
    // nothing.
    if (!args.is_array() || args.size() < 9 || !args[0].is_string()) return false;
    Vector2 at, v, cv;
    if (!finite_pair(args[2], at) || !finite_pair(args[3], v) || !finite_pair(args[4], cv)) return false;
    uuid = args[0].get_ref<const std::string&>();
    entity_name = value_string(args[1], uuid);
    position = at;
    last_pos = at;
    velocity = v;
    current_velocity = cv;
    shooter_type = value_string(args[5], "null");
    shooter_uuid = value_string(args[6], "null");
    shooter_name = value_string(args[7], "null");
    is_undead_damage = value_bool(args[8], false);
    if (std::hypot(cv.x, cv.y) > 0.0) picture_angle = std::atan2(cv.y, cv.x);
    set_name(uuid);
    chunk_pos = chunk_of_point(position.x, position.y);
    return true;
}

void Arrow::ready() {
    chunk_pos = chunk_of_point(position.x, position.y);
    // An arrow whose chunk has no record is listed nowhere; it still flies.
    if (Game* g = game(); g && g->chunks().record(chunk_pos)) g->register_entity_in_chunk(*this);
    update_state_dict();
}

double Arrow::strike_damage(Vector2 speed, const std::string& shooter) {
    // At speed (900, 400) the length is about 985, and 985 / 300 floors to 3: a player's arrow
    // does 3, another's 1. Below 300 px/s the result is 0.
    const double whole = std::floor(std::hypot(speed.x, speed.y) / 300.0);
    return shooter == "player" ? whole : whole / 3.0;
}

bool Arrow::is_solid_cell(std::int64_t x, std::int64_t y) const {
    const Game* g = game();
    // With no game to ask, no cell is solid.
    if (!g) return false;
    const std::int64_t id = g->get_block_id({x, y}, BlockLayer::solid);
    return id != 0 && !static_load().block_info().at(id).untouchable;
}

// ---- the frame ----

void Arrow::process(double dt) {
    WorldEntity::process(dt);
    Game* g = game();
    if (!g) return;
    const bool authority = g->is_authority();
    // A frozen arrow is not moved, but its head still senses and its timers still run.
    if (authority && !is_frozen) {
        body_.position = {position.x, position.y};
        const Vec2 after = body_.move_and_slide({velocity.x, velocity.y}, dt);
        position = {body_.position.x, body_.position.y};
        velocity = {after.x, after.y};
    }
    // Sensing follows the move so that the head is tested where the arrow is now. It may remove
    // the arrow, hence the check after it.
    if (authority) sense();
    if (get_is_freed()) return;
    update_animation_by_data();
    if (!authority) return;
    update_local_disappear_timer(dt);
    if (get_is_freed()) return;
    // Runs before gravity is added, so it sees the velocity the slide left behind; a resting body
    // still has exactly zero vertical speed here.
    update_current_velocity();
    update_local_fire_damage_by_data(dt);
    if (get_is_freed()) return;
    update_local_state_dict();
    update_local_changed_state_dict();
    update_local_gravity(dt);
}

void Arrow::sense() {
    Game* g = game();
    if (!g) return;
    const BodyBox head{position.x - HEAD_HALF, position.y - HEAD_HALF, position.x + HEAD_HALF, position.y + HEAD_HALF};
    const bool in_solid = any_cell_colliding([this](std::int64_t x, std::int64_t y) { return is_solid_cell(x, y); },
                                             Aabb{{head.left, head.top}, {head.right, head.bottom}});
    // Only a change of state calls a handler, so an arrow that stays in a block sticks and sounds
    // once, not every frame.
    if (in_solid != head_in_solid_) {
        head_in_solid_ = in_solid;
        in_solid ? _on_collide_area_solid_entered() : _on_collide_area_solid_exited();
    }
    if (get_is_freed()) return;
    // The update gives only bodies that have newly come into the head's box. One that stays inside
    // is not reported again until it has left and returned.
    for (Entity* body : head_.update(*g, head, this)) {
        // A body entered may be gone once an earlier one was struck.
        if (get_is_freed() || is_entity_hit) return;
        if (body && !body->get_is_freed()) _on_collide_area_body_entered(*body);
    }
}

void Arrow::update_animation_by_data() {
    const Game* g = game();
    const bool client = g && g->is_client();
    // A client does not run the move above, so its own velocity says nothing about flight and is
    // not required there.
    if (std::hypot(current_velocity.x, current_velocity.y) > 0.0 && (std::hypot(velocity.x, velocity.y) > 0.0 || client))
        picture_angle = std::atan2(current_velocity.y, current_velocity.x);
    is_flame_shown = is_on_fire;
}

void Arrow::update_current_velocity() {
    // Come to rest on something: no more sliding sideways. A level shot
    // also starts with no vertical speed, so only a body on the floor rests.
    if (current_velocity.x != 0.0 && velocity.y == 0.0 && body_.is_on_floor()) velocity.x = 0.0;
    // Once sideways motion ends, the last flight velocity is kept, so a stuck or falling arrow
    // still points the way it flew.
    if (velocity.x != 0.0) current_velocity = velocity;
}

void Arrow::update_local_gravity(double dt) {
    if (is_block_attached || is_frozen) return;
    if (!body_.is_on_floor()) velocity.y += GRAVITY * dt;
}

void Arrow::update_local_disappear_timer(double dt) {
    // A player's arrow never counts down; it waits to be picked up.
    if (shooter_type == "player") return;
    if (disappear_timer > 0.0) disappear_timer -= dt;
    if (disappear_timer <= 0.0) remove_everywhere();
}

void Arrow::update_local_fire_damage_by_data(double dt) {
    // The flag follows the lasting timer, and a new fire restarts the burn clock at 4 s. A fire of
    // 3 s runs out first and the arrow survives it; one of 8 s removes the arrow after 4.
    if (fire_lasting_timer <= 0.0 && is_on_fire) is_on_fire = false;
    if (fire_lasting_timer > 0.0 && !is_on_fire) {
        is_on_fire = true;
        fire_damage_timer = BURN_AWAY_TIME;
    }
    if (fire_lasting_timer > 0.0) fire_lasting_timer = std::max(fire_lasting_timer - dt, 0.0);
    if (fire_lasting_timer <= 0.0) return;
    if (fire_damage_timer > 0.0) fire_damage_timer -= dt;
    if (fire_damage_timer <= 0.0) remove_everywhere();
}

void Arrow::unfreeze() {
    // Put back into a chunk that just loaded: it falls from rest.
    WorldEntity::unfreeze();
    velocity = {};
}

void Arrow::remove_everywhere() {
    // Several paths can ask for removal; a repeated call ends here, so peers are not told twice.
    if (get_is_freed()) return;
    Game* g = game();
    if (g && g->is_host()) g->network().rpc_entity_func_by_uuid(uuid, "destroy_entity", Value::array(), "others", true);
    destroy_entity(Value::array());
}

// ---- what the head touches ----

void Arrow::hit_block(const Value&) {
    if (Game* g = game()) g->sound_audio_manager().play_random_audio_at_position("random", "bow_hit", position, 1.0);
    // Being attached switches gravity off; without it the arrow would start to fall out of the
    // block in the same frame.
    is_block_attached = true;
    velocity = {};
}

void Arrow::_on_collide_area_solid_entered() {
    Game* g = game();
    if (!g || g->is_client() || is_entity_hit) return;
    hit_block(Value::array());
    if (g->is_host()) g->network().rpc_entity_func_by_uuid(uuid, "hit_block", Value::array(), "others", true);
}

// When the block around the head goes away, gravity applies again and the arrow drops.
void Arrow::_on_collide_area_solid_exited() { is_block_attached = false; }

void Arrow::_on_collide_area_body_entered(Entity& body) {
    Game* g = game();
    if (!g || g->is_client() || is_entity_hit || get_is_freed()) return;
    if (&body == this || body.uuid.empty() || body.entity_type == "item" || body.entity_type == "arrow") return;
    auto* player = dynamic_cast<Player*>(&body);
    // Picking up is tried before the creative test, so a creative player can collect a stuck arrow
    // too. Only arrows shot by players qualify.
    if (player && is_block_attached && shooter_type == "player") {
        try_pick_up(*player);
        if (get_is_freed()) return;
    }
    // A creative player stops the arrow without using it up: no hit is marked, and it falls from
    // there.
    if (player && player->gamemode == "creative") {
        velocity = {};
        return;
    }
    if (body.get_is_dead() || is_block_attached || is_frozen) return;
    if (!is_undead_damage && is_undead_kind(body.entity_type)) return;
    // Names the side the arrow came from: one flying left, with negative x, strikes from the
    // right.
    const std::string side = current_velocity.x < 0.0 ? "right" : "left";
    const double damage = strike_damage(current_velocity, shooter_type);
    // Too slow to hurt: the arrow is not marked as having hit and carries on.
    if (damage <= 0.0) return;
    // A player's damage is sent as an integer. Other shooters' damage stays a real number, because
    // a third of a whole point may be a fraction.
    Value hit = Value::array({shooter_type == "player" ? Value(static_cast<std::int64_t>(damage)) : Value(damage), side,
                              body.health, "arrow_attack", shooter_type + "." + shooter_uuid + "." + shooter_name});
    // The damage may remove the body, so it is reached through a handle afterwards and not through
    // the reference.
    const NodeHandle<Entity> target(&body);
    if (player) player->rpc_damage(hit, true);
    body.get_damage(hit);
    if (Entity* still = target.get(); still && is_on_fire && !still->is_on_fire) {
        still->is_on_fire = true;
        still->fire_lasting_timer = IGNITE_TIME;
    }
    if (shooter_type == "player") {
        // The shooter may be gone by now; the lookup then yields no player and the hit sound is
        // skipped.
        if (auto* shooter = dynamic_cast<Player*>(g->get_entity(shooter_uuid))) {
            if (shooter->player_peer_id == MultiplayerService::HOST_PEER_ID)
                shooter->play_successful_hit_audio(Value::array());
            else
                g->network().rpc_entity_func_by_uuid(shooter_uuid, "play_successful_hit_audio", Value::array(),
                                                     Value::array({shooter->player_peer_id}), true);
        }
    }
    // Set before the removal so that sense stops handing over further bodies and one arrow strikes
    // only once.
    is_entity_hit = true;
    remove_everywhere();
}

void Arrow::try_pick_up(Player& player) {
    // If the player does not take it, the arrow stays stuck where it is.
    if (!player.take_picked_up_arrow()) return;
    remove_everywhere();
}

void Arrow::draw(DrawContext& context) {
    // A shaft along the flight with a darker head at its front.
    const double c = std::cos(picture_angle), s = std::sin(picture_angle);
    // Eleven squares with centres 3 px apart, from -15 to +15 along the angle: the last two are
    // the head, the first two the pale tail.
    for (int i = -5; i <= 5; ++i) {
        const auto x = static_cast<float>(c * i * 3.0), y = static_cast<float>(s * i * 3.0);
        const Color color = i >= 4 ? Color(0.55f, 0.55f, 0.6f, 1) : i <= -4 ? Color(0.9f, 0.9f, 0.9f, 1)
                                                                             : Color(0.45f, 0.3f, 0.15f, 1);
        context.fill_rect({x - 1.5f, y - 1.5f, 3.0f, 3.0f}, color);
    }
    if (is_flame_shown) context.fill_rect({-4.0f, -10.0f, 8.0f, 8.0f}, Color(1.0f, 0.5f, 0.1f, 0.8f));
}

// ---- synchronisation ----

void Arrow::update_state_dict() {
    StateSync::put(state_dict, "position", position);
    StateSync::put(state_dict, "is_on_fire", is_on_fire);
    // The picture angle is not sent; a peer works it out from this velocity.
    StateSync::put(state_dict, "current_velocity", current_velocity);
}

void Arrow::set_state_field(const std::string& key, const Value& value) {
    if (key == "current_velocity") {
        Vector2 v;
        // A bad pair is dropped and the old value kept; the key never goes on to the base class.
        if (finite_pair(value, v)) current_velocity = v;
        return;
    }
    WorldEntity::set_state_field(key, value);
}

}  // namespace stratum
