// Neighbour rules: what the cells around a player's change do about it. They
// keep the nature lists and sign texts of the chunk records, remove crops that
// lost their farm land, and queue "destroy" requests for blocks that must fall.
// Only the authority runs them, and "destroy" requests run none, so a fall
// never sets off another.
#include <algorithm>
#include <array>

#include "game/Game.h"
#include "platform/util/Text.h"
#include "world/BlockInfoTable.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

// The chunk records around one change, each looked up once: a pass reads a
// few dozen cells of at most four chunks.
class NearbyChunks {
public:
    explicit NearbyChunks(const Game& game) : game_(game) {}

    // The records belong to the scene, which lends them for the pass.
    Chunk* record(GridPos cell) {
        const GridPos chunk = chunk_of_cell(cell);
        for (std::size_t i = 0; i < used_; ++i)
            if (seen_[i].chunk == chunk) return seen_[i].record;
        Chunk* found = const_cast<Game&>(game_).chunks().record(chunk);
        seen_[next_] = {chunk, found};
        next_ = (next_ + 1) % seen_.size();
        used_ = std::min(used_ + 1, seen_.size());
        return found;
    }
    bool loaded(GridPos cell) { return record(cell) != nullptr; }
    // The block of a layer, 0 where the chunk is not loaded.
    std::int64_t block(GridPos cell, BlockLayer layer) {
        return loaded(cell) ? game_.get_block_id(cell, layer) : 0;
    }

private:
    struct Seen {
        GridPos chunk;
        Chunk* record = nullptr;
    };
    const Game& game_;
    std::array<Seen, 6> seen_{};
    std::size_t used_ = 0;
    std::size_t next_ = 0;
};

}  // namespace

Chunk* Game::chunk_record_at(GridPos cell) { return chunks_.record(chunk_of_cell(cell)); }

ChunkCell Game::chunk_relative_cell(GridPos cell) {
    return {floor_mod(cell.x, CHUNK_SIDE), floor_mod(cell.y, CHUNK_SIDE)};
}

ChunkCell Game::sign_key(GridPos cell) {
    const ChunkCell r = chunk_relative_cell(cell);
    return {-r.x, -r.y};
}

const std::string& Game::loaded_block_name(GridPos cell, BlockLayer layer) const {
    // Cells of chunks that are not loaded read as empty.
    const std::int64_t id = is_chunk_loaded_at(cell) ? get_block_id(cell, layer) : 0;
    return static_load().get_block_name_by_id(id);
}

void Game::fell_reed_column(GridPos cell) {
    const std::string reeds = "REEDS";
    if (Chunk* c = chunk_record_at(cell)) Chunk::remove_cell(c->sugar_cane_list, chunk_relative_cell(cell));
    queue_destroy_block(cell, BlockLayer::solid);
    for (GridPos p{cell.x, cell.y - 1}; is_chunk_loaded_at(p) && loaded_block_name(p, BlockLayer::solid) == reeds; --p.y) {
        Chunk::remove_cell(chunk_record_at(p)->sugar_cane_list, chunk_relative_cell(p));
        queue_destroy_block(p, BlockLayer::solid);
    }
}

bool Game::check_has_nearby_leaves(GridPos block_pos) const {
    const std::int64_t leaves = static_load().get_block_id_by_name("LEAVES");
    if (leaves == 0) return false;
    NearbyChunks near(*this);
    for (std::int64_t y = block_pos.y - 2; y <= block_pos.y; ++y)
        for (std::int64_t x = block_pos.x - 2; x <= block_pos.x + 2; ++x)
            if (near.block({x, y}, BlockLayer::no_reach) == leaves) return true;
    return false;
}

void Game::mark_nearby_leaves(GridPos start_pos) {
    Chunk* record = chunk_record_at(start_pos);
    if (!record) return;
    const StaticLoad& sl = static_load();
    const std::int64_t leaves = sl.get_block_id_by_name("LEAVES");
    const std::int64_t log = sl.get_block_id_by_name("LOG_OAK");
    if (leaves == 0) return;
    NearbyChunks near(*this);
    const GridPos chunk = chunk_of_cell(start_pos);
    const std::int64_t origin_x = chunk.x * CHUNK_SIDE;
    const std::int64_t origin_y = chunk.y * CHUNK_SIDE;
    for (std::int64_t dy = -2; dy <= 2; ++dy) {
        for (std::int64_t dx = -2; dx <= 2; ++dx) {
            const GridPos leaf{start_pos.x + dx, start_pos.y + dy};
            if (near.block(leaf, BlockLayer::no_reach) != leaves) continue;
            // A trunk is looked for under the leaf, or under the leaf below it.
            std::int64_t search_y = leaf.y + 1;
            if (near.block({leaf.x, leaf.y + 1}, BlockLayer::no_reach) == leaves) search_y = leaf.y + 2;
            bool anchored = false;
            for (std::int64_t x = leaf.x - 2; x <= leaf.x + 2 && !anchored; ++x)
                anchored = log != 0 && near.block({x, search_y}, BlockLayer::no_reach) == log;
            // Kept in the start cell's chunk even when the leaf lies beside
            // it; nature growth adds this chunk's origin back.
            const ChunkCell position{leaf.x - origin_x, leaf.y - origin_y};
            if (anchored) {
                Chunk::remove_cell(record->leaves_list, position);
            } else {
                Chunk::add_cell(record->leaves_list, position);
            }
        }
    }
}

void Game::update_nearby_block_state(GridPos block_pos, NearbyUpdate update_state) {
    if (update_state == NearbyUpdate::before) {
        update_nearby_before(block_pos);
    } else {
        update_nearby_after(block_pos);
    }
}

void Game::update_nearby_before(GridPos block_pos) {
    if (!is_chunk_loaded_at(block_pos)) return;
    // A reed whose cell changes takes the column above with it. (A sign's
    // text goes only once the sign itself is gone, in the queue.)
    if (loaded_block_name(block_pos, BlockLayer::solid) == "REEDS") fell_reed_column(block_pos);
}

Game::NearbyVerdict Game::judge_nearby_cell(GridPos p, std::int64_t id, bool below_loaded, bool above_loaded) const {
    const BlockInfoTable& table = static_load().block_info();
    const BlockInfo& block = table.at(id);
    const GridPos below{p.x, p.y + 1};
    const auto open_above = [&] {
        const std::int64_t up = get_block_id({p.x, p.y - 1}, BlockLayer::solid);
        return up == 0 || table.at(up).transparent;
    };
    const auto supported = [&] { return table.support_met(id, get_block_id(below, BlockLayer::solid)); };

    NearbyVerdict v;
    v.needs_sign = block.name == "SIGN";
    switch (block.growth_list) {
        case GrowthList::sapling:
            v.list = &Chunk::sapling_list;
            v.join = true;
            break;
        case GrowthList::sugar_cane:
            // Cane grows only where it could be planted.
            if (below_loaded && supported()) {
                v.list = &Chunk::sugar_cane_list;
                v.join = true;
            }
            break;
        case GrowthList::dirt:
            // Open dirt may turn to grass; covered grass and farm land will die.
            if (above_loaded) {
                v.list = &Chunk::dirt_list;
                v.join = open_above();
            }
            break;
        case GrowthList::grass_block:
        case GrowthList::farm_land:
            if (above_loaded) {
                v.list = block.growth_list == GrowthList::grass_block ? &Chunk::grass_block_list : &Chunk::farm_land_list;
                v.join = !open_above();
            }
            break;
        case GrowthList::seed:
            // A crop without its farm land goes at once.
            if (below_loaded) {
                v.list = &Chunk::seed_list;
                v.join = supported();
                if (!v.join) {
                    v.fall = NearbyFall::crop_at_once;
                    return v;
                }
            }
            break;
        case GrowthList::leaves:
        case GrowthList::none:
            break;
    }
    if (block.cling != ClingRule::none && !check_has_nearby_solid_block(p, id))
        v.fall = block.holds_up_itself ? NearbyFall::reed_column : NearbyFall::destroy;
    return v;
}

void Game::update_nearby_after(GridPos block_pos) {
    const GridPos positions[] = {{block_pos.x, block_pos.y + 1},
                                 block_pos,
                                 {block_pos.x, block_pos.y - 1},
                                 {block_pos.x + 1, block_pos.y},
                                 {block_pos.x - 1, block_pos.y}};
    NearbyChunks near(*this);
    for (const GridPos& p : positions) {
        Chunk* record = near.record(p);
        if (!record) continue;
        const ChunkCell cell = chunk_relative_cell(p);
        const std::int64_t id = get_block_id(p, BlockLayer::solid);
        const bool below_loaded = near.loaded({p.x, p.y + 1});
        const bool above_loaded = near.loaded({p.x, p.y - 1});

        if (id == 0) {
            // An empty cell is no candidate of nature and holds no sign.
            for (Chunk::CellList* list : {&record->dirt_list, &record->grass_block_list, &record->seed_list,
                                          &record->farm_land_list, &record->sapling_list, &record->sugar_cane_list})
                Chunk::remove_cell(*list, cell);
            record->erase_sign(sign_key(p));
            if (p == block_pos && check_has_nearby_leaves(block_pos) && above_loaded)
                mark_nearby_leaves({p.x, p.y - 1});
            continue;
        }

        const NearbyVerdict v = judge_nearby_cell(p, id, below_loaded, above_loaded);
        if (v.needs_sign && !record->get_sign(sign_key(p))) record->set_sign(sign_key(p), "");
        if (v.fall == NearbyFall::crop_at_once) {
            // Without drops, and told to the clients at once.
            set_block(p, 0, BlockLayer::solid, false);
            changed_chunk_light(chunk_of_cell(p));
            if (is_host()) network().send_set_block(p, 0, BlockLayer::solid, false);
        }
        if (v.list) {
            if (v.join) {
                Chunk::add_cell(record->*v.list, cell);
            } else {
                Chunk::remove_cell(record->*v.list, cell);
            }
        }
        if (v.fall == NearbyFall::reed_column) fell_reed_column(p);
        if (v.fall == NearbyFall::destroy) queue_destroy_block(p, BlockLayer::solid);
    }
}

}  // namespace stratum
