#pragma once
// What the game scene needs of a player, local or remote: the fields its
// rules read (blocks, hotbar, the saved fields) and the operations it calls.
// The player itself (src/entities/Player) implements the rest; the scene
// never makes one on its own.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/Entity.h"
#include "game/GridPos.h"
#include "platform/io/Value.h"
#include "world/BlockLayer.h"
#include "world/PlayerRecord.h"
#include "world/PlayerSaveView.h"

namespace stratum {

class PlayerEntity : public Entity, public PlayerSaveView {
public:
    PlayerEntity();

    std::string player_name;
    // The owner's peer id (1 for the host's and the single player's own player).
    std::int64_t player_peer_id = 0;
    // Render distance in chunks, RENDER_CHUNK_MIN..RENDER_CHUNK_MAX.
    std::int64_t render_chunk = 1;
    // A copy standing for another peer's player.
    bool is_other = false;
    std::string in_hand_item_name = "AIR";
    // Cooldown of the last strike, seconds.
    double attack_timer = 1.0;
    bool is_flying = false;
    std::string gamemode = "survival";
    std::int64_t face_state = -1;
    std::int64_t hunger = 20;
    // Effect name -> seconds left.
    Value effect_dict = Value::object({{"hungry", 0}});
    // Achievement -> step -> done.
    Value achievement_progress_dict = Value::object();

    std::string get_entity_name() const override { return player_name; }
    std::string get_player_name() const override { return player_name; }
    bool get_is_dead() const override { return is_dead; }
    void respawn_without_animation() override;
    // The death screen's respawn button (a dead local player only).
    virtual void press_respawn() {}
    void set_is_flying(bool on) override { is_flying = on; }
    // The saved fields as they stand.
    PlayerRecord get_player_record() const override;
    // Takes the saved fields of a player file.
    void take_player_record(const PlayerRecord& record);

    // Start of this peer's own player (with its peer id: 1 in single player).
    virtual void init_local(std::int64_t peer_id) = 0;
    // Stops walking (a screen was opened).
    virtual void stop_move() {}
    // Before a save: the pointer's stack and the given stacks (a crafting
    // grid's) go into the 36 slots, and what does not fit is dropped in
    // front of the player, so nothing held outside the slots is lost.
    virtual void fold_back_held_items(const std::vector<std::pair<std::string, std::int64_t>>& /*stacks*/) {}
    // Whether this peer moves the player: always in single player, else only
    // on the peer whose id is player_peer_id.
    bool is_owned_here() const;

    // --- blocks: what the set-block queue and the break overlay use ---
    // The cell aimed at, the layer that breaking and placing edit ("solid"
    // or "back"), and how long the break has been held on destroying_block_pos.
    GridPos selected_block_pos;
    BlockLayer current_set_layer = BlockLayer::solid;
    double destroy_timer = 0.0;
    GridPos destroying_block_pos;
    // Plays the punch for one frame.
    bool is_punching = false;
    // While above 0 the break and place input pause (seconds).
    double sword_breaking_timer = 0.0;
    // The hotbar is slots 0 to 8 of the 36; the amount of a durable item is
    // its durability.
    std::int64_t selected_item_grid = 0;
    std::vector<std::string> item_bar_names;
    std::vector<std::int64_t> item_bar_amounts;
    // On a client: the own changes this peer applied, [block id, cell, layer],
    // for the next report to the host.
    Value success_set_block_list = Value::array();
    // The held tool loses durability; the player layer does the rest.
    virtual void wear_and_update_in_hand_tool(std::int64_t /*damage*/, bool /*is_on_server*/) {}
    // A sign was placed at [cell]: its editor opens for this player.
    virtual void place_sign(const Value& /*args*/) {}
    // Queues the break of a cell on the player's layer; false when nothing was queued.
    virtual bool destroy_block(GridPos /*block_pos*/) { return false; }
    // --- end of blocks ---

    // Keeps chunk_pos on the chunk it stands in.
    void process(double dt) override;
};

}  // namespace stratum
