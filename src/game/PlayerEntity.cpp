#include "game/PlayerEntity.h"

#include "game/Game.h"
#include "platform/util/Uuid.h"
#include "world/StaticLoad.h"

namespace stratum {

PlayerEntity::PlayerEntity() : Entity("player") {
    // A player waits, frozen, until the chunk it stands in is loaded.
    is_frozen = true;
}

void PlayerEntity::init_local(std::int64_t peer_id) {
    player_peer_id = peer_id;
    uuid = player_uuid(player_name);
    Game* g = game();
    if (!g) return;
    const std::string world_gamemode =
        value_string(value_at(g->world_info_dictionary, "gamemode"), StaticLoad::DEFAULT_PLAYER_GAMEMODE);
    PlayerFile file = static_load().world_store().read_player_file(player_name, world_gamemode);
    if (file.loaded) {
        saved_record_ = file.record;
    } else {
        // A newcomer starts a little above the centre of the start area.
        saved_record_ = PlayerRecord{};
        saved_record_.position = {0.0, -21.0};
        saved_record_.face_state = -1;
        saved_record_.gamemode = world_gamemode;
        saved_record_.effect_dict = static_load().game_data().default_effect_dict;
        for (const auto& v : static_load().game_data().default_item_bar_names)
            saved_record_.item_bar_names.push_back(value_string(v, "AIR"));
        for (const auto& v : static_load().game_data().default_item_bar_amounts)
            saved_record_.item_bar_amounts.push_back(value_int(v));
    }
    position = {saved_record_.position[0], saved_record_.position[1]};
    face_state = saved_record_.face_state;
    is_flying = saved_record_.is_flying;
    gamemode = saved_record_.gamemode;
    health = saved_record_.health;
    hunger = saved_record_.hunger;
    last_pos = position;
    chunk_pos = chunk_of_point(position.x, position.y);
    // Its chunk may be in already (the start loads the stored ones); else
    // set_chunk lets it go when the chunk comes.
    if (const Chunk* record = g->chunks().record(chunk_pos); record && record->is_loaded)
        unfreeze();
    // A client's chunks come with its own requests and the host's answers.
    if (!g->is_client()) g->start_task(g->update_new_chunk(true));
}

void PlayerEntity::respawn_without_animation() {
    is_dead = false;
    health = StaticLoad::DEFAULT_PLAYER_HEALTH;
    hunger = StaticLoad::DEFAULT_PLAYER_HUNGER;
    position = {StaticLoad::DEFAULT_PLAYER_SPAWN_POS[0], StaticLoad::DEFAULT_PLAYER_SPAWN_POS[1]};
}

PlayerRecord PlayerEntity::get_player_record() const {
    // What this stand-in does not model (inventory, effects, achievements)
    // goes back to the file as it was read.
    PlayerRecord r = saved_record_;
    r.position = {position.x, position.y};
    r.face_state = face_state;
    r.is_flying = is_flying;
    r.gamemode = gamemode;
    r.health = health;
    r.hunger = hunger;
    return r;
}

void PlayerEntity::process(double) { chunk_pos = chunk_of_point(position.x, position.y); }

}  // namespace stratum
