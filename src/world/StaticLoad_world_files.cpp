// The world files of StaticLoad: level.dat, chunk files and player files,
// their readers and the savers of the running game.
#include <cmath>
#include <limits>

#include "platform/io/Files.h"
#include "platform/util/Text.h"
#include "world/EntitySaveView.h"
#include "world/PlayerSaveView.h"
#include "world/StaticLoad.h"
#include "world/WorldSaveSource.h"

namespace stratum {

namespace {

// Reads level.dat, chunk and player files into records and writes the running game back to them.
// read_level_dat and read_player_file supply defaults for what a file lacks and report beside them
// whether it could be loaded. On the way out, save_world hands each loaded chunk marked is_to_save
// to save_chunk, which writes that chunk and level.dat; save_player handles player files on its
// own. The three savers ask may_save_world first and write nothing without it. The paths have to
// be set beforehand, since an empty one ends the work that needs it.
constexpr std::size_t kInventorySlots = 36;

const std::vector<std::string>& chunk_keys() {
    static const std::vector<std::string> keys = {
        "blocks",       "no_reach_blocks", "back_blocks",    "entity_list",     "dirt_list", "grass_block_list",
        "seed_list",    "sapling_list",    "leaves_list",    "farm_land_list",  "sugar_cane_list", "sign_dict"};
    return keys;
}

// A version part: its decimal digits as a whole number (held at the top of
// the range), 0 for anything else.
std::int64_t version_part(std::string_view part) {
    if (part.empty()) return 0;
    std::int64_t value = 0;
    for (const char c : part) {
        if (c < '0' || c > '9') return 0;
        const int digit = c - '0';
        // Tests before multiplying, so the signed product cannot overflow. Once the value is held
        // at the maximum, every further digit keeps it there.
        if (value > (std::numeric_limits<std::int64_t>::max() - digit) / 10) {
            value = std::numeric_limits<std::int64_t>::max();
        } else {
            value = value * 10 + digit;
        }
    }
    return value;
}

std::array<std::int64_t, 3> version_parts(std::string_view version) {
    // "unknown" ranks as 0.1.0; without this case its letters would make it 0.0.0.
    if (version == "unknown") return {0, 1, 0};
    std::array<std::int64_t, 3> parts{0, 0, 0};
    for (std::size_t k = 0; k < 3; ++k) {
        const std::size_t dot = version.find('.');
        // Without a dot, substr takes the whole rest and the loop ends, leaving later parts 0:
        // "1.2" gives {1, 2, 0}. Anything after a third dot is never looked at.
        parts[k] = version_part(version.substr(0, dot));
        if (dot == std::string_view::npos) break;
        version.remove_prefix(dot + 1);
    }
    return parts;
}

// Inventory lists always hold every slot, so no reader indexes past a short
// list from a damaged file.
std::vector<std::string> slot_names(const Value& list) {
    std::vector<std::string> out;
    if (list.is_array())
        for (const auto& v : list) out.push_back(value_string(v, "AIR"));
    // Cuts as well as fills: a list of 40 keeps its first 36 names, a list of 3 gains 33 times
    // "AIR".
    out.resize(kInventorySlots, "AIR");
    return out;
}

std::vector<std::int64_t> slot_amounts(const Value& list) {
    std::vector<std::int64_t> out;
    if (list.is_array())
        for (const auto& v : list) out.push_back(value_int(v));
    out.resize(kInventorySlots, 0);
    return out;
}

// Cells of a chunk file stay within the chunk (leaves within the two cells
// beside it that a neighbour's log reaches): nature growth adds them to the
// chunk's origin, and a cell far outside would act on another part of the
// world or overflow that sum.
void keep_cells_in_reach(Chunk& chunk) {
    auto keep = [](Chunk::CellList& list, std::int64_t lo, std::int64_t hi) {
        std::erase_if(list, [&](ChunkCell c) { return c.x < lo || c.x > hi || c.y < lo || c.y > hi; });
    };
    // These lists belong to the chunk's own 16 by 16 cells, so both coordinates run from 0 to 15.
    for (Chunk::CellList* list : {&chunk.dirt_list, &chunk.grass_block_list, &chunk.seed_list, &chunk.sapling_list,
                                  &chunk.farm_land_list, &chunk.sugar_cane_list})
        keep(*list, 0, 15);
    // Two cells more on each side: 0 - 2 = -2 and 15 + 2 = 17.
    keep(chunk.leaves_list, -2, 17);
}

}  // namespace

// Defaults only fill keys the file lacks, while changes overwrite. An existing value therefore
// survives unless change_value names its key, and a config passed in empty ends up with every
// default plus the changes.
void StaticLoad::save_level_dat(ConfigFile& world_config, const Value& change_value) const {
    if (world_level_infos.is_object()) {
        for (const auto& [key, def] : world_level_infos.items())
            if (!world_config.has_section_key("world", key)) world_config.set_value("world", key, def);
    }
    if (change_value.is_object()) {
        for (const auto& [key, value] : change_value.items()) world_config.set_value("world", key, value);
    }
}

void StaticLoad::set_kst_value(ConfigFile& chunk_config, const Value& values) const {
    // Signs are keyed by cell pairs, so their map is kept as a list of
    // [key, text] entries like the other lists.
    for (const auto& key : chunk_keys()) chunk_config.set_value("chunk", key, Value::array());
    if (values.is_object()) {
        for (const auto& [key, value] : values.items()) chunk_config.set_value("chunk", key, value);
    }
}

KstValue StaticLoad::get_kst_value(std::array<std::int64_t, 2> got_chunk_pos) const {
    KstValue out;
    if (region_path.empty()) return out;
    const std::string path = region_path + "/" + WorldFiles::chunk_file_name(got_chunk_pos[0], got_chunk_pos[1]);
    if (out.record.load_encrypted(path, CONFIG_PASSWORD) != ConfigFile::LoadResult::ok) {
        // Drops whatever the failed load may have left, so a caller never sees a partial record
        // next to an unset ok.
        out.record.clear();
        return out;
    }
    out.ok = true;
    out.layers.blocks = grid_from_value(out.record.get_value("chunk", "blocks"));
    out.layers.no_reach_blocks = grid_from_value(out.record.get_value("chunk", "no_reach_blocks"));
    out.layers.back_blocks = grid_from_value(out.record.get_value("chunk", "back_blocks"));
    for (const auto& name : Chunk::para_list())
        out.chunk.set_para_value(name, out.record.get_value("chunk", name, Value::array()));
    // Has to come after the loop above, which fills the lists it trims.
    keep_cells_in_reach(out.chunk);
    return out;
}

// Compares numbers, not text, and the first differing part decides: "1.10" against "1.9" is
// "higher" because 10 > 9, and "1.2" equals "1.2.0".
std::string StaticLoad::compare_version(std::string_view version_1, std::string_view version_2) {
    const auto a = version_parts(version_1);
    const auto b = version_parts(version_2);
    for (std::size_t k = 0; k < 3; ++k) {
        if (a[k] > b[k]) return "higher";
        if (a[k] < b[k]) return "lower";
    }
    return "equal";
}

LevelDat StaticLoad::read_level_dat(const std::string& world_folder) const {
    LevelDat out;
    out.status = world_folder.empty() ? ConfigFile::LoadResult::missing
                                      : out.record.load_encrypted(world_folder + "/level.dat", CONFIG_PASSWORD);
    if (world_level_infos.is_object()) {
        // Runs whatever the status is, so world_info has every key of world_level_infos even when
        // no file was read. Callers tell the cases apart by status.
        for (const auto& [key, def] : world_level_infos.items())
            out.world_info[key] = out.record.get_value("world", key, def);
    }
    return out;
}

PlayerFile StaticLoad::read_player_file(const std::string& player_name, const std::string& default_gamemode,
                                        const Value& default_progress) const {
    PlayerFile out;
    PlayerRecord& r = out.record;
    // The record is complete before any file is touched, so the early returns below hand out a new
    // player's values with loaded not yet set to true.
    r.position = DEFAULT_PLAYER_SPAWN_POS;
    r.face_state = DEFAULT_PLAYER_FACE_STATE;
    r.is_flying = DEFAULT_PLAYER_IS_FLYING;
    r.gamemode = DEFAULT_PLAYER_GAMEMODE;
    r.health = DEFAULT_PLAYER_HEALTH;
    r.hunger = DEFAULT_PLAYER_HUNGER;
    r.effect_dict = default_effect_dict;
    r.item_bar_names = slot_names(default_item_bar_names);
    r.item_bar_amounts = slot_amounts(default_item_bar_amounts);
    r.achievement_progress_dict = default_achievement_progress_dict;

    const auto file_name = WorldFiles::player_file_name(player_name);
    if (!file_name || player_path.empty()) return out;
    ConfigFile file;
    if (file.load_encrypted(player_path + "/" + *file_name, CONFIG_PASSWORD) != ConfigFile::LoadResult::ok)
        return out;
    out.loaded = true;
    auto get = [&](const char* key) { return file.get_value("player", key); };

    double px = 0, py = 0;
    // An infinite or NaN coordinate would spread through later position sums, so such a pair is
    // ignored whole and the spawn position stays.
    if (read_vec2(get("position"), px, py) && std::isfinite(px) && std::isfinite(py)) r.position = {px, py};
    r.face_state = value_int(get("face_state"), r.face_state);
    r.is_flying = value_bool(get("is_flying"), r.is_flying);
    // Two defaults are at work: without a readable file the gamemode is DEFAULT_PLAYER_GAMEMODE,
    // while a loaded file with no usable gamemode takes the caller's default_gamemode. The
    // achievement progress below follows the same pattern.
    r.gamemode = value_string(get("gamemode"), default_gamemode);
    r.health = value_int(get("health"), r.health);
    r.hunger = value_int(get("hunger"), r.hunger);
    if (const Value v = get("effect_dict"); v.is_object()) r.effect_dict = v;
    if (const Value v = get("item_bar_names"); v.is_array()) r.item_bar_names = slot_names(v);
    if (const Value v = get("item_bar_amounts"); v.is_array()) r.item_bar_amounts = slot_amounts(v);
    if (const Value v = get("achievement_progress_dict"); v.is_object()) {
        r.achievement_progress_dict = v;
    } else if (default_progress.is_object()) {
        r.achievement_progress_dict = default_progress;
    }
    // Must follow the reading of gamemode and is_flying, since it overrules the stored flag: only
    // creative players may start out flying.
    if (r.gamemode != "creative") r.is_flying = false;
    return out;
}

namespace {

// level.dat as the running game has it: the nine keys from the settings read
// at start and the clock of now.
Value running_level_changes(const StaticLoad& sl, const WorldSaveSource& game) {
    Value changes = Value::object();
    changes["last_modified"] = sl.get_last_modified_string();
    const Value& info = game.world_info_dictionary();
    for (const char* key : {"version", "seed", "world_type", "gamemode", "allow_cheat", "achievement"}) {
        // A key the settings lack stays out of the changes, which leaves it to the default that
        // save_level_dat fills in.
        if (info.is_object() && info.contains(key)) changes[key] = info[key];
    }
    changes["tick_timer"] = std::to_string(game.tick_timer());
    changes["world_day"] = std::to_string(game.world_day());
    return changes;
}

}  // namespace

bool StaticLoad::save_chunk(WorldSaveSource& game, std::array<std::int64_t, 2> chunk_pos) {
    if (!game.may_save_world() || region_path.empty() || world_path.empty()) return false;
    Chunk* chunk = game.find_chunk(chunk_key(chunk_pos[0], chunk_pos[1]));
    // Layers that were never placed read as all air: writing them would wipe
    // the chunk's file.
    if (chunk == nullptr || !chunk->is_loaded) return false;

    Value entities = Value::object();
    std::vector<std::string> listed;
    for (const auto& uuid : chunk->entity_list) {
        const EntitySaveView* entity = game.find_entity(uuid);
        if (entity == nullptr) continue;  // gone for good: drop it from the list
        listed.push_back(uuid);
        // An entity that yields no record stays in the list but gets no entry in the "entity"
        // section.
        if (auto record = WorldFiles::entity_record(*entity)) entities[uuid] = std::move(*record);
    }
    // Has to happen before chunk_values reads the chunk, so that the list on disk is the pruned
    // one. The chunk in memory is changed too.
    chunk->entity_list = std::move(listed);

    ConfigFile file;
    set_kst_value(file, WorldFiles::chunk_values(game.read_chunk_blocks(chunk_pos[0], chunk_pos[1]), *chunk));
    for (const auto& [uuid, record] : entities.items()) file.set_value("entity", uuid, record);
    make_dirs(region_path);
    const bool chunk_written = file.save_encrypted(
        region_path + "/" + WorldFiles::chunk_file_name(chunk_pos[0], chunk_pos[1]), CONFIG_PASSWORD);

    ConfigFile level;
    save_level_dat(level, running_level_changes(*this, game));
    // Written even if the chunk file failed; the result is true only when both files were saved.
    const bool level_written = level.save_encrypted(world_path + "/level.dat", CONFIG_PASSWORD);
    return chunk_written && level_written;
}

bool StaticLoad::save_world(WorldSaveSource& game) {
    if (!game.may_save_world() || world_path.empty()) return false;
    bool ok = true;
    for (const auto& key : game.loaded_chunk_keys()) {
        Chunk* chunk = game.find_chunk(key);
        std::int64_t x = 0, y = 0;
        if (chunk == nullptr || !chunk->is_to_save || !parse_chunk_key(key, x, y)) continue;
        // Cleared before the write, not after it, so a mark set again while save_chunk runs is not
        // lost.
        chunk->is_to_save = false;
        if (!save_chunk(game, {x, y})) {
            chunk->is_to_save = true;  // not on disk: the next save tries again
            ok = false;
        }
    }
    ConfigFile level;
    save_level_dat(level, running_level_changes(*this, game));
    // The save stands left of && so that level.dat is written even when a chunk failed. It also
    // covers the case where no chunk was marked and save_chunk never ran.
    return level.save_encrypted(world_path + "/level.dat", CONFIG_PASSWORD) && ok;
}

// A peer_id of 0 saves every player, any other value only that peer. If no player matches, nothing
// is written and the result is true.
bool StaticLoad::save_player(WorldSaveSource& game, std::int64_t peer_id) {
    if (!game.may_save_world() || player_path.empty()) return false;
    bool ok = true;
    for (const auto& [peer, player] : game.player_peers()) {
        if (player == nullptr || (peer_id != 0 && peer != peer_id)) continue;
        // Dead players are revived only when all are saved, and before the record is taken, so the
        // file holds their state after the respawn.
        if (peer_id == 0 && player->get_is_dead()) player->respawn_without_animation();
        PlayerRecord record = player->get_player_record();
        if (record.gamemode != "creative") {
            // The flag is cleared on the live player and on the record, because the record was
            // taken before this and would still carry the old value.
            player->set_is_flying(false);
            record.is_flying = false;
        }
        const auto file_name = WorldFiles::player_file_name(player->get_player_name());
        if (!file_name) continue;  // a name that is no file name has no file
        ConfigFile file;
        const Value values = WorldFiles::player_values(record);
        for (const auto& [key, value] : values.items()) file.set_value("player", key, value);
        make_dirs(player_path);
        // The save comes first in the expression, so one failed file does not keep the remaining
        // players from being written.
        ok = file.save_encrypted(player_path + "/" + *file_name, CONFIG_PASSWORD) && ok;
    }
    return ok;
}

}  // namespace stratum
