// Nature growth: on every tick the authority walks the nature lists of every
// chunk record and lets each listed cell change with a small chance. The lists
// only name candidates; each entry is checked again here, and one whose cell
// no longer holds its block is dropped, so nothing grows where the block was
// broken or replaced meanwhile.
#include <array>
#include <charconv>
#include <string_view>

#include "game/Game.h"
#include "platform/core/Wait.h"
#include "platform/util/RandomSource.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

// One in a thousand per candidate and tick.
constexpr double GROWTH_CHANCE_THRESHOLD = 0.999;
constexpr int LAST_CROP_STAGE = 7;

bool growth_chance() { return randf() > GROWTH_CHANCE_THRESHOLD; }

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// A crop's name ends in "_<stage>"; nullopt for any other name.
std::optional<int> crop_stage(std::string_view name) {
    if (!contains(name, "STAGE")) return std::nullopt;
    const std::size_t cut = name.rfind('_');
    if (cut == std::string_view::npos || cut + 1 >= name.size()) return std::nullopt;
    int stage = 0;
    const char* first = name.data() + cut + 1;
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, stage);
    if (error != std::errc() || end != last) return std::nullopt;
    return stage;
}

// The sapling's tree, relative to the sapling: trunk, then the two rows of leaves.
constexpr std::array<GridPos, 3> TRUNK = {GridPos{0, 0}, GridPos{0, -1}, GridPos{0, -2}};
constexpr std::array<GridPos, 8> CROWN = {GridPos{-2, -3}, GridPos{-1, -3}, GridPos{0, -3}, GridPos{1, -3},
                                          GridPos{2, -3},  GridPos{-1, -4}, GridPos{0, -4}, GridPos{1, -4}};

}  // namespace

bool Game::check_has_nearby_grass_block(GridPos block_pos) const {
    const std::int64_t grass = static_load().get_block_id_by_name("GRASS_BLOCK");
    for (const std::int64_t dx : {-1, 1}) {
        const GridPos column{block_pos.x + dx, block_pos.y};
        // A column whose chunk has no record holds no grass.
        if (!chunks_.contains(chunk_of_cell(column))) continue;
        for (const std::int64_t dy : {-1, 0, 1}) {
            if (get_block_id({column.x, block_pos.y + dy}, BlockLayer::solid) == grass) return true;
        }
    }
    return false;
}

void Game::nature_set_block(GridPos cell, std::int64_t block_id, BlockLayer layer) {
    set_block(cell, block_id, layer, true);
    // Marked so that grown crops and trees reach the chunk file even when
    // the game closes while the chunk is still loaded.
    if (Chunk* record = chunks_.record(chunk_of_cell(cell))) record->is_to_save = true;
    if (is_host()) network().send_set_block(cell, block_id, layer, true);
}

Task Game::update_nature_growth() {
    if (is_client()) co_return;
    const StaticLoad& data = static_load();
    const std::int64_t dirt = data.get_block_id_by_name("DIRT");
    const std::int64_t grass = data.get_block_id_by_name("GRASS_BLOCK");
    const std::int64_t farm_land = data.get_block_id_by_name("FARM_LAND");
    const std::int64_t leaves = data.get_block_id_by_name("LEAVES");
    const std::int64_t sapling = data.get_block_id_by_name("SAPLING_OAK");
    const std::int64_t reeds = data.get_block_id_by_name("REEDS");
    const std::int64_t log = data.get_block_id_by_name("LOG_OAK");

    const auto solid_at = [this](GridPos c) { return get_block_id(c, BlockLayer::solid); };
    const auto front_at = [this](GridPos c) { return get_block_id(c, BlockLayer::no_reach); };
    const auto covered = [&](GridPos c) {
        const std::int64_t above = solid_at({c.x, c.y - 1});
        return above != 0 && !data.get_is_transparent_by_id(above);
    };
    const auto has_record = [this](GridPos c) { return chunks_.contains(chunk_of_cell(c)); };

    // The chunks as they stand now; a chunk freed meanwhile is skipped.
    const std::vector<GridPos> positions = chunks_.positions();

    for (const GridPos pos : positions) {
        const auto world_cell = [pos](ChunkCell c) { return GridPos{16 * pos.x + c.x, 16 * pos.y + c.y}; };
        // The record, looked up afresh: the tree's wait below can outlive it.
        const auto record = [this, pos]() -> Chunk* { return chunks_.record(pos); };
        if (!record()) continue;

        // Walks a copy of one list; `step` says what becomes of each entry.
        enum class Keep { stay, drop };
        const auto walk = [&](Chunk::CellList Chunk::*list, auto step) {
            const Chunk::CellList copy = record()->*list;
            for (const ChunkCell& entry : copy) {
                if (step(entry, world_cell(entry)) == Keep::drop) Chunk::remove_cell(record()->*list, entry);
            }
        };

        // 1. Uncovered dirt beside grass turns into grass.
        walk(&Chunk::dirt_list, [&](ChunkCell, GridPos cell) {
            if (solid_at(cell) != dirt) return Keep::drop;
            if (covered(cell) || !check_has_nearby_grass_block(cell)) return Keep::stay;
            if (!growth_chance()) return Keep::stay;
            nature_set_block(cell, grass, BlockLayer::solid);
            return Keep::drop;
        });
        // 2. and 3. Covered grass and covered farm land turn back into dirt.
        for (const auto& [list, block] : {std::pair{&Chunk::grass_block_list, grass},
                                          std::pair{&Chunk::farm_land_list, farm_land}}) {
            walk(list, [&, block = block](ChunkCell, GridPos cell) {
                if (solid_at(cell) != block) return Keep::drop;
                if (!covered(cell) || !growth_chance()) return Keep::stay;
                nature_set_block(cell, dirt, BlockLayer::solid);
                return Keep::drop;
            });
        }
        // 4. Loose leaves decay through the set-block queue, which spills their drops.
        walk(&Chunk::leaves_list, [&](ChunkCell, GridPos cell) {
            if (front_at(cell) != leaves) return Keep::drop;
            if (!growth_chance()) return Keep::stay;
            queue_destroy_block(cell, BlockLayer::no_reach);
            changed_chunk_light(chunk_of_cell(cell));
            return Keep::drop;
        });
        // 5. Crops advance a stage; the last stage leaves the list.
        walk(&Chunk::seed_list, [&](ChunkCell, GridPos cell) {
            const std::optional<int> stage = crop_stage(data.get_block_name_by_id(solid_at(cell)));
            if (!stage) return Keep::drop;
            if (!growth_chance()) return Keep::stay;
            if (*stage + 1 > LAST_CROP_STAGE) return Keep::drop;
            const std::string& name = data.get_block_name_by_id(solid_at(cell));
            const std::string next = name.substr(0, name.rfind('_') + 1) + std::to_string(*stage + 1);
            const std::int64_t next_id = data.get_block_id_by_name(next);
            // A table without the next stage must not turn the crop into air.
            if (next_id <= 0) return Keep::drop;
            nature_set_block(cell, next_id, BlockLayer::solid);
            return *stage + 1 == LAST_CROP_STAGE ? Keep::drop : Keep::stay;
        });

        // 6. Saplings grow into oak trees that lie wholly inside the chunk.
        {
            const Chunk::CellList copy = record()->sapling_list;
            for (const ChunkCell& entry : copy) {
                Chunk* chunk = record();
                if (!chunk) break;
                const GridPos cell = world_cell(entry);
                const auto drop = [&] { Chunk::remove_cell(chunk->sapling_list, entry); };
                if (solid_at(cell) != sapling || entry.y < 5 || entry.x < 2 || entry.x > 13) {
                    drop();
                    continue;
                }
                bool room = true;
                const auto free_for_tree = [&](GridPos offset) {
                    const std::int64_t id = solid_at({cell.x + offset.x, cell.y + offset.y});
                    return id == 0 || contains(data.get_block_name_by_id(id), "SAPLING");
                };
                for (const GridPos& o : TRUNK) room = room && free_for_tree(o);
                for (const GridPos& o : CROWN) room = room && free_for_tree(o);
                if (!room) {
                    drop();
                    continue;
                }
                if (!growth_chance()) continue;
                drop();
                for (const GridPos& o : TRUNK) {
                    nature_set_block({cell.x + o.x, cell.y + o.y}, log, BlockLayer::no_reach);
                    // The trunk's foot takes the sapling's place.
                    if (o == TRUNK[0]) nature_set_block(cell, 0, BlockLayer::solid);
                }
                for (const GridPos& o : CROWN) {
                    const GridPos c{cell.x + o.x, cell.y + o.y};
                    if (front_at(c) != log) nature_set_block(c, leaves, BlockLayer::no_reach);
                }
                const NodeHandle<Game> self(this);
                co_await next_frame();
                if (!self.get()) co_return;
                changed_chunk_light(chunk_of_cell(cell));
            }
        }
        if (!record()) continue;

        // 7. Sugar cane grows up to three high, both missing cells in one go.
        walk(&Chunk::sugar_cane_list, [&](ChunkCell, GridPos cell) {
            if (solid_at(cell) != reeds) return Keep::drop;
            const GridPos top{cell.x, cell.y - 2};
            if (has_record(top) && solid_at(top) == reeds) return Keep::stay;
            if (!growth_chance()) return Keep::stay;
            for (const std::int64_t i : {1, 2}) {
                const GridPos c{cell.x, cell.y - i};
                if (!has_record(c) || solid_at(c) != 0 || front_at(c) != 0) break;
                nature_set_block(c, reeds, BlockLayer::solid);
            }
            return Keep::stay;
        });
    }
}

}  // namespace stratum
