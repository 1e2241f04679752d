// Nature growth: on every tick the authority walks the nature lists of every
// chunk record and lets each listed cell change with a small chance. The lists
// only name candidates; each entry is checked again here, and one whose cell
// no longer holds its block is dropped, so nothing grows where the block was
// broken or replaced meanwhile.
#include <array>

#include "game/Game.h"
#include "platform/core/Wait.h"
#include "platform/util/RandomSource.h"
#include "world/BlockInfoTable.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

// One in a thousand per candidate and tick.
constexpr double GROWTH_CHANCE_THRESHOLD = 0.999;

bool growth_chance() { return randf() > GROWTH_CHANCE_THRESHOLD; }

// The sapling's tree, relative to the sapling: trunk, then the two rows of leaves.
constexpr std::array<GridPos, 3> TRUNK = {GridPos{0, 0}, GridPos{0, -1}, GridPos{0, -2}};
constexpr std::array<GridPos, 8> CROWN = {GridPos{-2, -3}, GridPos{-1, -3}, GridPos{0, -3}, GridPos{1, -3},
                                          GridPos{2, -3},  GridPos{-1, -4}, GridPos{0, -4}, GridPos{1, -4}};

// Where a listed candidate stands: no longer what the list says (it leaves
// the list), not able to change now (it stays), or ready to draw its luck.
enum class Candidate { gone, waits, ready };

// The rules of growth, read from the world as it stands. They draw no luck
// and change nothing; update_nature_growth draws and makes the changes.
class NatureRules {
    // First, so that the ids below can be read from the table.
    const Game& game_;
    const StaticLoad& data_;
    const BlockInfoTable& table_;

public:
    explicit NatureRules(const Game& game)
        : game_(game), data_(static_load()), table_(data_.block_info()) {}

    const std::int64_t dirt = id("DIRT");
    const std::int64_t grass = id("GRASS_BLOCK");
    const std::int64_t leaves = id("LEAVES");
    const std::int64_t reeds = id("REEDS");
    const std::int64_t log = id("LOG_OAK");

    std::int64_t solid_at(GridPos c) const { return game_.get_block_id(c, BlockLayer::solid); }
    std::int64_t front_at(GridPos c) const { return game_.get_block_id(c, BlockLayer::no_reach); }
    bool has_record(GridPos c) const { return game_.chunks().contains(chunk_of_cell(c)); }
    // A listed cell is a candidate only while its block still belongs to the list.
    bool listed(std::int64_t block, GrowthList list) const { return table_.at(block).growth_list == list; }
    // A block that is not see-through stands on it.
    bool covered(GridPos c) const {
        const std::int64_t above = solid_at({c.x, c.y - 1});
        return above != 0 && !table_.at(above).transparent;
    }

    // Uncovered dirt beside grass turns into grass.
    Candidate dirt_to_grass(GridPos cell) const {
        if (!listed(solid_at(cell), GrowthList::dirt)) return Candidate::gone;
        if (covered(cell) || !game_.check_has_nearby_grass_block(cell)) return Candidate::waits;
        return Candidate::ready;
    }
    // Covered grass and covered farm land turn back into dirt.
    Candidate covered_to_dirt(GridPos cell, GrowthList list) const {
        if (!listed(solid_at(cell), list)) return Candidate::gone;
        return covered(cell) ? Candidate::ready : Candidate::waits;
    }
    // Loose leaves decay.
    Candidate leaves_decay(GridPos cell) const {
        return listed(front_at(cell), GrowthList::leaves) ? Candidate::ready : Candidate::gone;
    }

    // The crop stage standing on a cell, nullptr for a cell without a crop.
    const CropStage* crop_at(GridPos cell) const {
        const auto& crop = table_.at(solid_at(cell)).crop;
        return crop ? &*crop : nullptr;
    }
    bool is_last_stage(std::int64_t block) const {
        const auto& crop = table_.at(block).crop;
        return crop && crop->stage == BlockInfoTable::LAST_CROP_STAGE;
    }

    // A sapling grows into an oak that lies wholly inside its chunk, where
    // nothing but saplings stands in the way of the trunk and crown.
    Candidate sapling_grows(ChunkCell entry, GridPos cell) const {
        if (!listed(solid_at(cell), GrowthList::sapling) || entry.y < 5 || entry.x < 2 || entry.x > 13)
            return Candidate::gone;
        const auto free_for_tree = [&](GridPos offset) {
            const std::int64_t block = solid_at({cell.x + offset.x, cell.y + offset.y});
            // Saplings are the blocks that need soil below.
            return block == 0 || table_.at(block).support == SupportRule::soil;
        };
        bool room = true;
        for (const GridPos& o : TRUNK) room = room && free_for_tree(o);
        for (const GridPos& o : CROWN) room = room && free_for_tree(o);
        return room ? Candidate::ready : Candidate::gone;
    }

    // Sugar cane grows up to three high.
    Candidate reed_grows(GridPos cell) const {
        if (!listed(solid_at(cell), GrowthList::sugar_cane)) return Candidate::gone;
        const GridPos top{cell.x, cell.y - 2};
        return has_record(top) && solid_at(top) == reeds ? Candidate::waits : Candidate::ready;
    }
    // A cell above the cane that the cane may fill: loaded and empty on both layers.
    bool reed_may_fill(GridPos c) const { return has_record(c) && solid_at(c) == 0 && front_at(c) == 0; }

private:
    std::int64_t id(const std::string& name) const { return data_.get_block_id_by_name(name); }
};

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
    const NatureRules rules(*this);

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
        // A candidate that is gone leaves its list, one that waits stays; a
        // ready one draws its luck and, without it, stays too.
        const auto lucky = [](Candidate c, Keep& keep) {
            keep = c == Candidate::gone ? Keep::drop : Keep::stay;
            return c == Candidate::ready && growth_chance();
        };

        // 1. Dirt to grass.
        walk(&Chunk::dirt_list, [&](ChunkCell, GridPos cell) {
            Keep keep;
            if (!lucky(rules.dirt_to_grass(cell), keep)) return keep;
            nature_set_block(cell, rules.grass, BlockLayer::solid);
            return Keep::drop;
        });
        // 2. and 3. Covered grass and covered farm land to dirt.
        for (const auto& [list, growth] : {std::pair{&Chunk::grass_block_list, GrowthList::grass_block},
                                           std::pair{&Chunk::farm_land_list, GrowthList::farm_land}}) {
            walk(list, [&, growth = growth](ChunkCell, GridPos cell) {
                Keep keep;
                if (!lucky(rules.covered_to_dirt(cell, growth), keep)) return keep;
                nature_set_block(cell, rules.dirt, BlockLayer::solid);
                return Keep::drop;
            });
        }
        // 4. Leaves decay through the set-block queue, which spills their drops.
        walk(&Chunk::leaves_list, [&](ChunkCell, GridPos cell) {
            Keep keep;
            if (!lucky(rules.leaves_decay(cell), keep)) return keep;
            queue_destroy_block(cell, BlockLayer::no_reach);
            changed_chunk_light(chunk_of_cell(cell));
            return Keep::drop;
        });
        // 5. Crops advance a stage; the last stage leaves the list.
        walk(&Chunk::seed_list, [&](ChunkCell, GridPos cell) {
            const CropStage* crop = rules.crop_at(cell);
            if (!crop) return Keep::drop;
            if (!growth_chance()) return Keep::stay;
            // Grown, or a table without the next stage: a crop never turns into air.
            if (crop->next_stage_id == 0) return Keep::drop;
            nature_set_block(cell, crop->next_stage_id, BlockLayer::solid);
            return rules.is_last_stage(crop->next_stage_id) ? Keep::drop : Keep::stay;
        });

        // 6. Saplings to oaks.
        {
            const Chunk::CellList copy = record()->sapling_list;
            for (const ChunkCell& entry : copy) {
                Chunk* chunk = record();
                if (!chunk) break;
                const GridPos cell = world_cell(entry);
                Keep keep;
                const bool grows = lucky(rules.sapling_grows(entry, cell), keep);
                if (keep == Keep::drop) Chunk::remove_cell(chunk->sapling_list, entry);
                if (!grows) continue;
                Chunk::remove_cell(chunk->sapling_list, entry);
                for (const GridPos& o : TRUNK) {
                    nature_set_block({cell.x + o.x, cell.y + o.y}, rules.log, BlockLayer::no_reach);
                    // The trunk's foot takes the sapling's place.
                    if (o == TRUNK[0]) nature_set_block(cell, 0, BlockLayer::solid);
                }
                for (const GridPos& o : CROWN) {
                    const GridPos c{cell.x + o.x, cell.y + o.y};
                    if (rules.front_at(c) != rules.log) nature_set_block(c, rules.leaves, BlockLayer::no_reach);
                }
                const NodeHandle<Game> self(this);
                co_await next_frame();
                if (!self.get()) co_return;
                changed_chunk_light(chunk_of_cell(cell));
            }
        }
        if (!record()) continue;

        // 7. Sugar cane fills both missing cells in one go.
        walk(&Chunk::sugar_cane_list, [&](ChunkCell, GridPos cell) {
            Keep keep;
            if (!lucky(rules.reed_grows(cell), keep)) return keep;
            for (const std::int64_t i : {1, 2}) {
                const GridPos c{cell.x, cell.y - i};
                if (!rules.reed_may_fill(c)) break;
                nature_set_block(c, rules.reeds, BlockLayer::solid);
            }
            return Keep::stay;
        });
    }
}

}  // namespace stratum
