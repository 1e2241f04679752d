// The chunk lifecycle: loading passes, writing and freeing a chunk's blocks,
// and entities crossing chunk borders.
#include <algorithm>

#include "game/Game.h"
#include "platform/core/Wait.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

bool in_range(GridPos chunk, GridPos centre, std::int64_t r) {
    return chunk.x >= centre.x - r && chunk.x <= centre.x + r && chunk.y >= centre.y - r && chunk.y <= centre.y + r;
}

std::int64_t clamp_range(std::int64_t r) {
    return std::clamp(r, StaticLoad::RENDER_CHUNK_MIN, StaticLoad::RENDER_CHUNK_MAX);
}

}  // namespace

bool Game::is_chunk_in_kept_range(GridPos chunk) const {
    auto covers = [&](const PlayerEntity* p) {
        return in_range(chunk, chunk_of_point(p->position.x, p->position.y), clamp_range(p->render_chunk));
    };
    if (is_client()) {
        const PlayerEntity* p = get_local_player();
        return p && covers(p);
    }
    for (Node* n : players->get_children()) {
        const auto* p = dynamic_cast<const PlayerEntity*>(n);
        if (p && !p->is_dying() && covers(p)) return true;
    }
    return false;
}

Task Game::update_new_chunk(bool is_pre_load) {
    PlayerEntity* p = get_local_player();
    if (!p) co_return;
    const GridPos centre = chunk_of_point(p->position.x, p->position.y);
    const std::int64_t r = clamp_range(p->render_chunk);
    if (!is_pre_load && centre == player_last_chunk) co_return;

    std::set<std::string> failed;
    for (std::int64_t x = centre.x - r; x <= centre.x + r; ++x) {
        for (std::int64_t y = centre.y - r; y <= centre.y + r; ++y) {
            const GridPos pos{x, y};
            const std::string key = chunk_key(pos);
            // Tested and made within one step: two passes never load one chunk twice.
            if (loaded_chunks.contains(key)) continue;
            if (is_client()) {
                network().request_for_update_chunk(own_peer_id(), false, x, y);
                loaded_chunks[key] = Chunk{};
                loaded_chunks_timer[key] = StaticLoad::CHUNK_FREE_TIME;
            } else if (database_chunks.contains(key)) {
                std::optional<KstValue> kst = get_kst_value(pos);
                if (!kst) {
                    // Skipped for this pass; the file is left as it is, never
                    // replaced by a generated chunk.
                    failed.insert(key);
                    continue;
                }
                set_chunk(pos, kst->layers);
                ++loaded_chunk_num;
                create_chunk_entities(key, kst->record);
                prepare_chunk_light(pos);
            } else {
                const ChunkBlocks blocks = generate_and_store_chunk(pos);
                set_chunk(pos, blocks);
                ++loaded_chunk_num;
                prepare_chunk_light(pos);
            }
            unreadable_chunks.erase(key);
            co_await frames(CHUNK_STEP_FRAMES);
            // The scene may have moved on meanwhile; the next chunk is tested again.
        }
    }
    for (const auto& key : failed) unreadable_chunks.insert(key);
    player_last_chunk = centre;
}

void Game::prepare_chunk_light(GridPos pos) {
    const std::string key = chunk_key(pos);
    if (!chunk_lights.contains(chunk_key(GridPos{pos.x, pos.y - 1})))
        chunk_sky_light_datas[key].fill(static_cast<std::uint8_t>(std::clamp<std::int64_t>(current_sky_light, 0, 255)));
    chunk_light_to_process[key] = chunk_lights.contains(key) ? "null" : "create";
}

void Game::set_chunk(GridPos pos, const ChunkBlocks& blocks_list, bool has_solid_layer) {
    const std::string key = chunk_key(pos);
    auto& bytes = loaded_chunk_packed_byte_arrays.try_emplace(key).first->second;
    if (!has_solid_layer) return;

    std::array<std::uint16_t, CHUNK_CELLS> solid{}, no_reach{}, back{};
    for (int y = 0; y < CHUNK_SIDE; ++y) {
        for (int x = 0; x < CHUNK_SIDE; ++x) {
            const int i = y * CHUNK_SIDE + x;
            solid[i] = static_cast<std::uint16_t>(blocks_list.blocks[y][x]);
            no_reach[i] = static_cast<std::uint16_t>(blocks_list.no_reach_blocks[y][x]);
            back[i] = static_cast<std::uint16_t>(blocks_list.back_blocks[y][x]);
            // The light reads one byte per cell, by the same rule as a cell
            // that set_block writes: the solid block, else the no_reach one.
            bytes[i] = packed_block_byte(solid[i], no_reach[i]);
        }
    }
    // The same writes as cell by cell, silent and without rules: a whole chunk at once.
    tile_map_layer.set_chunk(pos.x, pos.y, solid);
    no_reach_tile_map_layer.set_chunk(pos.x, pos.y, no_reach);
    back_tile_map_layer.set_chunk(pos.x, pos.y, back);
    if (!is_dedicated_server()) {
        mini_map_tile_map_layer.set_chunk(pos.x, pos.y, solid);
        mini_map_no_reach_tile_map_layer.set_chunk(pos.x, pos.y, no_reach);
        mini_map_back_tile_map_layer.set_chunk(pos.x, pos.y, back);
    }

    loaded_chunks[key].is_loaded = true;
    if (is_authority()) {
        if (auto it = frozen_entity_dict.find(key); it != frozen_entity_dict.end()) {
            const std::vector<std::string> waiting = std::move(it->second);
            frozen_entity_dict.erase(it);
            for (const auto& uuid : waiting)
                if (Entity* e = get_entity(uuid)) e->unfreeze();
        }
    }
    if (PlayerEntity* p = get_local_player(); p && p->is_frozen && p->chunk_pos == pos) p->unfreeze();
}

void Game::clear_chunk_cells(GridPos pos) {
    for (TileLayer* layer : {&tile_map_layer, &no_reach_tile_map_layer, &back_tile_map_layer, &mini_map_tile_map_layer,
                             &mini_map_no_reach_tile_map_layer, &mini_map_back_tile_map_layer})
        layer->erase_chunk(pos.x, pos.y);
}

void Game::free_chunk(GridPos pos) {
    const std::string key = chunk_key(pos);
    auto it = loaded_chunks.find(key);
    if (it == loaded_chunks.end()) return;
    // A client's placeholder whose answer never came was never counted in.
    const bool was_loaded = it->second.is_loaded;
    it->second.is_loaded = false;
    const std::vector<std::string> listed = it->second.entity_list;
    for (const auto& uuid : listed) {
        Entity* e = get_entity(uuid);
        if (!e || e->get_is_freed()) continue;
        e->destroy_entity(Value::array());
        if (is_host()) network().rpc_entity_func_by_uuid(uuid, "destroy_entity", Value::array(), "others", true);
    }
    clear_chunk_cells(pos);
    if (was_loaded) --loaded_chunk_num;
    destroy_chunk_light(pos);
    loaded_chunk_packed_byte_arrays.erase(key);
    chunk_sky_light_datas.erase(key);
}

void Game::process_entity_save() {
    if (is_client()) return;
    for (auto& [uuid, handle] : entities) {
        Entity* e = handle.get();
        if (!e || e->get_is_freed() || e->entity_type == "player") continue;
        const GridPos now = chunk_of_point(e->position.x, e->position.y);
        const GridPos was = e->get_chunk_pos();
        if (now == was) {
            e->last_pos = e->position;
            continue;
        }
        const std::string now_key = chunk_key(now);
        auto target = loaded_chunks.find(now_key);
        if (target != loaded_chunks.end() && target->second.is_loaded) {
            target->second.entity_list.push_back(e->uuid);
            target->second.is_to_save = true;
            if (auto old = loaded_chunks.find(chunk_key(was)); old != loaded_chunks.end()) {
                std::erase(old->second.entity_list, e->uuid);
                old->second.is_to_save = true;
            }
            e->chunk_pos = now;
            continue;
        }
        // The chunk ahead is not ready: wait at the border until set_chunk
        // of that chunk lets it go.
        e->freeze();
        e->position = e->last_pos;
        auto& waiting = frozen_entity_dict[now_key];
        if (std::find(waiting.begin(), waiting.end(), e->uuid) == waiting.end()) waiting.push_back(e->uuid);
    }
}

bool Game::blocks_in_id_range(const ChunkBlocks& blocks) {
    const StaticLoad& sl = static_load();
    for (const BlockGrid* grid : {&blocks.blocks, &blocks.no_reach_blocks, &blocks.back_blocks})
        for (const BlockRow& row : *grid)
            for (std::int64_t id : row)
                if (id != 0 && (id < 0 || id > TileLayer::MAX_ID || sl.get_block_name_by_id(id) == "null"))
                    return false;
    return true;
}

std::optional<ChunkBlocks> Game::read_chunk_layers(const Value& blocks_list, bool& has_solid_layer) {
    if (!blocks_list.is_array() || blocks_list.size() != 3) return std::nullopt;
    has_solid_layer = !(blocks_list[0].is_array() && blocks_list[0].empty());
    if (has_solid_layer && !is_grid_value(blocks_list[0])) return std::nullopt;
    for (int layer = 1; layer < 3; ++layer)
        if (!is_grid_value(blocks_list[layer])) return std::nullopt;
    ChunkBlocks out;
    if (has_solid_layer) out.blocks = grid_from_value(blocks_list[0]);
    out.no_reach_blocks = grid_from_value(blocks_list[1]);
    out.back_blocks = grid_from_value(blocks_list[2]);
    if (!blocks_in_id_range(out)) return std::nullopt;
    return out;
}

}  // namespace stratum
