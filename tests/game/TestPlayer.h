#pragma once
// A player for the scene's tests: what the scene reads of a player, started
// the way the scene expects (name and render distance from the scene's
// options, its saved place from the player file, a pre-load pass). Its state
// is not synchronised: the entities layer's tests cover that.
#include "game/Game.h"
#include "platform/util/Uuid.h"
#include "world/StaticLoad.h"

namespace stratum::test {

// A being of any kind without synchronised state.
class TestBeing : public Entity {
public:
    using Entity::Entity;
    void update_state_dict() override {}
    void rectify_changed_state_dict() override {}
    void apply_changed_state_dict(const Value&) override {}
};

class TestPlayer : public PlayerEntity {
public:
    TestPlayer() {
        player_name = "Player";
        player_peer_id = 1;
        attack_timer = 0.0;
    }
    void update_state_dict() override {}
    void rectify_changed_state_dict() override {}
    void apply_changed_state_dict(const Value&) override {}

    void init_local(std::int64_t peer_id) override {
        player_peer_id = peer_id;
        Game* g = game();
        if (!g) return;
        render_chunk = g->option_render_chunk;
        if (!g->is_client()) player_name = g->option_player_name;
        uuid = player_uuid(player_name);
        const std::string mode = value_string(value_at(g->world_info_dictionary, "gamemode"), "survival");
        PlayerFile file = static_load().world_store().read_player_file(player_name, mode);
        position = {0.0, -21.0};
        if (file.loaded) take_player_record(file.record);
        last_pos = position;
        chunk_pos = chunk_of_point(position.x, position.y);
        if (const Chunk* record = g->chunks().record(chunk_pos); record && record->is_loaded) unfreeze();
        if (!g->is_client()) g->start_task(g->update_new_chunk(true));
    }
};

}  // namespace stratum::test
