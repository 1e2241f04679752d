/*
 * Keeps the part of a player that the scene's rules share: who moves it, its respawn values, its
 * saved fields and its chunk. get_player_record and take_player_record mirror each other, so a new
 * saved field belongs in both.
 */
#include "game/PlayerEntity.h"

#include "game/Game.h"
#include "world/StaticLoad.h"

namespace stratum {

PlayerEntity::PlayerEntity() : Entity("player") {
    // A player waits, frozen, until its start lets it go.
    is_frozen = true;
}

// Single player answers before game() is asked; in multiplayer a null game means not owned.
bool PlayerEntity::is_owned_here() const {
    if (!static_load().run().is_muti_mode) return true;
    const Game* g = game();
    return g && g->own_peer_id() == player_peer_id;
}

// Inventory, effects and is_frozen stay as they are.
void PlayerEntity::respawn_without_animation() {
    is_dead = false;
    health = StaticLoad::DEFAULT_PLAYER_HEALTH;
    hunger = StaticLoad::DEFAULT_PLAYER_HUNGER;
    position = {StaticLoad::DEFAULT_PLAYER_SPAWN_POS[0], StaticLoad::DEFAULT_PLAYER_SPAWN_POS[1]};
}

PlayerRecord PlayerEntity::get_player_record() const {
    PlayerRecord r;
    r.position = {position.x, position.y};
    r.face_state = face_state;
    r.is_flying = is_flying;
    r.gamemode = gamemode;
    r.health = health;
    r.hunger = hunger;
    r.effect_dict = effect_dict;
    r.item_bar_names = item_bar_names;
    r.item_bar_amounts = item_bar_amounts;
    r.achievement_progress_dict = achievement_progress_dict;
    return r;
}

// The record carries neither is_dead nor chunk_pos; the chunk follows at the next process().
void PlayerEntity::take_player_record(const PlayerRecord& r) {
    position = {r.position[0], r.position[1]};
    face_state = r.face_state;
    is_flying = r.is_flying;
    gamemode = r.gamemode;
    health = r.health;
    hunger = r.hunger;
    effect_dict = r.effect_dict;
    item_bar_names = r.item_bar_names;
    item_bar_amounts = r.item_bar_amounts;
    achievement_progress_dict = r.achievement_progress_dict;
}

void PlayerEntity::process(double) { chunk_pos = chunk_of_point(position.x, position.y); }

}  // namespace stratum
