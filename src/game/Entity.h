#pragma once
// The contract every being of the world meets: players, mobs, dropped items
// and arrows. The scene holds every live one by this interface (in its
// entity registry by uuid and, on the authority, every one but the players in
// the entity_list of the chunk record it stands in), so the contract's base
// lives with the scene; the kinds and the rules of their synchronisation live
// in the entities layer. Positions are pixels (Node2D::position).
#include <array>
#include <cstdint>
#include <string>

#include "game/GridPos.h"
#include "platform/core/Node2D.h"
#include "platform/io/Value.h"
#include "world/EntitySaveView.h"

namespace stratum {

class Game;

// A being starts on a line of memory, so that the fields its frame reads
// (the node's first line; its place and chunk; its scene, flags and
// velocity) fall on the same few lines of every being: a scene of a thousand
// stacks reads them many times a frame and should find them still in the cache.
class alignas(64) Entity : public Node2D, public EntitySaveView {
public:
    explicit Entity(std::string entity_type);

    // What every frame reads comes first, next to the node's place: a scene
    // of many beings reads these for each of them several times a frame.
    // The chunk whose entity_list holds it.
    GridPos chunk_pos;
    // Where the authority last saw it inside a loaded chunk; it is put back
    // there when it would walk into a chunk that is not ready.
    Vector2 last_pos;

private:
    Game* game_ = nullptr;

public:
    bool is_dead = false;
    bool is_frozen = false;
    bool is_on_fire = false;
    double fire_lasting_timer = 0.0;
    double fire_damage_timer = 1.0;
    Vector2 velocity;
    Vector2 expected_velocity;
    std::int64_t health = 20;
    std::string uuid;
    std::string entity_type;
    // The synchronised fields, the values last taken as changed, and the
    // change set: what changed since the last dispatch or upload, plus the
    // kind's one-shot event keys.
    Value state_dict = Value::object();
    Value last_state_dict = Value::object();
    Value changed_state_dict = Value::object();
    // Players and mobs, on the host: changes of a remote player's host-owned keys.
    Value only_server_change_state_dict = Value::object();

    std::string get_uuid() const override { return uuid; }
    std::string get_entity_type() const override { return entity_type; }
    std::string get_entity_name() const override { return entity_type; }
    virtual GridPos get_chunk_pos() const { return chunk_pos; }
    virtual Vector2 get_last_pos() const { return last_pos; }
    std::int64_t get_health() const override { return health; }
    bool get_is_dead() const override { return is_dead; }
    bool get_is_freed() const override { return is_dying() || !is_inside_tree(); }
    std::array<double, 2> get_position() const override { return {position.x, position.y}; }
    virtual bool get_is_frozen() const { return is_frozen; }
    virtual bool get_is_on_fire() const { return is_on_fire; }
    virtual double get_fire_lasting_timer() const { return fire_lasting_timer; }
    virtual double get_fire_damage_timer() const { return fire_damage_timer; }

    // The common entry of every hit: [damage, side, health before the hit,
    // reason, object]. Each kind applies it to itself (a player's rules, a
    // mob's); a being that takes no damage ignores it.
    virtual void get_damage(const Value& /*args*/) {}
    // The body's box around `position`, pixels: left, top, right, bottom
    // offsets (y grows downward). Swings and arrows test it.
    virtual std::array<double, 4> get_body_box() const { return {-20.0, -40.0, 20.0, 0.0}; }

    // Velocity to zero and the frozen flag set or cleared.
    virtual void freeze();
    virtual void unfreeze();
    // On the authority it leaves its chunk's entity_list; on every peer it
    // leaves the registry at once and is freed at the end of the frame.
    virtual void destroy_entity(const Value& args);
    // A dropped item takes in the stack of that uuid (the merging pass of
    // the scene calls it); other kinds ignore it.
    virtual void combine_item(const std::string& /*other_uuid*/) {}
    // The same with the other stack at hand, without a look-up by uuid.
    virtual void combine_with(Entity& /*other*/) {}

    // ---- state synchronisation (each kind's own keys and rules) ----
    // Copies the kind's synchronised fields into state_dict.
    virtual void update_state_dict() = 0;
    // The host's correction of the change set before it leaves.
    virtual void rectify_changed_state_dict() = 0;
    // Takes a received change set.
    virtual void apply_changed_state_dict(const Value& changes) = 0;

    // The scene this being stands in, nullptr while it stands in none. Found
    // through the tree, so that several scenes (a host and its clients in one
    // test) never mix their beings.
    Game* game() const { return game_; }

protected:
    // A kind that overrides these calls them first.
    void enter_tree() override;
    void exit_tree() override;
};

}  // namespace stratum
