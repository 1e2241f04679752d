#pragma once
// Player: a player in the world, the local one or the copy of another peer's.
// Every peer runs every copy's whole frame; each step's role says where it
// acts (owner: the peer that moves the player; authority: the single player
// or the host; every peer). The scene knows it as a PlayerEntity.
//
// The class is split by topic, as the scene is:
//   Player.cpp               fields, entering the game, the local start
//   Player_frame.cpp         the frame table and its role guards
//   Player_sync.cpp          the state dictionaries, upload, merge,
//                            rectification and application
//   Player_movement.cpp      velocity, loaded chunks, ladders
//   Player_hands.cpp         held item, blocks, inventory, eating, the bow
//   Player_health.cpp        effects, fire, hunger, recovery, falls
//   Player_combat.cpp        attack and punch timers
//   Player_words.cpp         signs (and, later, chat and commands)
//   Player_presentation.cpp  sounds and animation
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "entities/PositionGlide.h"
#include "game/PlayerEntity.h"
#include "platform/core/NodeHandle.h"
#include "platform/core/Vector2.h"
#include "platform/io/Value.h"

namespace stratum {

class Player : public PlayerEntity {
public:
    Player();

    // ---- identity and start ----
    // The local start: options, name and uuid, the player file in single
    // player, the pre-load pass; in multiplayer it announces itself.
    void init_local(std::int64_t peer_id) override;

    // ---- health and hunger (Player_health.cpp) ----
    double hunger_timer = 0.0;
    double hunger_max_time = 90.0;
    double health_recover_timer = 10.0;
    double fire_damage_time = 1.0;

    // ---- movement (Player_movement.cpp) ----
    double move_speed = 200.0;
    double jump_velocity = -550.0;
    Vector2 current_velocity, last_velocity, velocity_before_pause;
    std::string move_state = "idle";
    double turn_state = 0.0;
    bool is_on_ladder = false, is_in_water = false, is_pause = false, is_sneaking = false, is_jumping = false,
         is_auto_jump = false;
    bool is_jump_pressed = false, last_is_jump_pressed = false, is_down_pressed = false, last_is_down_pressed = false;
    bool is_up_area_colliding = false, is_down_area_colliding = false, is_top_area_colliding = false,
         is_ground_area_colliding = false;
    double pull_amplify_factor = 1.0;
    // The view that follows the local player: its zoom on both axes.
    Vector2 camera_zoom{1.0, 1.0};

    // ---- presentation (Player_presentation.cpp) ----
    double sneak_timer = 0.0, step_sound_timer = 0.0;
    double walk_period = 0.83, run_period = 0.42;
    Value animation_tree_parameters =
        Value::object({{"walk", 0}, {"run", 0}, {"sneak", 0}, {"pull", 0}, {"eat", 0}});
    // The chosen skin ("null" for the default) and the PNG bytes of the skin in use.
    std::optional<std::string> skin_path;
    std::optional<std::string> skin_texture_buffer;

    // ---- combat (Player_combat.cpp) ----
    double punch_timer = 0.0, attacking_decline_timer = 0.0;
    std::int64_t attacking_damage = 0;
    std::vector<NodeHandle<Entity>> attacking_list;
    double shoot_timer = 0.0;
    std::int64_t last_shoot_stage = -1;
    Vector2 arrow_shoot_speed{2000.0, -1000.0};
    bool is_pulling = false;

    // ---- hands: held item, blocks, inventory, eating (Player_hands.cpp) ----
    bool is_eating = false;
    double eat_timer = 0.0;
    std::int64_t last_eat_stage = -1;
    // [block id, cell, layer] entries this peer's set-block queue takes next.
    Value set_block_list = Value::array();
    std::string breaking_tool = "null";
    std::string last_in_hand_item_name = "AIR";
    std::string mouse_item_name = "AIR";
    std::int64_t mouse_item_amount = 0;
    // Item name -> the amount over the 36 slots and the pointer.
    Value inventory_dict = Value::object();
    double dropped_item_speed = 1000.0, dropped_item_no_collect_time = 1.0;
    // [names, amounts, mouse name, mouse amount] -> total per item name.
    static Value calculate_inventory_dict(const Value& args);
    // The inventory as [names, amounts, mouse name, mouse amount].
    Value inventory_value() const;

    // ---- words: signs, chat (Player_words.cpp) ----
    bool is_reading_sign = false;
    GridPos reading_sign_block_pos, editing_sign_block_pos;

    // ---- achievements ----
    std::vector<std::string> achieved_achievement_list;
    // Every achievement with every step false.
    void init_achievement_progress_dict();

    // ---- state synchronisation (Player_sync.cpp) ----
    // The synchronised keys in the order update_state_dict writes them.
    static constexpr std::array<std::string_view, 26> STATE_KEYS{
        "face_state", "move_state", "is_pulling", "is_sneaking", "is_eating", "is_flying", "is_frozen",
        "is_on_fire", "render_chunk", "gamemode", "selected_block_pos", "eat_timer", "destroy_timer",
        "attack_timer", "shoot_timer", "pull_amplify_factor", "attacking_damage", "attacking_decline_timer",
        "sword_breaking_timer", "position", "current_velocity", "selected_item_grid", "in_hand_item_name",
        "health", "hunger", "current_set_layer"};
    // The host's keys: an owner never reports them, the host sends its own.
    static constexpr std::array<std::string_view, 8> ONLY_SERVER_CHANGE_STATE_LIST{
        "health", "hunger", "attack_timer", "attacking_decline_timer", "sword_breaking_timer", "attacking_damage",
        "is_frozen", "is_on_fire"};
    // The one-shot event keys; the owner ignores them when they come back.
    static constexpr std::array<std::string_view, 6> TRIGGER_CHANGE_STATE_LIST{
        "is_punching", "set_block_list", "breaking_tool", "is_jumping", "farm_list", "inventory"};
    static bool is_only_server_key(std::string_view key);
    static bool is_trigger_key(std::string_view key);

    void update_state_dict() override;
    // Frame step 22: multiplayer, on the host or the owner.
    void update_local_state_dict();
    // Frame step 23: change detection with the owner's and the host's filters.
    void update_local_changed_state_dict();
    // Frame step 24: a client sends its own player's change set to the host.
    void upload_local_player_changed_state_dict();
    // The host takes an upload into the queued change set (never a host key).
    void set_changed_state_dict(const Value& changes);
    void rectify_changed_state_dict() override;
    void apply_changed_state_dict(const Value& changes) override;

    // ---- the frame (Player_frame.cpp) ----
    enum class StepRole {
        every_peer,
        authority,
        owner,
        // multiplayer only: the host or the owner
        host_or_owner,
        // multiplayer only: the owner when it is a client
        client_owner,
    };
    struct FrameStep {
        std::string_view name;
        StepRole role;
        void (Player::*run)(double dt);
        // What the peers the role leaves out do instead, or nullptr.
        void (Player::*otherwise)(double dt);
    };
    static std::span<const FrameStep> frame_steps();
    // Until the model is drawn: a plain body of the player's size.
    void draw(DrawContext& context) override;
    // Whether a step of this role acts on this peer for this player.
    bool runs_here(StepRole role) const;
    void process(double dt) override;

protected:
    // Told of each step of the frame that acts, before it runs (a recording
    // test follows the order with it).
    virtual void frame_step_ran(std::string_view /*name*/) {}
    void ready() override;

private:
    // The frame's steps, in order.
    void update_current_velocity(double dt);
    void move_and_slide(double dt);
    void update_sound_by_data(double dt);
    void update_animation_by_data(double dt);
    void update_local_effect(double dt);
    void update_local_fire_damage_by_data(double dt);
    void update_local_hunger(double dt);
    void update_local_health_recover(double dt);
    void update_local_attack_timer(double dt);
    void update_local_punch_timer(double dt);
    void update_is_in_loaded_chunk(double dt);
    void update_local_eat(double dt);
    void update_shoot_timer(double dt);
    void update_local_fall_damage_by_data(double dt);
    void update_local_velocity(double dt);
    void stop_velocity(double dt);
    void update_local_gravity(double dt);
    void update_local_is_on_ladder(double dt);
    void update_local_is_reading_sign(double dt);
    void update_local_set_block(double dt);
    void update_local_move_by_data(double dt);
    void update_local_item_in_hand(double dt);
    void step_update_local_state_dict(double dt);
    void step_update_local_changed_state_dict(double dt);
    void step_upload_local_player_changed_state_dict(double dt);
    void update_last_velocity(double dt);

    // Start pieces (Player.cpp).
    void read_local_options();
    void read_player_file();
    void take_skin(const std::string& path);

    // A received key other than the special ones.
    void set_state_field(const std::string& key, const Value& value);
    // The host's check of a client's reported inventory.
    void take_reported_inventory(const Value& inventory);

    PositionGlide glide_;
};

}  // namespace stratum
