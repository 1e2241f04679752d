// The chunk lifecycle: loading passes, writing and freeing a chunk's blocks,
// and entities crossing chunk borders.
#include <algorithm>
#include <string_view>

#include "game/ChunkPictures.h"
#include "game/Game.h"
#include "platform/core/MainLoop.h"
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
    GridPos centre = chunk_of_point(p->position.x, p->position.y);
    std::int64_t r = clamp_range(p->render_chunk);
    if (!is_pre_load && centre == player_last_chunk) co_return;

    while (true) {
        for (std::int64_t x = centre.x - r; x <= centre.x + r; ++x) {
            for (std::int64_t y = centre.y - r; y <= centre.y + r; ++y) {
                const GridPos pos{x, y};
                // Tested and made within one step: two passes never load one chunk twice.
                if (chunks_.contains(pos)) continue;
                if (is_client()) {
                    network().request_for_update_chunk(own_peer_id(), false, x, y);
                    chunks_.add(pos).expiry = StaticLoad::CHUNK_FREE_TIME;
                } else {
                    // A damaged file comes back generated, so the pass always
                    // reaches the chunk under the player and lets it go.
                    const ChunkSource source = load_or_generate_chunk(pos);
                    set_chunk(pos, source.layers);
                    ++loaded_chunk_num;
                    if (source.file) create_chunk_entities(pos, *source.file);
                    prepare_chunk_light(pos);
                }
                co_await frames(CHUNK_STEP_FRAMES);
                // The scene may have moved on meanwhile; the next chunk is tested again.
            }
        }
        player_last_chunk = centre;
        // A frozen scene (the terrain still loading) runs no regular pass. A
        // player who moved meanwhile (fell into the chunk below) would wait
        // for its new square for ever, while the row it left expires and
        // takes the loading bar down with it: the pre-load pass follows it.
        if (!is_pre_load || !is_game_frozen) break;
        p = get_local_player();
        if (!p) break;
        const GridPos now = chunk_of_point(p->position.x, p->position.y);
        const std::int64_t now_r = clamp_range(p->render_chunk);
        if (now == centre && now_r == r) break;
        centre = now;
        r = now_r;
    }
}

void Game::prepare_chunk_light(GridPos pos) {
    if (!get_chunk_light(GridPos{pos.x, pos.y - 1})) {
        LoadedChunk::SkyRow row;
        row.fill(static_cast<std::uint8_t>(std::clamp<std::int64_t>(clock_.sky_light(), 0, 255)));
        chunks_.set_sky_row(pos, row);
    }
    light_.jobs().set(pos, get_chunk_light(pos) ? LightJob::relight : LightJob::create);
}

void Game::set_chunk(GridPos pos, const ChunkBlocks& blocks_list, bool has_solid_layer) {
    auto& bytes = chunks_.make_bytes(pos);
    if (!has_solid_layer) return;

    BlockWorld::ChunkIds solid{}, no_reach{}, back{};
    for (int y = 0; y < CHUNK_SIDE; ++y) {
        for (int x = 0; x < CHUNK_SIDE; ++x) {
            const int i = y * CHUNK_SIDE + x;
            solid[i] = static_cast<std::uint16_t>(blocks_list.blocks[y][x]);
            no_reach[i] = static_cast<std::uint16_t>(blocks_list.no_reach_blocks[y][x]);
            back[i] = static_cast<std::uint16_t>(blocks_list.back_blocks[y][x]);
            // The light reads one byte per cell, by the same rule as a cell
            // that set_block writes: the solid block, else the no_reach one.
            bytes[i] = BlockWorld::block_byte(solid[i], no_reach[i]);
        }
    }
    // The same writes as cell by cell, silent and without rules: a whole chunk at once.
    blocks_.set_chunk(pos, solid, no_reach, back, !is_dedicated_server());

    chunks_.add(pos).record.is_loaded = true;
    if (is_authority()) {
        for (const auto& uuid : entities_.take_waiting(pos))
            if (Entity* e = get_entity(uuid)) e->unfreeze();
    }
    if (PlayerEntity* p = get_local_player(); p && p->is_frozen && p->chunk_pos == pos) p->unfreeze();
}

void Game::free_chunk(GridPos pos) {
    LoadedChunk* chunk = chunks_.find(pos);
    if (!chunk) return;
    // A client's placeholder whose answer never came was never counted in.
    const bool was_loaded = chunk->record.is_loaded;
    chunk->record.is_loaded = false;
    const std::vector<std::string> listed = chunk->record.entity_list;
    for (const auto& uuid : listed) {
        Entity* e = get_entity(uuid);
        if (!e || e->get_is_freed()) continue;
        e->destroy_entity(Value::array());
        if (is_host()) network().rpc_entity_func_by_uuid(uuid, "destroy_entity", Value::array(), "others", true);
    }
    blocks_.erase_chunk(pos);
    if (chunk_pictures) chunk_pictures->forget(pos);
    if (was_loaded) --loaded_chunk_num;
    destroy_chunk_light(pos);
    // The block bytes and the entering sky row go with the record.
    chunks_.erase(pos);
}

void Game::process_entity_save() {
    if (is_client()) return;
    // Most beings stay in their chunk: the flat list finds the few that
    // left, which then move in uuid order, so the chunk lists and the border
    // waits come out as a walk of the uuid map gives them.
    entity_movers_.clear();
    const auto& beings = entities_.beings();
    for (std::size_t i = 0; i < beings.size(); ++i) {
        // The place of a being ahead is asked for early.
        if (i + PREFETCH_AHEAD < beings.size())
            if (const Entity* next = beings[i + PREFETCH_AHEAD].handle.get()) __builtin_prefetch(&next->position);
        const EntityRegistry::Being& being = beings[i];
        if (being.is_player) continue;
        Entity* e = being.handle.get();
        if (!e || e->get_is_freed()) continue;
        if (chunk_of_point(e->position.x, e->position.y) == e->get_chunk_pos()) {
            e->last_pos = e->position;
            continue;
        }
        entity_movers_.push_back({&being.uuid(), e});
    }
    if (entity_movers_.empty()) return;
    std::sort(entity_movers_.begin(), entity_movers_.end(),
              [](const auto& a, const auto& b) { return *a.first < *b.first; });
    for (const auto& [uuid, e] : entity_movers_) {
        const GridPos now = chunk_of_point(e->position.x, e->position.y);
        if (const Chunk* target = chunks_.record(now); target && target->is_loaded) {
            entities_.move_to_chunk(*e, now);
            continue;
        }
        // The chunk ahead is not ready: wait at the border until set_chunk
        // of that chunk lets it go.
        e->freeze();
        e->position = e->last_pos;
        entities_.wait_for_chunk(now, e->uuid);
    }
    entity_movers_.clear();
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
