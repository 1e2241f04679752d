#pragma once
// Item: a stack of one item lying loose in the world (a block's drops, a
// mob's loot, a throw, the saved items of a chunk). The authority moves it:
// it falls, is braked, is drawn toward a nearby player, merges with touching
// stacks of the same item and is picked up; the clients follow its position
// and fire, and change its amount through the calls update_item and
// combine_item, so every peer keeps the same amount without a state key.
//
// Its two sensors are boxes around its position: the collision sensor (other
// stacks and players touching it) and the wider attraction sensor (players
// near it). Each frame the authority compares what is inside with what was,
// and handles what entered or left; the bodies are found through the scene's
// item grid (ItemGrid), so a stack meets only its neighbours.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "entities/WorldEntity.h"
#include "platform/core/Color.h"
#include "platform/core/NodeHandle.h"
#include "platform/gfx/Texture.h"
#include "platform/image/Image.h"
#include "platform/physics/KinematicBody.h"

namespace stratum {

class Player;
class PlayerEntity;

class Item : public WorldEntity {
public:
    Item();

    static constexpr double ATTRACT_SPEED = 50.0;
    // The braking of the air: AIR_RESISTANCE / 10.
    static constexpr double BRAKE_SPEED = 500.0;
    // Seconds a burning stack lasts.
    static constexpr double BURN_TIME = 4.0;
    // A stack starting with no pick-up delay is drawn to a player this near.
    static constexpr double START_ATTRACT_X = 60.0, START_ATTRACT_Y = 10.0;
    // The box of the stack (pixels, its position is the middle of its bottom).
    static constexpr double HALF_SIZE = 10.0;
    // The collision sensor reaches this far past the box; the attraction
    // sensor this far sideways and up and down from the position.
    static constexpr double COLLIDE_MARGIN = 4.0;
    // Upward it reaches a block's height more: a stack in the cell under a
    // player's feet (a hole just dug) is within reach of the player.
    static constexpr double COLLIDE_REACH_UP = 40.0;
    static constexpr double ATTRACT_HALF_WIDTH = 100.0, ATTRACT_HALF_HEIGHT = 60.0;

    // What a stack starts with; the three lists that make stacks map to it.
    struct Start {
        std::string uuid;
        std::string name;
        Vector2 position;
        std::int64_t amount = 1;
        double no_collect_time = 2.0;
        double x_velocity = 0.0;
    };
    // init's own list: [uuid, item name, position, amount, no-collect time, x velocity].
    static std::optional<Start> from_init_args(const Value& args);
    // The scene's creation list: ["item", name, position, amount, x velocity, no-collect time, uuid].
    static std::optional<Start> from_create_args(const Value& args);
    // A player's summon_item list: [name, position, amount, x velocity, no-collect time, uuid].
    static std::optional<Start> from_summon_args(const Value& args);
    static Value init_args(const Start& start);

    // Starts the stack; a list of another shape leaves it as it is (false).
    bool init(const Value& args);
    void start(const Start& start);

    // The amount of a partial pick-up, from the host.
    void update_item(std::int64_t amount);
    // Merges the stack of that uuid into this one (or fills this one and
    // leaves the rest there); durable items never merge.
    void combine_item(const std::string& other_uuid) override;
    void combine_with(Entity& other) override;
    // The model's look for the item and amount.
    void refresh_model();

    // The sensors' handlers.
    void on_body_attract_entered(Entity& body);
    void on_body_attract_exited(Entity& body);
    void on_body_collide_entered(Entity& body);

    // The look refresh_model chose.
    enum class ModelKind { cube, flat, spawn_egg };
    struct Model {
        ModelKind kind = ModelKind::flat;
        // The picture files under the pack (ModelBlocks/... or Items/...);
        // the overlay only for a spawn egg.
        std::string picture, overlay;
        Color base_tint, overlay_tint;
        bool second_copy = false;
    };
    const Model& model() const { return model_; }

    // The boxes of the stack and its sensors, and a player's body.
    Aabb box() const;
    // The box of a stack standing at `at`, worked out as the body's shape does.
    static Aabb box_at(Vector2 at) {
        const Vec2 lo{at.x - HALF_SIZE, at.y - 2 * HALF_SIZE};
        return {lo, lo + Vec2{2 * HALF_SIZE, 2 * HALF_SIZE}};
    }
    Aabb collide_area() const;
    Aabb attract_area() const;
    static Aabb body_box(const Entity& body);
    static Aabb player_box(const Entity& player);

    // ---- the contract ----
    std::string get_entity_name() const override { return item_name; }
    std::int64_t get_item_amount() const override { return item_amount; }
    std::array<double, 2> get_velocity() const override { return {velocity.x, velocity.y}; }
    void update_state_dict() override;
    void destroy_entity(const Value& args) override;
    void process(double dt) override;
    void draw(DrawContext& context) override;

    // Frame steps, also run by the benchmarks and tests one by one.
    void update_attraction(double dt);
    void update_sensors();

protected:
    void ready() override;
    void set_state_field(const std::string& key, const Value& value) override;

private:
    friend class ItemGrid;
    // What the tables say of the item, looked up again when the name changes.
    // The frame reads facts_ as refresh_model left it: whoever gives a stack
    // another name redraws its model anyway.
    struct Facts {
        std::int64_t stack_size = 64;
        bool durable = false;
    };
    // The node ids of the bodies inside a sensor: the first N are kept in
    // the stack itself, so a frame's look at them reads no other memory; a
    // crowded sensor spills the rest into a list kept with the stack's
    // rarely read fields, passed in by the caller and read only when the
    // count says it holds some.
    template <std::size_t N>
    class ContactIds {
    public:
        using Spill = std::vector<std::uint64_t>;
        bool empty() const { return count_ == 0; }
        void clear(Spill& more) {
            if (count_ > N) more.clear();
            count_ = 0;
        }
        void push_back(std::uint64_t id, Spill& more) {
            if (count_ < N)
                ids_[count_] = id;
            else
                more.push_back(id);
            ++count_;
        }
        bool contains(std::uint64_t id, const Spill& more) const {
            for (std::size_t i = 0; i < kept(); ++i)
                if (ids_[i] == id) return true;
            return count_ > N && std::find(more.begin(), more.end(), id) != more.end();
        }
        // In the order they were added.
        template <class F>
        void for_each(const Spill& more, F&& each) const {
            for (std::size_t i = 0; i < kept(); ++i) each(ids_[i]);
            if (count_ > N)
                for (const std::uint64_t id : more) each(id);
        }
        // Takes the other's bodies (and its spilled list into `more`).
        void take(const ContactIds& other, Spill& more, Spill& other_more) {
            if (count_ > N || other.count_ > N) {
                more.swap(other_more);
                other_more.clear();
            }
            count_ = other.count_;
            std::copy(other.ids_.begin(), other.ids_.begin() + static_cast<std::ptrdiff_t>(kept()), ids_.begin());
        }

    private:
        std::size_t kept() const { return std::min<std::size_t>(count_, N); }
        // All the bodies, the kept ones and the spilled ones.
        std::uint32_t count_ = 0;
        // Only the first kept() are ever read: the rest need no clearing.
        std::array<std::uint64_t, N> ids_;
    };
    const Facts& facts();
    // Only the solid layer stops a stack; cells of chunks not loaded are empty.
    static bool stops_stack(const Game& game, std::int64_t x, std::int64_t y);
    // Standing on a cell that stops it (body_ placed at the stack's position).
    bool rests_on_floor(const Game& game) const;
    // The facts and the model's look made again when the name changed.
    void sync_name();
    // Another stack's body entered the collision sensor (on the authority);
    // equal names have equal keys.
    void meet_stack(Game& game, Item& other, std::uint64_t other_key, std::uint64_t own_key);
    void update_fire(double dt);
    void update_no_collect(double dt);

    // What every frame reads of a stack fills the line of memory after the
    // bases' own (a heap of a thousand stacks is read many times a frame):
    // the bodies in its sensors, its name key and place in the grid, its
    // timer and target. The name, the amount, the body (used only while
    // moving) and the look come after.
    //
    // The bodies inside each sensor at the last look, by node id: in the
    // collision sensor only the stacks of the same item and the players,
    // the only bodies whose entering does anything.
    alignas(64) ContactIds<1> in_collide_;
    ContactIds<1> in_attract_;
    // Equal names have equal keys, so most stacks of other items are told
    // apart without their names. Made with facts_.
    std::uint64_t name_key_ = 0;
    // The stack's place in this frame's item grid.
    std::uint32_t grid_slot_ = ~std::uint32_t{0};

public:
    // While above 0 no player attracts or picks up the stack.
    double no_collect_timer = 2.0;
    NodeHandle<PlayerEntity> attract_target;
    std::string item_name = "AIR";
    // For a durable item its remaining durability.
    std::int64_t item_amount = 1;
    // "block" (the cube) or "item" (the flat picture).
    std::string item_model_type = "block";

private:
    Facts facts_;
    // The name facts_ and model_ were made for.
    std::string facts_name_;
    // The sensors' bodies past the ones kept above.
    std::vector<std::uint64_t> collide_more_, attract_more_;
    KinematicBody body_;
    Model model_;
    Image picture_;
    bool picture_ready_ = false;
    TexturePtr texture_;
    const DrawContext* texture_context_ = nullptr;
    double flame_time_ = 0.0;
};

}  // namespace stratum
