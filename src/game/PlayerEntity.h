#pragma once
// What the game scene needs of a player, local or remote. The full player
// (movement, inventory, combat ...) derives from this; on its own it is the
// stand-in that the scene makes while no richer kind is installed: it stands
// at the start position, frozen until its chunk is loaded.
#include <cstdint>
#include <string>

#include "game/Entity.h"
#include "world/PlayerSaveView.h"

namespace stratum {

class PlayerEntity : public Entity, public PlayerSaveView {
public:
    PlayerEntity();

    std::string player_name = "Player";
    std::int64_t player_peer_id = 1;
    // Render distance in chunks, RENDER_CHUNK_MIN..RENDER_CHUNK_MAX.
    std::int64_t render_chunk = 2;
    // A copy standing for another peer's player.
    bool is_other = false;
    std::string in_hand_item_name = "AIR";
    // Cooldown of the last strike, seconds.
    double attack_timer = 0.0;
    bool is_flying = false;
    std::string gamemode = "survival";
    std::int64_t face_state = -1;
    std::int64_t hunger = 20;

    std::string get_entity_name() const override { return player_name; }
    std::string get_player_name() const override { return player_name; }
    bool get_is_dead() const override { return is_dead; }
    void respawn_without_animation() override;
    void set_is_flying(bool on) override { is_flying = on; }
    PlayerRecord get_player_record() const override;

    // Start of this peer's own player: its name-based uuid, its saved place
    // (or a little above the start area without a player file) and a
    // pre-load pass of the chunk loading.
    virtual void init_local(std::int64_t peer_id);
    // Stops walking (a screen was opened).
    virtual void stop_move() {}

    // Keeps chunk_pos on the chunk it stands in.
    void process(double dt) override;

private:
    PlayerRecord saved_record_;
};

}  // namespace stratum
