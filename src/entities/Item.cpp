/*
 * Runs a dropped stack from its checked start values to its pick-up, merge or burning. Argument
 * lists in three layouts become one Start, which start copies into the fields. Each frame process
 * moves the stack, and on the authority it then applies fire, gravity, attraction and the pick-up
 * delay before update_sensors looks for contacts. Contacts with a like stack are claimed for a
 * later merging pass, and contacts with a player may hand the items over, which the host repeats
 * to its clients. Facts and looks that depend on the item name are cached until the name changes.
 */
#include "entities/Item.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "calc/GameCalculator.h"
#include "entities/ItemGrid.h"
#include "entities/ItemPictures.h"
#include "entities/Player.h"
#include "entities/StateSync.h"
#include "game/Game.h"
#include "platform/gfx/DrawContext.h"
#include "platform/image/ImageOps.h"
#include "platform/physics/Gravity.h"
#include "platform/util/Text.h"
#include "world/BlockInfoTable.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

// A player inside a sensor.
struct Touch {
    std::uint64_t id;
    Entity* body;
};

// Both coordinates must be finite and strictly inside the physics world, so a list from a peer
// cannot place a stack at NaN or far outside it.
bool finite_point(double x, double y) {
    return std::isfinite(x) && std::isfinite(y) && std::fabs(x) < PHYSICS_WORLD_LIMIT_PX &&
           std::fabs(y) < PHYSICS_WORLD_LIMIT_PX;
}

// The values every list shares, checked once: a name, a sane point, an amount.
std::optional<Item::Start> make_start(const Value& uuid, const Value& name, const Value& position,
                                      const Value& amount, const Value& no_collect, const Value& x_velocity) {
    double x = 0, y = 0;
    if (!uuid.is_string() || !name.is_string() || !read_vec2(position, x, y) || !finite_point(x, y)) return std::nullopt;
    Item::Start s;
    s.uuid = uuid.get_ref<const std::string&>();
    s.name = name.get_ref<const std::string&>();
    if (s.uuid.empty() || s.name.empty() || s.name == "AIR") return std::nullopt;
    s.position = {x, y};
    s.amount = value_int(amount, 1);
    if (s.amount <= 0) return std::nullopt;
    const double nc = value_real(no_collect, 2.0);
    // The delay is held to 0 to 60 s: 90 becomes 60 and -1 becomes 0. NaN or infinity is replaced
    // by 2 before it can reach the timer, where a NaN would never count down.
    s.no_collect_time = std::isfinite(nc) ? std::clamp(nc, 0.0, 60.0) : 2.0;
    const double vx = value_real(x_velocity, 0.0);
    s.x_velocity = std::isfinite(vx) ? std::clamp(vx, -StaticLoad::MAX_SPEED, StaticLoad::MAX_SPEED) : 0.0;
    return s;
}

std::uint64_t node_key(NodeId id) { return ItemGrid::id_key(id); }

// The empty argument list of a destroy: made once, a heap merges many stacks a frame.
const Value& no_args() {
    static const Value empty = Value::array();
    return empty;
}

// An index past the end gives a null value. A short list therefore reaches make_start, which
// refuses it when the uuid, name or position is absent.
Value at(const Value& list, std::size_t i) { return list.is_array() && i < list.size() ? list[i] : Value(); }

Color hex_color(const Value& v) {
    const std::string text = value_string(v);
    std::string digits = text.rfind('#', 0) == 0 ? text.substr(1) : text;
    // Exactly six hex digits are required, which keeps stoul from throwing; other text gives the
    // default colour. "#FF8000" gives red 1.0, green about 0.5 and blue 0.
    if (digits.size() != 6 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return {};
    const auto n = std::stoul(digits, nullptr, 16);
    return {static_cast<float>((n >> 16) & 0xff) / 255.0f, static_cast<float>((n >> 8) & 0xff) / 255.0f,
            static_cast<float>(n & 0xff) / 255.0f, 1.0f};
}

// The picture multiplied by a tint and laid over `dst`.
void lay_tinted(Image& dst, const Image& src, const Color& tint) {
    if (src.empty()) return;
    const Image sized = src.width == dst.width && src.height == dst.height ? src : resize_image(src, dst.width, dst.height);
    for (int y = 0; y < dst.height; ++y)
        for (int x = 0; x < dst.width; ++x) {
            const Rgba s = sized.at(x, y);
            if (s.a == 0) continue;
            const Rgba d = dst.at(x, y);
            const float a = static_cast<float>(s.a) / 255.0f;
            // Ordinary alpha blending per channel, with the tint applied to the source first: an
            // opaque 200 with tint 0.5 becomes 100, whatever lies below.
            auto mix = [&](std::uint8_t sc, float t, std::uint8_t dc) {
                return static_cast<std::uint8_t>(std::clamp(static_cast<float>(sc) * t * a + static_cast<float>(dc) * (1 - a), 0.0f, 255.0f));
            };
            // The result keeps the larger of the two alphas, so a faint overlay does not thin out
            // the picture under it.
            dst.set(x, y, {mix(s.r, tint.r, d.r), mix(s.g, tint.g, d.g), mix(s.b, tint.b, d.b),
                           static_cast<std::uint8_t>(std::max<int>(s.a, d.a))});
        }
}

}  // namespace

Item::Item() : WorldEntity("item") {
    fire_damage_timer = BURN_TIME;
    body_.shape = {{-HALF_SIZE, -2 * HALF_SIZE}, {2 * HALF_SIZE, 2 * HALF_SIZE}};
    body_.position = {position.x, position.y};
    // The callback holds this pointer, so the item must stay at its address while body_ lives. The
    // game is looked up at each call, because the item is built before it joins a scene; without a
    // game no cell stops it.
    body_.colliding_cell = [this](std::int64_t x, std::int64_t y) {
        const Game* g = game();
        return g && stops_stack(*g, x, y);
    };
}

bool Item::stops_stack(const Game& game, std::int64_t x, std::int64_t y) {
    return ItemGrid::floor_of(game).floor_stops(game, x, y);
}

bool Item::rests_on_floor(const Game& game) const {
    // The frame's floor check, asked of the scene directly: every stack
    // makes it every frame.
    CellRect cells;
    if (!KinematicBody::floor_cells_of(box(), cells)) return false;
    ItemGrid& floor = ItemGrid::floor_of(game);
    // One stopping cell under any part of the width is enough, so a stack that hangs half over an
    // edge still rests.
    for (std::int64_t c = cells.x0; c <= cells.x1; ++c)
        if (floor.floor_stops(game, c, cells.y0)) return true;
    return false;
}

// Reads the order that init_args writes: uuid, name, position, amount, no-collect time, x
// velocity. The two must be changed together.
std::optional<Item::Start> Item::from_init_args(const Value& args) {
    return make_start(at(args, 0), at(args, 1), at(args, 2), at(args, 3), at(args, 4), at(args, 5));
}

// Here the uuid comes last and the x velocity stands before the no-collect time, the reverse of
// the init order, hence the crossed indices 5 and 4.
std::optional<Item::Start> Item::from_create_args(const Value& args) {
    if (value_string(at(args, 0)) != "item") return std::nullopt;
    return make_start(at(args, 6), at(args, 1), at(args, 2), at(args, 3), at(args, 5), at(args, 4));
}

// The same order as the create list without its leading word, so each index is one lower.
std::optional<Item::Start> Item::from_summon_args(const Value& args) {
    return make_start(at(args, 5), at(args, 0), at(args, 1), at(args, 2), at(args, 4), at(args, 3));
}

Value Item::init_args(const Start& s) {
    return Value::array({s.uuid, s.name, vec2(s.position.x, s.position.y), s.amount, s.no_collect_time, s.x_velocity});
}

// A refused list returns false before any field has been touched.
bool Item::init(const Value& args) {
    const auto s = from_init_args(args);
    if (!s) return false;
    start(*s);
    return true;
}

// Expects values that have passed make_start, since nothing is checked again here. The name must
// be set before refresh_model, which derives the look and stack size from it.
void Item::start(const Start& s) {
    uuid = s.uuid;
    set_name(s.uuid);
    item_name = s.name;
    item_amount = s.amount;
    position = s.position;
    last_pos = position;
    chunk_pos = chunk_of_point(position.x, position.y);
    no_collect_timer = s.no_collect_time;
    velocity = {s.x_velocity, 0.0};
    refresh_model();
}

void Item::ready() {
    WorldEntity::ready();
    update_state_dict();
    Game* g = game();
    if (!g) return;
    // Worked out again from the present position, so that the stack is registered under the chunk
    // it stands in now, even if it was moved after start.
    chunk_pos = chunk_of_point(position.x, position.y);
    g->register_entity_in_chunk(*this);
    // A drop with no pick-up delay goes at once to a player standing by it.
    if (no_collect_timer == 0.0) {
        for (const auto& entry : g->entities().player_peer_dict()) {
            PlayerEntity* p = g->entities().player_of_peer(entry.first);
            if (!p || p->get_is_dead()) continue;
            if (std::fabs(p->position.y - position.y) <= START_ATTRACT_Y &&
                std::fabs(p->position.x - position.x) <= START_ATTRACT_X) {
                // The first living player within reach in the dictionary's order becomes the
                // target, not necessarily the nearest one.
                attract_target = NodeHandle<PlayerEntity>(p);
                break;
            }
        }
    }
}

void Item::update_state_dict() {
    StateSync::put(state_dict, "position", position);
    StateSync::put(state_dict, "is_on_fire", is_on_fire);
}

void Item::set_state_field(const std::string& key, const Value& value) {
    // Other keys are ignored here, and the present flag is passed as the fallback for a value that
    // cannot be read.
    if (key == "is_on_fire") is_on_fire = value_bool(value, is_on_fire);
}

void Item::update_item(std::int64_t amount) {
    // An amount of zero or less is ignored; a stack that is used up goes through destroy_entity
    // instead.
    if (amount <= 0) return;
    item_amount = amount;
    refresh_model();
}

void Item::combine_item(const std::string& other_uuid) {
    Game* g = game();
    if (!g || other_uuid == uuid) return;
    // A uuid that the scene does not know leaves both stacks as they are.
    if (Entity* other = g->get_entity(other_uuid)) combine_with(*other);
}

// Merges the other stack into this one as far as the stack size allows. It checks everything
// again, because a claim is carried out later than the contact and either stack may have changed
// by then. Durable items are never merged.
void Item::combine_with(Entity& body) {
    auto* other = dynamic_cast<Item*>(&body);
    if (!game() || !other || other == this || other->get_is_freed() || other->item_name != item_name) return;
    const Facts& f = facts();
    if (f.durable) return;
    const std::int64_t S = f.stack_size;
    const std::int64_t A = item_amount, B = other->item_amount;
    if (A + B <= S) {
        // The speeds are averaged by amount: 10 items at 40 px/s joined with 30 at rest move on at
        // 10 px/s.
        velocity.x = (static_cast<double>(A) * velocity.x + static_cast<double>(B) * other->velocity.x) /
                     static_cast<double>(A + B);
        item_amount = A + B;
        refresh_model();
        other->destroy_entity(no_args());
        return;
    }
    // With a stack size of 64, 40 and 30 become 64 and 6. A stack already above the limit is not
    // cut down: 70 and 10 stay 70 and 10. The other stack keeps at least one item in either case.
    item_amount = std::max(S, A);
    other->item_amount = A + B - item_amount;
    refresh_model();
    other->refresh_model();
}

const Item::Facts& Item::facts() {
    // item_name can be set directly, so the cache is compared with it before each read; the facts
    // then belong to the present name.
    sync_name();
    return facts_;
}

void Item::sync_name() {
    if (facts_name_ == item_name) return;
    const StaticLoad& sl = static_load();
    facts_name_ = item_name;
    // The hash lets the sensors compare names as numbers. Two names may share a hash, so
    // meet_stack still compares the texts.
    name_key_ = std::hash<std::string>{}(item_name);
    facts_.durable = sl.get_is_durable_by_name(item_name);
    facts_.stack_size = sl.get_max_amount_by_name(item_name);
    // Cleared first, so that a tint or overlay of the former name does not stay on the new look.
    model_ = {};
    const std::string lower = to_lower(item_name);
    // The cube look needs both a high enough model type and an entry in the block ids; an item
    // that has just one of them falls through to the flat pictures.
    if (sl.get_item_model_type_by_name(item_name) >= 3 && sl.game_data().block_ids.contains(item_name)) {
        model_.kind = ModelKind::cube;
        model_.picture = "ModelBlocks/" + lower + ".png";
    } else if (item_name.find("SPAWN_EGG") != std::string::npos) {
        model_.kind = ModelKind::spawn_egg;
        model_.picture = "Items/spawn_egg.png";
        model_.overlay = "Items/spawn_egg_overlay.png";
        const Value& colors = value_at(sl.game_data().spawn_egg_colors, item_name);
        // Without two listed colours the egg keeps its default tints.
        if (colors.is_array() && colors.size() >= 2) {
            model_.base_tint = hex_color(colors[0]);
            model_.overlay_tint = hex_color(colors[1]);
        }
    } else {
        model_.picture = "Items/" + lower + ".png";
    }
}

void Item::refresh_model() {
    // The look of a name is worked out once: merges and pick-ups change only the amount.
    sync_name();
    item_model_type = model_.kind == ModelKind::cube ? "block" : "item";
    model_.second_copy = item_amount >= 2 && !facts_.durable;
    // The picture is composed again at the next draw, so this is cheap to call where no drawing
    // context exists.
    picture_ready_ = false;
}

// ---- boxes ----

Aabb Item::box() const { return box_at(position); }

Aabb Item::collide_area() const {
    Aabb b = box();
    // y grows downwards, so the extra reach is taken off the minimum and widens the sensor
    // upwards, not downwards.
    b.min = b.min - Vec2{COLLIDE_MARGIN, COLLIDE_MARGIN + COLLIDE_REACH_UP};
    b.max = b.max + Vec2{COLLIDE_MARGIN, COLLIDE_MARGIN};
    return b;
}

Aabb Item::attract_area() const {
    return {{position.x - ATTRACT_HALF_WIDTH, position.y - ATTRACT_HALF_HEIGHT},
            {position.x + ATTRACT_HALF_WIDTH, position.y + ATTRACT_HALF_HEIGHT}};
}

Aabb Item::body_box(const Entity& body) {
    // A body that is not an item is measured as a player, so other kinds would get a player's box.
    if (const auto* item = dynamic_cast<const Item*>(&body)) return item->box();
    return player_box(body);
}

Aabb Item::player_box(const Entity& body) {
    // A player's body: its position is the point between its feet.
    return {{body.position.x - PlayerBody::WIDTH / 2, body.position.y - PlayerBody::HEIGHT},
            {body.position.x + PlayerBody::WIDTH / 2, body.position.y}};
}

// ---- the sensors ----

void Item::on_body_attract_entered(Entity& body) {
    // A stack still under its pick-up delay ignores the entry although update_sensors has recorded
    // it; update_no_collect clears the record so that the entry is seen again.
    if (body.uuid == uuid || no_collect_timer > 0.0) return;
    auto* p = dynamic_cast<PlayerEntity*>(&body);
    if (!p || p->get_is_dead()) return;
    attract_target = NodeHandle<PlayerEntity>(p);
}

void Item::on_body_attract_exited(Entity& body) {
    if (body.uuid == uuid || no_collect_timer > 0.0) return;
    auto* p = dynamic_cast<PlayerEntity*>(&body);
    // Only the player being followed ends the pull by leaving; another one walking out changes
    // nothing.
    if (p && attract_target.get() == p) attract_target = {};
}

void Item::on_body_collide_entered(Entity& body) {
    Game* g = game();
    if (!g || !g->is_authority() || &body == this || get_is_freed()) return;
    if (auto* other = dynamic_cast<Item*>(&body)) {
        // The two equal zero keys pass the hash test, which leaves the decision to the name
        // comparison.
        meet_stack(*g, *other, 0, 0);
        return;
    }
    auto* p = dynamic_cast<Player*>(&body);
    if (!p || p->get_is_dead() || no_collect_timer > 0.0) return;
    // A dry run of the pick-up: if no item of the stack would fit, nothing is taken and no call is
    // sent.
    if (p->if_get_item_left(item_name, item_amount, 0, 36) >= item_amount) return;
    const Value args = Value::array({item_name, item_amount, 0, 36, true});
    const std::int64_t left = p->get_item(args);
    p->report_pick_up(item_name);
    const bool host = g->is_host();
    const Value host_only = Value::array({MultiplayerService::HOST_PEER_ID});
    // The clients repeat the same pick-up with the same arguments; the host is excluded because it
    // has just done it.
    if (host) g->network().rpc_entity_func_by_uuid(p->uuid, "get_item", args, host_only, false);
    if (left > 0) {
        // A partial pick-up: if 10 were offered and 4 did not fit, the stack lives on with 4 and
        // the clients are told that amount.
        item_amount = left;
        refresh_model();
        if (host) g->network().rpc_entity_func_by_uuid(uuid, "update_item", Value::array({left}), host_only, false);
        return;
    }
    // Everything was taken. The stack is freed inside this handler, so the caller must test
    // get_is_freed before going on with it.
    destroy_entity(Value::array());
    if (host) g->network().rpc_entity_func_by_uuid(uuid, "destroy_entity", Value::array(), host_only, false);
}

// Claims a merge without carrying it out. The keys are compared first because that is cheap, then
// the names settle a shared hash.
void Item::meet_stack(Game& g, Item& other, std::uint64_t other_key, std::uint64_t own_key) {
    // The first of two touching stacks to see the other absorbs it.
    if (other_key == own_key && other.item_name == item_name && !other.get_is_freed())
        g.item_to_combine.claim(*this, other);
}

// Finds who entered and who left by comparing this frame's contacts with those kept from the last
// one. The handlers therefore run once per entry, not on every frame of a contact.
void Item::update_sensors() {
    Game* g = game();
    if (!g || get_is_freed()) return;
    ItemGrid& grid = ItemGrid::of(*g);
    // The others read where this stack stands now from the grid.
    ItemGrid::Entry* own = grid.entry_of(*this);
    if (own) own->at = position;
    const Aabb collide = collide_area();
    const bool authority = g->is_authority();
    const std::uint64_t own_key = name_key_;
    // The bodies inside the collision sensor now that matter: stacks of the
    // same item in the grid's order, then players.
    ContactIds<1> now;
    ContactIds<1>::Spill now_more;
    // A stack entering is met at once (on the authority): meeting only
    // claims it for the merging pass, so it changes nothing the rest of the
    // look reads. A stack freed during the frame still stands in the grid;
    // meet_stack looks again before it claims one, and a freed body never comes back.
    grid.for_each_near(collide, [&](const ItemGrid::Entry& other) {
        // The number comparison comes first and drops most unlike stacks before their boxes are
        // worked out.
        if (other.name_key != own_key || other.item == this || !box_at(other.at).overlaps(collide)) return;
        now.push_back(other.id, now_more);
        if (authority && !in_collide_.contains(other.id, collide_more_))
            meet_stack(*g, *other.item, other.name_key, own_key);
    });
    const std::vector<Entity*>& players = grid.players();
    // With no players there is nothing to attract or feed, but a remembered attraction contact
    // still has to go through the leaving step below, hence the second test.
    if (players.empty() && in_attract_.empty()) {
        in_collide_.take(now, collide_more_, now_more);
        return;
    }
    const Aabb attract = attract_area();
    // Scratch lists kept between calls: a frame of many stacks allocates nothing.
    static thread_local std::vector<Touch> now_players, now_attract, to_enter;
    // These lists are shared by every stack on the thread and must be emptied first. For the same
    // reason a handler must not lead back into update_sensors while to_enter is being walked.
    now_players.clear();
    now_attract.clear();
    to_enter.clear();
    for (Entity* p : players) {
        if (p->get_is_freed()) continue;
        const Aabb b = player_box(*p);
        if (b.overlaps(collide)) {
            now.push_back(node_key(p->get_id()), now_more);
            now_players.push_back({node_key(p->get_id()), p});
        }
        if (b.overlaps(attract)) now_attract.push_back({node_key(p->get_id()), p});
    }
    auto touches = [](const std::vector<Touch>& list, std::uint64_t id) {
        for (const Touch& t : list)
            if (t.id == id) return true;
        return false;
    };
    // Leaving first, then entering, each in the order found.
    in_attract_.for_each(attract_more_, [&](std::uint64_t id) {
        if (touches(now_attract, id)) return;
        for (Entity* p : players)
            if (node_key(p->get_id()) == id) on_body_attract_exited(*p);
    });
    // The newcomers are picked out before in_attract_ is overwritten, since afterwards each
    // present player would count as already inside.
    for (const Touch& t : now_attract)
        if (!in_attract_.contains(t.id, attract_more_)) to_enter.push_back(t);
    in_attract_.clear(attract_more_);
    for (const Touch& t : now_attract) in_attract_.push_back(t.id, attract_more_);
    for (const Touch& t : to_enter) on_body_attract_entered(*t.body);
    // A handler may destroy this stack (picked up whole) or, through a
    // pick-up, nothing else; the lists are copied out before it runs.
    to_enter.clear();
    for (const Touch& t : now_players)
        if (!in_collide_.contains(t.id, collide_more_)) to_enter.push_back(t);
    // The new contacts are stored before the handlers run, so the record is complete even if a
    // handler ends the look early.
    in_collide_.take(now, collide_more_, now_more);
    for (const Touch& t : to_enter) {
        on_body_collide_entered(*t.body);
        // Once one player has taken the whole stack, the next one in the list must not be given
        // the same items again.
        if (get_is_freed()) return;
    }
}

// ---- the frame ----

void Item::update_attraction(double dt) {
    const PlayerEntity* target = attract_target.get();
    if (!target) return;
    const double d = target->position.x - position.x;
    // With the stack exactly under the player there is no direction to move in, and 60 / d would
    // divide by zero.
    if (d == 0.0 || !std::isfinite(d)) return;
    // The pull grows as the stack nears: 50 px/s at 60 px, 300 at 10.
    const double step = std::min(ATTRACT_SPEED * dt * std::fabs(60.0 / d), std::fabs(d));
    position.x += d > 0 ? step : -step;
}

// fire_lasting_timer is the source and is_on_fire follows it. Catching fire restarts the burn
// countdown, and the stack is destroyed when that runs out while the fire still lasts; a fire that
// ends sooner leaves it whole.
void Item::update_fire(double dt) {
    if (fire_lasting_timer <= 0.0 && is_on_fire) is_on_fire = false;
    if (fire_lasting_timer > 0.0 && !is_on_fire) {
        is_on_fire = true;
        fire_damage_timer = BURN_TIME;
    }
    if (fire_lasting_timer > 0.0) fire_lasting_timer -= dt;
    if (fire_lasting_timer < 0.0) fire_lasting_timer = 0.0;
    // The fire has gone out in this frame, so the burn countdown is not advanced; the flag itself
    // is cleared on the next call.
    if (fire_lasting_timer <= 0.0) return;
    if (fire_damage_timer > 0.0) fire_damage_timer -= dt;
    if (fire_damage_timer > 0.0) return;
    // Fetched before the destroy, so that telling the clients does not depend on the freed stack
    // still finding its game.
    Game* g = game();
    destroy_entity(Value::array());
    if (g && g->is_host())
        g->network().rpc_entity_func_by_uuid(uuid, "destroy_entity", Value::array(),
                                             Value::array({MultiplayerService::HOST_PEER_ID}), false);
}

void Item::update_no_collect(double dt) {
    // A timer already at zero returns here, so the contact lists are cleared once, in the frame
    // the delay ends, and not in every later frame.
    if (no_collect_timer <= 0.0) return;
    no_collect_timer -= dt;
    if (no_collect_timer > 0.0) return;
    // Re-armed: every body already inside is met again as if it had just
    // entered, so a player standing on the stack takes it now.
    no_collect_timer = 0.0;
    in_collide_.clear(collide_more_);
    in_attract_.clear(attract_more_);
}

void Item::destroy_entity(const Value& args) {
    // The target is dropped first, so a stack waiting to be freed no longer follows a player.
    attract_target = {};
    WorldEntity::destroy_entity(args);
}

void Item::process(double dt) {
    Game* g = game();
    const bool authority = g && g->is_authority();
    // Only a follower's copy is sent positions to glide to (the authority
    // sends them); the authority's stack leaves the glide unread.
    if (!authority) WorldEntity::process(dt);
    if (!g || get_is_freed()) return;
    // A client's copy has no velocity of its own: it follows the host.
    if (!authority) velocity = {};
    if (velocity.x != 0.0 || velocity.y != 0.0) {
        body_.position = {position.x, position.y};
        const Vec2 v = body_.move_and_slide({velocity.x, velocity.y}, dt);
        // The velocity is taken back from the slide, so speed lost against a cell does not build
        // up over the frames.
        velocity = {v.x, v.y};
        position = {body_.position.x, body_.position.y};
    }
    if (is_on_fire) flame_time_ += dt;
    if (!authority) return;
    update_fire(dt);
    // The fire may have destroyed the stack, and a freed one must not move on or meet anybody.
    if (get_is_freed()) return;
    // Both look only on the host of a multiplayer game.
    if (g->is_host()) {
        update_local_state_dict();
        update_local_changed_state_dict();
    }
    // The sign test comes first: a rising stack feels gravity even when it touches the floor, and
    // the floor lookup is then skipped. The added speed takes effect in the next frame's move.
    if (!is_frozen && !(velocity.y >= 0.0 && rests_on_floor(*g))) velocity.y += GRAVITY * dt;
    update_attraction(dt);
    update_no_collect(dt);
    if (std::fabs(velocity.x) >= 0.1) {
        const auto v = GameCalculator::calculate_velocity_by_data(dt, {velocity.x, velocity.y}, {0.0, 0.0}, BRAKE_SPEED,
                                                                  false, false);
        velocity = {v.x, v.y};
    }
    // This runs after update_no_collect, so contacts cleared there are met again in the same
    // frame, and after the movement, so the boxes are those of the new position.
    update_sensors();
}

void Item::draw(DrawContext& context) {
    if (!picture_ready_) {
        picture_ready_ = true;
        const Game* g = game();
        const std::string pack = g ? g->resource_pack : StaticLoad::default_resource_pack;
        // Every source picture is brought to this 16 by 16 size by lay_tinted, so packs of other
        // resolutions fit as well.
        picture_ = Image(16, 16);
        if (model_.kind == ModelKind::cube) {
            lay_tinted(picture_, ItemPictures::picture(pack, ItemPictures::Folder::model_blocks, item_name), {});
        } else if (model_.kind == ModelKind::spawn_egg) {
            lay_tinted(picture_, ItemPictures::pack_item_file(pack, "spawn_egg.png"), model_.base_tint);
            // The overlay is laid on second, so its opaque pixels cover the tinted base.
            lay_tinted(picture_, ItemPictures::pack_item_file(pack, "spawn_egg_overlay.png"), model_.overlay_tint);
        } else {
            lay_tinted(picture_, ItemPictures::picture(pack, ItemPictures::Folder::items, item_name), {});
        }
        texture_.reset();
    }
    // A texture belongs to the context that made it, so another context gets its own, made from
    // the kept picture without composing it again.
    if (!texture_ || texture_context_ != &context) {
        texture_ = context.create_texture(picture_);
        texture_context_ = &context;
    }
    if (!texture_) return;
    const Game* g = game();
    // The light is read at the middle of the picture, half its height above the position, which
    // marks the bottom edge.
    const Color tint = g ? g->light_tint_at(position - Vector2{0, HALF_SIZE}) : Color();
    const float bob = 0.0f;
    const auto s = static_cast<float>(2 * HALF_SIZE);
    // Drawn before the main picture so that it lies behind it, shifted 4 px right and 4 px up.
    if (model_.second_copy) context.draw_texture(*texture_, {-HALF_SIZE + 4.0f, -s - 4.0f + bob, s, s}, tint);
    context.draw_texture(*texture_, {static_cast<float>(-HALF_SIZE), -s + bob, s, s}, tint);
    if (is_on_fire) {
        // The sine moves the flame's height between 6 and 22 px; the rectangle starts at -h, so
        // its foot stays at the bottom of the stack.
        const float h = static_cast<float>(14.0 + 8.0 * std::sin(flame_time_ * 9.0));
        context.fill_rect({-8.0f, -h, 16.0f, h}, Color(1.0f, 0.55f, 0.1f, 0.7f));
    }
}

}  // namespace stratum
