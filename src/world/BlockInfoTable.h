#pragma once
// BlockInfoTable: everything the rules ask about one block id, in one typed
// entry, built once from the packaged data whenever the game data rebuilds its
// indexes (StaticLoad::block_info()).
//
// Most answers come straight from the data files (name, type, transparency,
// light, clinging, tools). The rest (what a block needs below it, crop stages,
// the growth list it joins) are rules of the game that name blocks or name
// patterns; they are gathered here so that every rule asks one table:
//   - a crop is a block whose name holds "STAGE" and ends in "_<n>"; it needs
//     farm land below and grows stage by stage up to stage 7;
//   - a sapling (a name holding "SAPLING") needs dirt or a grass block below;
//   - reeds need dirt, a grass block or sand below to be placed, and a reed
//     also holds up the reed above it, so a grown column keeps standing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/image/Image.h"

namespace stratum {

class GameData;

// How a block is held in place ("clinging_block_dict").
enum class ClingRule {
    none,    // stands on its own
    all,     // on a back-layer block behind it, or on a block below
    back,    // only on a back-layer block behind it
    bottom,  // only on a block below (any word other than "all" and "back")
};
// "A block below" is a solid-layer block of a loaded chunk that does not
// cling itself; a block with holds_up_itself also stands on its own kind.

// What a block must have directly below it in the solid layer, beyond its
// cling rule.
enum class SupportRule {
    none,
    farm_land,     // crops
    soil,          // saplings: dirt or a grass block
    soil_or_sand,  // reeds: dirt, a grass block or sand
};

// The nature list of a chunk a block's cell joins.
enum class GrowthList {
    none,
    dirt,         // dirt that may turn into grass
    grass_block,  // grass that dies when covered
    seed,         // crops that grow a stage
    sapling,      // saplings that grow into a tree
    leaves,       // leaves (of the back layer) that decay without a trunk
    farm_land,    // farm land that dries out when covered
    sugar_cane,   // reeds that grow upwards
};

// The kind of a tool ("tools_type"); `other` for a word the game has no
// rule for.
enum class ToolKind { none, pickaxe, axe, shovel, hoe, sword, other };

// One stage of a crop.
struct CropStage {
    int stage = 0;
    std::int64_t first_stage_id = 0;  // stage 0 of the same crop, 0 when the table lacks it
    std::int64_t next_stage_id = 0;   // 0 for the grown stage
    bool grown() const { return next_stage_id == 0; }
    friend bool operator==(const CropStage&, const CropStage&) = default;
};

struct BlockInfo {
    std::int64_t id = 0;
    std::string name = "null";  // the first name the id table gives the id
    bool known = false;         // false for the entry of an id no block has
    std::string block_type = "stone";  // sound and break type; "stone" when the table lacks it
    bool transparent = false;          // light and grass see through it
    bool untouchable = false;          // bodies pass through it, sight too
    bool emits_light = false;
    Rgba light_color{255, 255, 255, 255};  // of an emitting block; white when its text is no colour
    ClingRule cling = ClingRule::none;
    bool holds_up_itself = false;  // a block of its kind below holds it too
    SupportRule support = SupportRule::none;
    std::optional<CropStage> crop;
    ToolKind tool = ToolKind::none;  // the tool kind that breaks it faster
    // The least pickaxe level that breaks it faster (and, by its drop rule,
    // gets its drops); 0 when any level does.
    std::int64_t mine_level = 0;
    GrowthList growth_list = GrowthList::none;
};

class BlockInfoTable {
public:
    static constexpr int LAST_CROP_STAGE = 7;

    // Rebuilds every entry from the tables of `data` (its id index must be
    // built already).
    void build(const GameData& data);

    // The entry of `id`; for an id no block has, an entry named "null" with
    // every answer at its default.
    const BlockInfo& at(std::int64_t id) const;
    // nullptr for an id no block has.
    const BlockInfo* find(std::int64_t id) const;
    // Every block id, in increasing order.
    const std::vector<std::int64_t>& ids() const { return ids_; }

    // Whether `below` (a solid-layer id, 0 for air) meets the support rule of
    // `block_id`: where the block may be placed. Blocks without a rule may
    // stand anywhere.
    bool support_met(std::int64_t block_id, std::int64_t below) const;
    // The id of the crop stage an item places ("SEEDS_WHEAT" -> stage 0), 0
    // for an item that places no crop.
    std::int64_t crop_placed_by(const std::string& item_name) const;

    // The chunk file key of a growth list ("dirt_list", ...); "" for none.
    static std::string_view growth_list_key(GrowthList list);
    static ToolKind tool_kind(std::string_view word);
    static ClingRule cling_rule(std::string_view word);  // "null" and "" give none

private:
    std::vector<BlockInfo> entries_;       // in id order
    std::vector<std::int32_t> small_slot_;  // ids 0..4095 -> entry index, -1 for none
    std::unordered_map<std::int64_t, std::size_t> large_slot_;
    std::vector<std::int64_t> ids_;
    std::unordered_map<std::string, std::int64_t> crop_by_item_;
};

}  // namespace stratum
