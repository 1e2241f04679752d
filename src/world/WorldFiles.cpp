/*
 * Names the files of a world folder and turns live chunks, entities and players into the values
 * stored in them. Chunk names go both ways, and the two directions must stay exact inverses so
 * that one chunk has one file. The keys written here are the ones WorldStore looks up when it
 * reads a file back, so both sides change together. The functions keep no state, and reading and
 * writing the files is left to WorldStore.
 */
#include "world/WorldFiles.h"

#include "world/PlayerName.h"

#include <charconv>

#include "platform/io/Files.h"
#include "platform/util/Text.h"
#include "world/EntitySaveView.h"

namespace stratum {

namespace {

Value pair_value(const std::array<double, 2>& p) { return vec2(p[0], p[1]); }

}  // namespace

// Copies field by field because the record from the file has is_loaded false: assigning the whole
// Chunk would mark a loaded chunk as not loaded. A new saved list needs its own line here.
void KstValue::apply_to(Chunk& loaded) const {
    loaded.is_to_save = false;
    loaded.dirt_list = chunk.dirt_list;
    loaded.grass_block_list = chunk.grass_block_list;
    loaded.seed_list = chunk.seed_list;
    loaded.sapling_list = chunk.sapling_list;
    loaded.leaves_list = chunk.leaves_list;
    loaded.farm_land_list = chunk.farm_land_list;
    loaded.sugar_cane_list = chunk.sugar_cane_list;
    loaded.sign_dict = chunk.sign_dict;
}

std::string WorldFiles::chunk_file_name(std::int64_t x, std::int64_t y) {
    return "r." + std::to_string(x) + "." + std::to_string(y) + ".kst";
}

std::optional<std::array<std::int64_t, 2>> WorldFiles::parse_chunk_file_name(std::string_view name) {
    constexpr std::string_view prefix = "r.", suffix = ".kst";
    // The 3 is the shortest middle, a digit, a dot and a digit, as in r.0.0.kst. The size test
    // must come first, or the subtraction for the suffix could wrap.
    if (name.size() < prefix.size() + suffix.size() + 3 || name.substr(0, prefix.size()) != prefix ||
        name.substr(name.size() - suffix.size()) != suffix) {
        return std::nullopt;
    }
    const std::string_view middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // Splits at the first dot. A further one stays in the second part and is refused by the number
    // reading, as in r.1.2.3.kst.
    const std::size_t dot = middle.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    std::array<std::int64_t, 2> pos{};
    const std::string_view parts[2] = {middle.substr(0, dot), middle.substr(dot + 1)};
    for (int k = 0; k < 2; ++k) {
        const std::string_view part = parts[k];
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), pos[k]);
        // An empty part or one beyond the 64-bit range sets ec; the end test refuses trailing
        // characters, as in 12a.
        if (ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
    }
    // Only the form the game writes: "r.01.0.kst" or "r.-0.0.kst" would be a
    // second file for one chunk.
    if (chunk_file_name(pos[0], pos[1]) != name) return std::nullopt;
    return pos;
}

std::optional<std::string> WorldFiles::player_file_name(std::string_view player_name) {
    // Only a name the game accepts becomes a file name.
    if (!PlayerName::is_valid(player_name)) return std::nullopt;
    // Names that differ only in letter case share one file, also on a disk that tells case apart.
    std::string lower = to_lower(player_name);
    if (!is_safe_file_name(lower)) return std::nullopt;
    lower += ".dat";
    if (!is_safe_file_name(lower)) return std::nullopt;
    return lower;
}

std::optional<Value> WorldFiles::entity_record(const EntitySaveView& entity) {
    // The freed test stands first, so a freed entity is asked nothing more.
    if (entity.get_is_freed() || entity.get_is_dead()) return std::nullopt;
    const std::string type = entity.get_entity_type();
    if (type == "item") {
        // The type in front tells the forms apart: an item has an amount and no health, an arrow
        // its motion and shooter, and any other entity its health.
        return Value::array({"item", entity.get_entity_name(), entity.get_item_amount(),
                             pair_value(entity.get_position())});
    }
    if (type == "arrow") {
        // A skeleton's arrow vanishes on its own; only players' arrows stay.
        if (entity.get_shooter_type() != "player") return std::nullopt;
        return Value::array({"arrow", entity.get_entity_name(), pair_value(entity.get_position()),
                             pair_value(entity.get_velocity()), pair_value(entity.get_current_velocity()),
                             entity.get_shooter_type(), entity.get_shooter_uuid(), entity.get_shooter_name(),
                             entity.get_is_undead_damage()});
    }
    return Value::array({type, entity.get_entity_name(), pair_value(entity.get_position()), entity.get_health()});
}

Value WorldFiles::chunk_values(const ChunkBlocks& layers, const Chunk& chunk) {
    Value values = Value::object();
    values["blocks"] = grid_to_value(layers.blocks);
    values["no_reach_blocks"] = grid_to_value(layers.no_reach_blocks);
    values["back_blocks"] = grid_to_value(layers.back_blocks);
    // The field names come from the same list that get_kst_value reads by, so saving and loading
    // cover the same fields.
    for (const auto& name : Chunk::para_list()) values[name] = chunk.para_value(name);
    return values;
}

// Names and amounts are written as two lists in slot order, so entry k of one belongs to entry k
// of the other.
Value WorldFiles::player_values(const PlayerRecord& r) {
    Value names = Value::array(), amounts = Value::array();
    for (const auto& n : r.item_bar_names) names.push_back(n);
    for (const auto a : r.item_bar_amounts) amounts.push_back(a);
    return Value::object({{"position", pair_value(r.position)},
                          {"face_state", r.face_state},
                          {"is_flying", r.is_flying},
                          {"gamemode", r.gamemode},
                          {"health", r.health},
                          {"hunger", r.hunger},
                          {"effect_dict", r.effect_dict},
                          {"item_bar_names", std::move(names)},
                          {"item_bar_amounts", std::move(amounts)},
                          {"achievement_progress_dict", r.achievement_progress_dict}});
}

}  // namespace stratum
