/*
 * Turns the packaged block data into one typed entry per id, so that a rule reads a prepared
 * answer instead of taking names and words apart again. build() walks the distinct ids in
 * increasing order, fills each entry from the data and the name rules of the helpers, and records
 * its index in a flat array for small ids or a hash map for the rest. find() reads those two
 * indexes, and at() and support_met() rest on it. The map from items to crops comes last because
 * it needs finished entries. Pointers and references into the table hold only until the next
 * build().
 */
#include "world/BlockInfoTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include "platform/util/Text.h"
#include "world/GameData.h"

namespace stratum {

namespace {

// Ids from 0 to 4095 get a slot in the flat array; larger and negative ids go to the hash map.
constexpr std::size_t kSmallIds = 4096;

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// A crop's name ends in "_<stage>"; nullopt for any other name.
std::optional<int> crop_stage(std::string_view name) {
    if (!contains(name, "STAGE")) return std::nullopt;
    const std::size_t cut = name.rfind('_');
    // Rejects a name without '_' and one that ends in it, so there is at least one character to
    // parse.
    if (cut == std::string_view::npos || cut + 1 >= name.size()) return std::nullopt;
    int stage = 0;
    const char* first = name.data() + cut + 1;
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, stage);
    // The whole tail must be a number that fits an int: "STAGE_3" gives 3, while "STAGE_3B" stops
    // early at the B and gives nullopt.
    if (error != std::errc() || end != last) return std::nullopt;
    return stage;
}

// "#rrggbb" (the '#' optional) as an opaque colour.
std::optional<Rgba> parse_colour(const Value& text) {
    if (!text.is_string()) return std::nullopt;
    std::string_view hex = text.get_ref<const std::string&>();
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    // Exactly six digits are accepted, so a short form such as "#fff" is no colour.
    if (hex.size() != 6) return std::nullopt;
    std::uint8_t channel[3];
    for (std::size_t k = 0; k < 3; ++k) {
        const char* first = hex.data() + 2 * k;
        const auto [end, error] = std::from_chars(first, first + 2, channel[k], 16);
        // The end test catches a pair like "1g", where from_chars reads the 1 without an error and
        // stops. "#ff8000" passes and gives 255, 128, 0.
        if (error != std::errc() || end != first + 2) return std::nullopt;
    }
    return Rgba{channel[0], channel[1], channel[2], 255};
}

SupportRule support_of(std::string_view name) {
    // Tests that a stage is present, not its value, so stage 0 counts as a crop too.
    if (crop_stage(name)) return SupportRule::farm_land;
    if (contains(name, "SAPLING")) return SupportRule::soil;
    if (name == "REEDS") return SupportRule::soil_or_sand;
    return SupportRule::none;
}

// Compares whole names except for crops. Any name holding "SAPLING" gets the soil rule in
// support_of, but only "SAPLING_OAK" joins the sapling list.
GrowthList growth_list_of(std::string_view name) {
    if (name == "DIRT") return GrowthList::dirt;
    if (name == "GRASS_BLOCK") return GrowthList::grass_block;
    if (name == "FARM_LAND") return GrowthList::farm_land;
    if (name == "SAPLING_OAK") return GrowthList::sapling;
    if (name == "LEAVES") return GrowthList::leaves;
    if (name == "REEDS") return GrowthList::sugar_cane;
    if (crop_stage(name)) return GrowthList::seed;
    return GrowthList::none;
}

// The tool that breaks a block type faster, as the break time rule has it.
ToolKind tool_of(std::string_view block_type) {
    if (block_type == "stone") return ToolKind::pickaxe;
    if (block_type == "wood") return ToolKind::axe;
    if (block_type == "grass" || block_type == "gravel") return ToolKind::shovel;
    return ToolKind::none;
}

// One shared entry with every field at its default. Being static, it outlives each rebuild, so
// at() can return a reference to it.
const BlockInfo& unknown_entry() {
    static const BlockInfo entry;
    return entry;
}

}  // namespace

// Empties every container first, so it can run again on changed data without keeping old ids.
void BlockInfoTable::build(const GameData& data) {
    entries_.clear();
    small_slot_.assign(kSmallIds, -1);
    large_slot_.clear();
    ids_.clear();
    crop_by_item_.clear();

    // The set gives several names sharing an id a single entry, and its order keeps entries_ and
    // ids_ increasing: ids 3, 1, 3 become 1, 3.
    std::set<std::int64_t> ids;
    if (data.block_ids.is_object())
        for (const auto& [name, id] : data.block_ids.items()) ids.insert(value_int(id));

    for (const std::int64_t id : ids) {
        BlockInfo info;
        info.id = id;
        info.name = data.get_block_name_by_id(id);
        info.known = true;
        info.block_type = data.get_block_type_by_id(id);
        info.transparent = data.get_is_transparent_by_id(id);
        info.untouchable = data.get_is_untouchable_by_id(id);
        if (const auto [emits, colour] = data.get_light_color_by_id(id); emits) {
            info.emits_light = true;
            // A block whose colour text cannot be parsed still emits light, in white.
            info.light_color = parse_colour(colour).value_or(Rgba{255, 255, 255, 255});
        }
        info.cling = cling_rule(data.get_is_clingling_by_name(info.name));
        info.holds_up_itself = info.name == "REEDS";
        info.support = support_of(info.name);
        if (const auto stage = crop_stage(info.name)) {
            // The stem keeps its '_' so that a number can be appended: "WHEAT_STAGE_3" gives
            // "WHEAT_STAGE_", from which the names of stages 0 and 4 are made.
            const std::string stem = info.name.substr(0, info.name.rfind('_') + 1);
            CropStage crop;
            crop.stage = *stage;
            // Stage 0 is its own first stage and needs no lookup. The max turns a negative lookup
            // result into 0, the mark for no such stage.
            crop.first_stage_id = *stage == 0 ? id : std::max<std::int64_t>(0, data.get_block_id_by_name(stem + "0"));
            // A table without the next stage ends the crop there rather than
            // turning it into air.
            if (*stage < LAST_CROP_STAGE)
                crop.next_stage_id = std::max<std::int64_t>(0, data.get_block_id_by_name(stem + std::to_string(*stage + 1)));
            info.crop = crop;
        }
        info.tool = tool_of(info.block_type);
        const Value& mine_level =
            value_at(value_at(value_at(data.dropped_items, info.name), "pickaxe"), "MINE_LEVEL");
        if (mine_level.is_number()) {
            // Rounding up keeps the meaning of a least level for whole pickaxe levels: 1.5 becomes
            // 2, since level 1 falls short of it. NaN and negative values become 0, and huge ones
            // are saturated instead of overflowing.
            const double level = std::ceil(value_real(mine_level));
            info.mine_level = std::isnan(level) ? 0 : std::max<std::int64_t>(0, to_int64_saturated(level));
        }
        info.growth_list = growth_list_of(info.name);

        // Taken before the push_back below, so it is the position this entry will get.
        const std::size_t index = entries_.size();
        if (id >= 0 && id < static_cast<std::int64_t>(kSmallIds)) {
            small_slot_[static_cast<std::size_t>(id)] = static_cast<std::int32_t>(index);
        } else {
            large_slot_.emplace(id, index);
        }
        ids_.push_back(id);
        entries_.push_back(std::move(info));
    }

    // Runs after the loop because find() needs the complete indexes, and because entries_ no
    // longer grows and moves its elements.
    if (data.special_place_dict.is_object()) {
        for (const auto& [item, place] : data.special_place_dict.items()) {
            if (!place.is_string()) continue;
            const BlockInfo* placed = find(data.get_block_id_by_name(place.get<std::string>()));
            // Items that place something other than a crop are left out, so crop_placed_by answers
            // 0 for them.
            if (placed && placed->crop) crop_by_item_[item] = placed->id;
        }
    }
}

const BlockInfo* BlockInfoTable::find(std::int64_t id) const {
    // The sign is tested before the cast, which would turn a negative id into a huge index. Before
    // the first build both indexes are empty, so every id gives nullptr.
    if (id >= 0 && id < static_cast<std::int64_t>(small_slot_.size())) {
        const std::int32_t slot = small_slot_[static_cast<std::size_t>(id)];
        return slot < 0 ? nullptr : &entries_[static_cast<std::size_t>(slot)];
    }
    auto it = large_slot_.find(id);
    return it == large_slot_.end() ? nullptr : &entries_[it->second];
}

const BlockInfo& BlockInfoTable::at(std::int64_t id) const {
    const BlockInfo* info = find(id);
    return info ? *info : unknown_entry();
}

// An unknown `below` has the name "null" and fails every rule except none; an unknown `block_id`
// has no rule and is met anywhere.
bool BlockInfoTable::support_met(std::int64_t block_id, std::int64_t below) const {
    const std::string& under = at(below).name;
    switch (at(block_id).support) {
        case SupportRule::none:
            return true;
        case SupportRule::farm_land:
            return under == "FARM_LAND";
        case SupportRule::soil:
            return under == "DIRT" || under == "GRASS_BLOCK";
        case SupportRule::soil_or_sand:
            return under == "DIRT" || under == "GRASS_BLOCK" || under == "SAND";
    }
    return false;
}

std::int64_t BlockInfoTable::crop_placed_by(const std::string& item_name) const {
    auto it = crop_by_item_.find(item_name);
    return it == crop_by_item_.end() ? 0 : it->second;
}

// These strings are keys in chunk files, so changing one would leave lists saved under the old key
// unfound.
std::string_view BlockInfoTable::growth_list_key(GrowthList list) {
    switch (list) {
        case GrowthList::none:
            return "";
        case GrowthList::dirt:
            return "dirt_list";
        case GrowthList::grass_block:
            return "grass_block_list";
        case GrowthList::seed:
            return "seed_list";
        case GrowthList::sapling:
            return "sapling_list";
        case GrowthList::leaves:
            return "leaves_list";
        case GrowthList::farm_land:
            return "farm_land_list";
        case GrowthList::sugar_cane:
            return "sugar_cane_list";
    }
    return "";
}

ToolKind BlockInfoTable::tool_kind(std::string_view word) {
    if (word == "pickaxe") return ToolKind::pickaxe;
    if (word == "axe") return ToolKind::axe;
    if (word == "shovel") return ToolKind::shovel;
    if (word == "hoe") return ToolKind::hoe;
    if (word == "sword") return ToolKind::sword;
    // No tool and an unrecognised word stay apart: "null" and "" give none, any other leftover
    // word gives other.
    if (word == "null" || word.empty()) return ToolKind::none;
    return ToolKind::other;
}

ClingRule BlockInfoTable::cling_rule(std::string_view word) {
    // Must be tested before the fallback at the end, which would make a block with no cling word
    // need a block below.
    if (word == "null" || word.empty()) return ClingRule::none;
    if (word == "all") return ClingRule::all;
    if (word == "back") return ClingRule::back;
    // The placement check treats every other word as standing on a block below.
    return ClingRule::bottom;
}

}  // namespace stratum
