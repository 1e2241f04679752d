#include "game/GameSaveSource.h"

#include "game/Game.h"

namespace stratum {

bool GameSaveSource::may_save_world() const { return game_.is_authority() && game_.is_world_loaded; }

std::vector<std::string> GameSaveSource::loaded_chunk_keys() const {
    std::vector<std::string> keys;
    keys.reserve(game_.loaded_chunks.size());
    for (const auto& [key, chunk] : game_.loaded_chunks) keys.push_back(key);
    return keys;
}

Chunk* GameSaveSource::find_chunk(const std::string& key) {
    auto it = game_.loaded_chunks.find(key);
    return it == game_.loaded_chunks.end() ? nullptr : &it->second;
}

ChunkBlocks GameSaveSource::read_chunk_blocks(std::int64_t cx, std::int64_t cy) const {
    ChunkBlocks out;
    auto copy = [](const TileLayer& layer, std::int64_t x, std::int64_t y, BlockGrid& grid) {
        const auto ids = layer.get_chunk(x, y);
        for (int i = 0; i < Game::CHUNK_SIDE; ++i)
            for (int j = 0; j < Game::CHUNK_SIDE; ++j) grid[i][j] = ids[i * Game::CHUNK_SIDE + j];
    };
    copy(game_.tile_map_layer, cx, cy, out.blocks);
    copy(game_.no_reach_tile_map_layer, cx, cy, out.no_reach_blocks);
    copy(game_.back_tile_map_layer, cx, cy, out.back_blocks);
    return out;
}

EntitySaveView* GameSaveSource::find_entity(const std::string& uuid) const { return game_.get_entity(uuid); }

std::map<std::int64_t, PlayerSaveView*> GameSaveSource::player_peers() const {
    std::map<std::int64_t, PlayerSaveView*> out;
    for (PlayerEntity* p : game_.get_all_players()) out[p->player_peer_id] = p;
    return out;
}

const Value& GameSaveSource::world_info_dictionary() const { return game_.world_info_dictionary; }
std::int64_t GameSaveSource::tick_timer() const { return game_.tick_timer; }
std::int64_t GameSaveSource::world_day() const { return game_.world_day; }

}  // namespace stratum
