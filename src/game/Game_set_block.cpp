// Block placement: the one way a cell of the three world layers changes, with
// its mini-map copy, the block bytes the light reads, the dig sound, and the
// support and occupancy rules.
#include <algorithm>

#include "game/Game.h"
#include "platform/util/Text.h"
#include "world/BlockInfoTable.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

// Cells this far out cannot be reached by walking; a cell from a file or a
// peer beyond it is refused so that no neighbour or pixel sum overflows.
constexpr std::int64_t MAX_CELL = std::int64_t{1} << 40;

bool in_cell_range(GridPos cell) {
    return cell.x > -MAX_CELL && cell.x < MAX_CELL && cell.y > -MAX_CELL && cell.y < MAX_CELL;
}

}  // namespace

bool Game::is_chunk_loaded_at(GridPos cell) const { return chunks_.contains(chunk_of_cell(cell)); }

Vector2 Game::get_cell_centre(GridPos cell) {
    return {static_cast<double>(cell.x) * BLOCK_SIZE_PX + BLOCK_SIZE_PX / 2.0,
            static_cast<double>(cell.y) * BLOCK_SIZE_PX + BLOCK_SIZE_PX / 2.0};
}

bool Game::is_known_block_id(std::int64_t block_id) {
    if (block_id == 0) return true;
    if (block_id < 0 || block_id > TileLayer::MAX_ID) return false;
    return static_load().get_block_name_by_id(block_id) != "null";
}

void Game::update_packed_block_byte(GridPos cell) {
    auto* bytes = chunks_.bytes(chunk_of_cell(cell));
    if (!bytes) return;
    const std::int64_t index = floor_mod(cell.y, CHUNK_SIDE) * CHUNK_SIDE + floor_mod(cell.x, CHUNK_SIDE);
    // Recomputed from both layers, so that clearing one never hides a block
    // the other still holds.
    (*bytes)[static_cast<std::size_t>(index)] = blocks_.block_byte_at(cell);
}

bool Game::check_has_nearby_solid_block(GridPos block_pos, std::int64_t to_set_block_id) const {
    const BlockInfoTable& table = static_load().block_info();
    const BlockInfo& block = table.at(to_set_block_id);
    if ((block.cling == ClingRule::all || block.cling == ClingRule::back) &&
        get_block_id(block_pos, BlockLayer::back) != 0)
        return true;
    if (block.cling == ClingRule::back) return false;
    const GridPos below{block_pos.x, block_pos.y + 1};
    if (!is_chunk_loaded_at(below)) return false;
    const std::int64_t solid_below = get_block_id(below, BlockLayer::solid);
    // A clinging block never stands on another clinging block...
    if (solid_below != 0 && table.at(solid_below).cling == ClingRule::none) return true;
    // ...except one that holds up its own kind, so a grown column keeps standing.
    return block.holds_up_itself &&
           (get_block_id(below, BlockLayer::no_reach) == to_set_block_id || solid_below == to_set_block_id);
}

bool Game::can_set_block(GridPos block_pos, std::int64_t block_id, BlockLayer layer) const {
    if (!in_cell_range(block_pos) || !is_known_block_id(block_id)) return false;
    if (block_id == 0) return get_block_id(block_pos, layer) != 0;
    const StaticLoad& sl = static_load();
    const BlockInfoTable& table = sl.block_info();
    const std::string& name = table.at(block_id).name;
    if (table.at(block_id).cling != ClingRule::none) {
        if (!check_has_nearby_solid_block(block_pos, block_id)) return false;
        // What it must stand on: nothing where the chunk below is not loaded.
        const GridPos below{block_pos.x, block_pos.y + 1};
        if (table.at(block_id).support != SupportRule::none &&
            (!is_chunk_loaded_at(below) || !table.support_met(block_id, get_block_id(below, BlockLayer::solid))))
            return false;
    }
    if (get_block_id(block_pos, layer) != 0) {
        // Tilling turns the soil in place.
        const std::string& solid = sl.get_block_name_by_id(get_block_id(block_pos, BlockLayer::solid));
        if (!(name == "FARM_LAND" && (solid == "GRASS_BLOCK" || solid == "DIRT"))) return false;
    }
    return true;
}

bool Game::set_block(GridPos block_pos, std::int64_t block_id, BlockLayer layer, bool is_pre_load) {
    // Unknown ids are refused even silently: they come from files and peers.
    if (!in_cell_range(block_pos) || !is_known_block_id(block_id)) return false;
    if (!is_pre_load && !can_set_block(block_pos, block_id, layer)) return false;
    const StaticLoad& sl = static_load();
    const int id = static_cast<int>(block_id);
    const bool with_mini_map = !is_dedicated_server();
    if (block_id == 0) {
        const std::int64_t old = get_block_id(block_pos, layer);
        if (old == 0) return false;
        if (!is_pre_load)
            sound_audio_manager().play_random_audio_at_position("dig", sl.get_block_type_by_id(old),
                                                                get_cell_centre(block_pos), 1.0);
        blocks_.set(block_pos, layer, 0, with_mini_map);
    } else {
        blocks_.set(block_pos, layer, id, with_mini_map);
        if (!is_pre_load)
            sound_audio_manager().play_random_audio_at_position(
                "dig", sl.get_dig_type_by_block_type(sl.get_block_type_by_id(block_id)), get_cell_centre(block_pos),
                1.0);
    }
    // The light reads these on every build; a server without them would see only air.
    if (layer != BlockLayer::back) update_packed_block_byte(block_pos);
    return true;
}

bool Game::check_place_block_state(GridPos block_pos, std::int64_t block_id, BlockLayer layer) const {
    const StaticLoad& sl = static_load();
    if (layer == BlockLayer::back || sl.get_is_untouchable_by_id(block_id)) return true;
    auto cell_of_point = [](Vector2 p) { return GridPos{pixel_to_cell(p.x), pixel_to_cell(p.y - 1.0)}; };
    for (const PlayerEntity* p : get_all_players()) {
        // A player's position is the point between its feet.
        const GridPos feet = cell_of_point(p->position);
        if (block_pos == feet || block_pos == GridPos{feet.x, feet.y - 1}) return false;
    }
    for (const auto& [uuid, handle] : entities_) {
        const Entity* e = handle.get();
        if (!e || e->get_is_freed() || e->entity_type == "player" || e->entity_type == "item" ||
            e->entity_type == "arrow")
            continue;
        const GridPos at = cell_of_point(e->position);
        if (block_pos == at) return false;
        const bool tall = e->entity_type == "zombie" || e->entity_type == "skeleton" || e->entity_type == "cow" ||
                          e->entity_type == "sheep";
        if (tall && block_pos == GridPos{at.x, at.y - 1}) return false;
    }
    return true;
}

}  // namespace stratum
