/*
 * Answers the savers straight from the running Game, through a reference that must outlive this
 * object. Keys from loaded_chunk_keys can go back into find_chunk, which parses them into a
 * position again. Block layers are copied out, while chunks, entities and players are handed over
 * as raw pointers that the caller does not own.
 */
#include "game/GameSaveSource.h"

#include "game/Game.h"

namespace stratum {

bool GameSaveSource::may_save_world() const { return game_.is_authority() && game_.is_world_loaded; }

std::vector<std::string> GameSaveSource::loaded_chunk_keys() const {
    // The savers name chunks by their file keys.
    std::vector<std::string> keys;
    keys.reserve(game_.chunks().size());
    for (const auto& [pos, chunk] : game_.chunks()) keys.push_back(chunk_key(pos));
    return keys;
}

Chunk* GameSaveSource::find_chunk(const std::string& key) {
    GridPos pos;
    // A key that does not parse gives null before any lookup.
    if (!parse_chunk_key(key, pos.x, pos.y)) return nullptr;
    return game_.chunks().record(pos);
}

ChunkBlocks GameSaveSource::read_chunk_blocks(std::int64_t cx, std::int64_t cy) const {
    ChunkBlocks out;
    auto copy = [&](BlockLayer layer, BlockGrid& grid) {
        // Ids lie row by row: grid[2][3] comes from ids[2 * CHUNK_SIDE + 3], the order
        // Game::set_chunk fills.
        const auto ids = game_.blocks().chunk_ids({cx, cy}, layer);
        for (int i = 0; i < Game::CHUNK_SIDE; ++i)
            for (int j = 0; j < Game::CHUNK_SIDE; ++j) grid[i][j] = ids[i * Game::CHUNK_SIDE + j];
    };
    copy(BlockLayer::solid, out.blocks);
    copy(BlockLayer::no_reach, out.no_reach_blocks);
    copy(BlockLayer::back, out.back_blocks);
    return out;
}

EntitySaveView* GameSaveSource::find_entity(const std::string& uuid) const { return game_.get_entity(uuid); }

std::map<std::int64_t, PlayerSaveView*> GameSaveSource::player_peers() const {
    std::map<std::int64_t, PlayerSaveView*> out;
    // If two players shared a peer id, the later one would replace the earlier.
    for (PlayerEntity* p : game_.get_all_players()) out[p->player_peer_id] = p;
    return out;
}

const Value& GameSaveSource::world_info_dictionary() const { return game_.world_info_dictionary; }
std::int64_t GameSaveSource::tick_timer() const { return game_.clock().tick(); }
std::int64_t GameSaveSource::world_day() const { return game_.clock().day(); }

}  // namespace stratum
