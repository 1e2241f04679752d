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
//   Player_words.cpp         signs, chat and commands
//   Player_achievements.cpp  progress, awards and the deeds that report steps
//   Player_presentation.cpp  sounds and animation
#include <array>
#include <memory>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "entities/BodyOverlap.h"
#include "entities/PositionGlide.h"
#include "entities/StateSlots.h"
#include "game/PlayerEntity.h"
#include "entities/PlayerBody.h"
#include "entities/PlayerEffect.h"
#include "entities/PlayerModel.h"
#include "platform/core/Color.h"
#include "platform/core/NodeHandle.h"
#include "platform/core/Signal.h"
#include "platform/core/Task.h"
#include "platform/core/Vector2.h"
#include "platform/gfx/Texture.h"
#include "platform/image/Image.h"
#include "platform/io/Value.h"

namespace stratum {

class Arrow;

class Player : public PlayerEntity {
public:
    Player();
    ~Player() override;

    // ---- identity and start ----
    // The local start: options, name and uuid, the player file in single
    // player, the pre-load pass; in multiplayer it announces itself.
    void init_local(std::int64_t peer_id) override;

    // ---- health and hunger (Player_health.cpp) ----
    double hunger_timer = 0.0;
    double hunger_max_time = 90.0;
    double health_recover_timer = 10.0;
    double fire_damage_time = 1.0;
    // Where a respawn puts the player: a fixed point in cell (0, -1).
    static constexpr std::array<double, 2> RESPAWN_POSITION{0.0, -24.0};
    // The points a landing after this downward speed costs.
    static std::int64_t fall_damage_for(double downward_speed);
    // The common damage entry, on every peer once per hit: [damage, side,
    // health before the hit, reason, object].
    void get_damage(const Value& args) override;
    // Replays a hit on the other peers before the computing peer applies it:
    // the host form (is_on_server: only the host sends; the push reaches only
    // the target's own peer) or the owner form (its own fall).
    void rpc_damage(const Value& args, bool is_on_server);
    // A relayed hit: the host's as it stands; a client's only when it is its
    // own fall of 0 to 20 points, applied to this copy's own health.
    void receive_damage(const Value& args, std::int64_t sender_peer_id);
    void player_die(const std::string& reason, const std::string& object);
    // The death message in the active locale, "" for a death without one.
    std::string get_death_messgae(const std::string& reason, const std::string& object) const;
    // [reason, object] from the host: the message in this peer's chat.
    void display_death_message(const Value& args);
    // Brings a dead player back: with animation after this peer has a record
    // of the respawn point's chunk, else at once.
    void respawn(bool is_animation = true);
    void respawn_without_animation() override;
    // The death screen's button: respawns here and tells the other peers.
    void press_respawn() override;
    // A relayed respawn ([is_animation]): only a dead player comes back.
    void receive_respawn(const Value& args);
    // [entries]: the host's effect times, for the effects this table has.
    void set_effect_dict(const Value& args);
    std::array<double, 4> get_body_box() const override {
        return {-PlayerBody::WIDTH / 2, -PlayerBody::HEIGHT, PlayerBody::WIDTH / 2, 0.0};
    }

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
    // The model's yaw in degrees: 135 facing right, 45 facing left, 90 half-way.
    double model_yaw = 90.0;
    // Sent when UpArea stops touching the solid layer.
    Signal<> up_area_colliding_false;

    // One axis of an impulse: the squares of the speed and the delta add with
    // their signs, so opposite equal pushes cancel and equal ones give sqrt(2).
    static double add_by_signed_squares(double velocity, double delta);
    // Adds an impulse by signed squares (an axis with delta 0 is untouched).
    void add_velocity(Vector2 delta_velocity);
    void stop_move() override;
    void fold_back_held_items(const std::vector<std::pair<std::string, std::int64_t>>& stacks) override;
    // Unfreezing also ends a wait at the border of a chunk not loaded.
    void unfreeze() override;
    void update_player_face_rotation();
    // Whether the body stood on a colliding cell after its last move.
    bool is_on_floor() const { return body_.is_on_floor(); }
    // The cell the player stands in and the one above it. The body rests flush
    // on its floor, so the point between the feet lies on the floor block's
    // top edge; the player's own cell is the one just above that edge.
    GridPos feet_cell() const;
    GridPos head_cell() const { return {feet_cell().x, feet_cell().y - 1}; }
    // Whether a cell of the solid layer stops bodies (a block that is not
    // untouchable); cells of chunks not loaded are empty.
    bool is_solid_cell(GridPos cell) const;
    // Whether the body's box at its position overlaps a solid cell.
    bool body_overlaps_solid() const;
    // Raises the body, a block at a time, until its box is clear of the solid
    // layer: for a start point that the ground may cover.
    void rise_clear_of_solid();
    // The sensor handlers: only the solid layer counts.
    void _on_up_area_body_entered(PhysicsObject body);
    void _on_up_area_body_exited(PhysicsObject body);
    void _on_down_area_body_entered(PhysicsObject body);
    void _on_down_area_body_exited(PhysicsObject body);
    void _on_top_area_body_entered(PhysicsObject body);
    void _on_top_area_body_exited(PhysicsObject body);
    void _on_ground_area_body_entered(PhysicsObject body);
    void _on_ground_area_body_exited(PhysicsObject body);
    const PlayerBody& body() const { return body_; }

    // ---- presentation (Player_presentation.cpp) ----
    double sneak_timer = 0.0, step_sound_timer = 0.0;
    double walk_period = 0.83, run_period = 0.42;
    Value animation_tree_parameters =
        Value::object({{"walk", 0}, {"run", 0}, {"sneak", 0}, {"pull", 0}, {"eat", 0}});
    // The chosen skin ("null" for the default) and the PNG bytes of the skin in use.
    std::optional<std::string> skin_path;
    std::optional<std::string> skin_texture_buffer;
    // The five blends as the presentation step moves them.
    double walk_blend = 0.0, run_blend = 0.0, sneak_blend = 0.0, pull_blend = 0.0, eat_blend = 0.0;
    // The effect parameters the timed effects drive (see PlayerEffect).
    double model_roll = 0.0;
    double blink_intensity = 0.0, dissolve_intensity = -0.6, transparent_intensity = 0.0;
    Color name_label_modulate{1, 1, 1, 1};
    // The name's fading while sneaking; the label shows both alphas multiplied,
    // so a sneaking player's name stays hidden through a respawn's fade-in.
    double name_fade_alpha = 1.0;
    // The sweep sprite and the attack area follow the facing.
    double sweep_x = -72.0, attack_area_x = -66.0;
    bool is_sweep_flipped = false;
    // The burning animation is shown.
    bool is_burning_shown = false;

    // The sound step and the presentation step; every frame, every peer.
    void update_sound_by_data(double dt);
    void update_animation_by_data(double dt);
    // Writes the five blends into the animation parameters.
    void update_animation_tree();
    void set_z_rotation(double got_rotation);
    void set_name_label_modulate(const Color& color);
    void set_shader_blink_intensity(double value);
    void set_shader_dissolve_intensity(double value);
    void set_shader_transparent_intensity(double value);
    // Starts a timed effect of the table (PlayerEffect.h) on the scene's
    // tweens; an effect replaces what an earlier one still drove on the same
    // parameter.
    void play_effect(PlayerEffect effect);
    // The model, with its skin and the held item of in_hand_item_name.
    PlayerModel& model();
    // Draws the model in the present pose and effects; the picture draw() shows.
    const Image& render_model();
    PlayerModel::Pose model_pose() const;

    // ---- skins ----
    // Puts the skin decoded from PNG bytes on the player; bytes over the caps
    // or that do not decode leave the skin as it was (false).
    bool set_player_model_skin_by_texture_buffer(std::string_view bytes);
    // The same with a ready picture (it must fit the skin layout).
    bool set_player_model_skin_by_texture(const Image& image);
    // A skin's caps, checked before decoding: its bytes, and its picture (a
    // square whose side is a multiple of 64, at most 1024).
    static constexpr std::size_t MAX_SKIN_BYTES = 1u << 20;
    static constexpr int MAX_SKIN_SIDE = 1024;
    static bool is_skin_picture(const Image& image);
    // An entity call: anything but bytes is ignored; else the bytes become
    // skin_texture_buffer and go on the model.
    void change_skin(const Value& bytes);

    // ---- combat (Player_combat.cpp) ----
    double punch_timer = 0.0, attacking_decline_timer = 0.0;
    std::int64_t attacking_damage = 0;
    std::vector<NodeHandle<Entity>> attacking_list;
    double shoot_timer = 0.0;
    std::int64_t last_shoot_stage = -1;
    Vector2 arrow_shoot_speed{2000.0, -1000.0};
    bool is_pulling = false;
    // The punch of the arm is being played.
    bool is_punch_playing() const { return punch_time_ >= 0.0; }
    // Seconds the sweep sprite still shows.
    double sweep_timer = 0.0;
    // The sweep area in front of the player (its centre follows attack_area_x).
    static constexpr double ATTACK_AREA_WIDTH = 72.0, ATTACK_AREA_TOP = -100.0;
    BodyBox attack_area_box() const;
    // A sword's damage per hit (0: not a sword) and its cooldown.
    static bool is_sword(const std::string& item_name);
    static std::int64_t sword_damage(const std::string& item_name);
    static double sword_cooldown(const std::string& item_name);
    // Whether a body may be struck: a being, not this player, no item or
    // arrow, no creative player, not dead.
    bool is_attack_target(const Entity& body) const;
    // The owner's punch at ["player", peer id] or ["entity", uuid]: dealt
    // here on the authority, else sent to the host.
    void start_punch(const std::string& kind, const Value& id);
    // The authority deals a punch: 1 point, no wear.
    void punch(const Value& args);
    // A client's relayed punch, held to the reach and the cooldown.
    void receive_punch(const Value& args);
    // A swing request found by the presentation step (every peer).
    void update_swing();
    // Hits what overlaps the sweep area (authority).
    void attack();
    // A body walked into the sweep area (authority).
    void _on_attack_area_body_entered(Entity& body);
    void check_wear_sword();
    // The velocity and start point of a shot after a draw of that long.
    Vector2 arrow_velocity_for(double draw_time, std::int64_t facing) const;
    Vector2 arrow_start_for(double draw_time, std::int64_t facing) const;
    // The owner fires on release of a drawn bow.
    void shoot_arrow();
    // Makes the arrow of a creation list on this peer (at rest unless this
    // peer is the authority); nullptr for a malformed list or a uuid taken.
    Arrow* summon_arrow(const Value& args);
    // A relayed shot: a client's is rebuilt by the host, the host's made.
    void receive_summon_arrow(const Value& args, std::int64_t sender_peer_id);
    void play_successful_hit_audio(const Value& args);
    // The authority takes a stuck arrow into the slots; false without room.
    bool take_picked_up_arrow();
    bool has_item(const std::string& item_name) const;
    void take_one(const std::string& item_name);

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

    // Block actions. Each queues at most one [id, cell, layer] entry of
    // set_block_list; false when it queued nothing (silent refusals).
    bool destroy_block(GridPos block_pos) override;
    bool place_block(GridPos block_pos);
    // A solid-layer neighbour (x +- 1, y +- 1) in a loaded chunk holds a block
    // on `layer`; cells of chunks not loaded count as empty.
    bool check_attached_block(GridPos block_pos, BlockLayer layer) const;
    // [id, cell, layer]: another peer's confirmed change, queued here.
    void set_block(const Value& args);
    // [id, cell, layer, names, amounts, reason]: the host refused a change.
    void fail_set_block(const Value& args);
    // The selected slot loses `damage`; a tool at 0 breaks (breaking_tool).
    void wear_and_update_in_hand_tool(std::int64_t damage, bool is_on_server) override;
    // [slot, damage] of another peer's wear; only slots 0-35 and damage above 0.
    void wear_inventory_amount(const Value& args);
    // The host's check of a client's confirmed change before it is queued:
    // a known id, one of the three layers, a cell within reach of this copy,
    // and for a placement an item in this copy's inventory that places it.
    bool is_acceptable_reported_change(const Value& entry) const;
    // A broken tool is heard and seen once (the sound step calls it).
    void show_breaking_tool();

    // Inventory operations over a range [begin, end): (0, 36), (0, 9), (9, 36).
    // [name, amount, begin, end, sound_on] -> the amount that did not fit.
    std::int64_t get_item(const Value& args);
    std::int64_t if_get_item_left(const std::string& got_item_name, std::int64_t amount, int search_begin,
                                  int search_size) const;
    // Removes up to `amount` from the 36 slots; what was removed.
    std::int64_t clear_item(const std::string& item_name, std::int64_t amount);
    std::int64_t if_clear_item_amount(const std::string& item_name, std::int64_t amount) const;
    // Throws a stack out in front of the player (the caller has removed it).
    void drop_item(const std::string& item_name, std::int64_t item_amount);
    // [name, position, amount, x velocity, no-collect time, uuid]: a dropped item here.
    void summon_item(const Value& args);
    // The host's side of a client's summon_item: taken from the host's view
    // of the inventory first, made under a uuid of the host's, sent to all.
    void take_summon_request(const Value& args);
    // The host refused a reported inventory: its view, [names, amounts,
    // mouse name, mouse amount], replaces this peer's.
    void reply_for_update_player_inventory(const Value& inventory);
    // A being made from a spawn egg: the list of Game::create_entity, [kind,
    // uuid, ...]. On the host a client's request first takes the egg from the
    // host's view of its inventory, and the host names the being.
    void create_entity(const Value& args);
    // [food name]: hunger, effects, burp.
    void eat_food(const Value& args);
    // The host's side of a client's eat_food: the food leaves the host's view first.
    void take_eat_request(const Value& args);
    void set_item_in_hand(const std::string& got_item_name);
    // Seconds of chewing one food, and the hunger cap.
    static constexpr double EAT_TIME = 1.5;
    static constexpr std::int64_t MAX_HUNGER = 20;
    // How far from the host's copy a reported change may lie (pixels).
    static constexpr double REPORT_REACH = 250.0 + 50.0 + 120.0;
    static constexpr double CREATIVE_REPORT_REACH = 1600.0;

    // ---- words: signs, chat and commands (Player_words.cpp) ----
    bool is_reading_sign = false;
    GridPos reading_sign_block_pos, editing_sign_block_pos;
    // A sign keeps at most this many lines and code points.
    static constexpr std::size_t MAX_SIGN_LINES = 8;
    static constexpr std::size_t MAX_SIGN_CODEPOINTS = 256;
    static std::string capped_sign_text(std::string_view text);
    // [cell]: on the host relayed to the player's own peer, which opens the editor.
    void place_sign(const Value& args) override;
    // The editor's confirm: stores the text and tells the other peers.
    void edit_sign();
    // The editor closed otherwise: nothing is stored.
    void dismiss_sign_editor();
    // [chunk, sign key, text] from another peer.
    void change_sign_text(const Value& args);
    void refresh_reading_sign(GridPos sign_block_pos);

    // A chat line of this player ("<name>  message") on this peer.
    void send_message(const std::string& message);
    // Submits a message: shown here and relayed to the other peers.
    void submit_message(const std::string& message);
    // On the commanding player's own peer.
    void send_command(const std::string& command);
    // The host's side of a client's command.
    void request_for_command(const std::string& command);
    void command_denied(const std::string& command);
    // Runs the command for this player on this peer.
    void process_command(const std::string& command);
    // Cheats on and not a dedicated server, or an operator.
    bool has_command_permission() const;
    // Between a teleport's fade-out and the chunk of its landing place.
    bool is_teleporting = false;

    // ---- achievements (Player_achievements.cpp) ----
    std::vector<std::string> achieved_achievement_list;
    // Every achievement with every step false.
    void init_achievement_progress_dict();
    // Takes a stored record; what it completes counts as earned, unannounced.
    void update_achievement_progress_dict(const Value& record);
    // Any peer: a client sends the steps to the host, the authority records them.
    void process_achievement_progress(const Value& changes);
    // The authority records the steps and awards what they complete.
    void update_achievement_progress(const Value& changes);
    // Announces an earned achievement on this peer.
    void get_achievement(const std::string& name);
    // The deeds that report steps.
    void report_pick_up(const std::string& item_name);
    void report_crafted(const std::string& item_name);
    void report_eaten(const std::string& item_name);
    void report_opened_inventory();
    void report_undead_killed();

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
    // False when the player has no file here (a new player keeps the start).
    bool read_player_file();
    void take_skin(const std::string& path);

    // A received key other than the special ones.
    void set_state_field(const std::string& key, const Value& value);
    // The host's check of a client's reported inventory.
    void take_reported_inventory(const Value& inventory);

    // The words' pieces (Player_words.cpp).
    void log_on_server(const std::string& text) const;
    Task teleport(std::int64_t x, std::int64_t y, std::uint64_t serial);
    void put_chat_line(const std::string& text, const std::string& color);
    std::uint64_t teleport_serial_ = 0;
    // On the host: the cells whose editor it opened on this player's own peer.
    std::vector<GridPos> sign_cells_sent_;

    PositionGlide glide_;
    // The typed copy of STATE_KEYS that update_state_dict writes and change
    // detection compares; state_dict and last_state_dict follow it.
    StateSlots sync_slots_{STATE_KEYS};
    PlayerBody body_;
    // Made when first drawn: a headless copy never needs one.
    std::unique_ptr<PlayerModel> model_;
    // The skin in use; empty until one is put on (the default is taken then).
    Image skin_image_;
    TexturePtr model_texture_;
    const DrawContext* model_texture_context_ = nullptr;
    double fire_time_ = 0.0;
    // The tween driving each effect parameter, so a new effect replaces it.
    std::array<NodeHandle<Node>, PLAYER_EFFECT_CHANNELS> effect_tweens_;
    // Seconds into the walk/run strides and the bite, and into the punch
    // (below 0: not playing).
    double stride_time_ = 0.0, punch_time_ = -1.0;
    void place_sensors();
    // Where the body stood before this frame's move, and the chunk not loaded
    // that the player waits for at its border (see update_is_in_loaded_chunk).
    Vector2 position_before_move_;
    std::optional<GridPos> waiting_chunk_;
    // Health and combat pieces.
    Task finish_respawn(std::uint64_t serial);
    void finish_respawn_now(bool is_animation);
    std::uint64_t respawn_serial_ = 0;
    Entity* punch_target(const Value& args) const;
    void strike(Entity& body, const std::string& side);
    Task strike_when_head_clear(NodeHandle<Entity> body);
    BodyOverlap attack_area_;
    // The host's own count of a client's punch cooldown.
    double relayed_punch_timer_ = 0.0;
};

}  // namespace stratum
