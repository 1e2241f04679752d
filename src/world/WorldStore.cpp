// level.dat, chunk files and player files: their readers and the savers of
// the running game.
#include "world/WorldStore.h"

#include <optional>
#include <cmath>

#include "platform/io/Files.h"
#include "platform/util/Text.h"
#include "world/EntitySaveView.h"
#include "world/PlayerSaveView.h"
#include "world/GameData.h"
#include "world/RunState.h"
#include "world/StaticLoad.h"  // the player defaults
#include "world/WorldSaveSource.h"

namespace stratum {

namespace {

constexpr std::size_t kInventorySlots = 36;

// The three layers, the entity list, the seven cell lists and the signs. The list is built on the
// first call and shared afterwards.
const std::vector<std::string>& chunk_keys() {
    static const std::vector<std::string> keys = {
        "blocks",       "no_reach_blocks", "back_blocks",    "entity_list",     "dirt_list", "grass_block_list",
        "seed_list",    "sapling_list",    "leaves_list",    "farm_land_list",  "sugar_cane_list", "sign_dict"};
    return keys;
}

// Inventory lists always hold every slot, so no reader indexes past a short
// list from a damaged file.
std::vector<std::string> slot_names(const Value& list) {
    // A longer list is cut and a shorter one filled up: three saved names are followed by 33 times
    // AIR. A value that is no list gives AIR in each slot.
    std::vector<std::string> out;
    if (list.is_array())
        for (const auto& v : list) out.push_back(value_string(v, "AIR"));
    out.resize(kInventorySlots, "AIR");
    return out;
}

std::vector<std::int64_t> slot_amounts(const Value& list) {
    // Follows the length rule of slot_names, so a slot index that is valid in one list is valid in
    // the other. The filler is 0.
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
        // Both bounds are inclusive, and a cell outside them is dropped, not moved to the edge.
        std::erase_if(list, [&](ChunkCell c) { return c.x < lo || c.x > hi || c.y < lo || c.y > hi; });
    };
    for (Chunk::CellList* list : {&chunk.dirt_list, &chunk.grass_block_list, &chunk.seed_list, &chunk.sapling_list,
                                  &chunk.farm_land_list, &chunk.sugar_cane_list})
        keep(*list, 0, 15);
    // A cell at x = 17 is kept here but would be dropped from the dirt list.
    keep(chunk.leaves_list, -2, 17);
}

}  // namespace

WorldStore::WorldStore(const GameData& data, RunState& run, const std::string& password, const ConsoleLine& console)
    : data_(data), run_(run), password_(password), console_(console) {}

// Fills the config in memory only; writing it is left to the caller. Defaults go in just for keys
// the section lacks and the changes come last, so a change beats a present value and a present
// value beats a default.
void WorldStore::save_level_dat(ConfigFile& world_config, const Value& change_value) const {
    if (data_.world_level_infos.is_object()) {
        for (const auto& [key, def] : data_.world_level_infos.items())
            if (!world_config.has_section_key("world", key)) world_config.set_value("world", key, def);
    }
    if (change_value.is_object()) {
        for (const auto& [key, value] : change_value.items()) world_config.set_value("world", key, value);
    }
}

void WorldStore::set_kst_value(ConfigFile& chunk_config, const Value& values) const {
    // Signs are keyed by cell pairs, so their map is kept as a list of
    // [key, text] entries like the other lists.
    for (const auto& key : chunk_keys()) chunk_config.set_value("chunk", key, Value::array());
    if (values.is_object()) {
        for (const auto& [key, value] : values.items()) chunk_config.set_value("chunk", key, value);
    }
}

// The caller must test ok before using the layers: with no region folder, or after a failed read,
// they are empty and not the chunk's real content.
KstValue WorldStore::get_kst_value(std::array<std::int64_t, 2> got_chunk_pos) const {
    KstValue out;
    if (run_.region_path.empty()) return out;
    const std::string path = run_.region_path + "/" + WorldFiles::chunk_file_name(got_chunk_pos[0], got_chunk_pos[1]);
    // A write still waiting holds what the chunk is now; the file is older.
    const std::optional<std::string> queued = writer_ ? writer_->pending(path) : std::nullopt;
    // Bytes whose write failed are still used, since they are newer than the file, but the caller
    // learns that the disk does not hold them. A queued value implies that writer_ is set.
    out.unwritten = queued && writer_->failed(path);
    const ConfigFile::LoadResult read = queued ? out.record.load_encrypted_bytes(*queued, password_)
                                               : out.record.load_encrypted(path, password_);
    if (read != ConfigFile::LoadResult::ok) {
        // Leaves no partly read record behind for the entity loader.
        out.record.clear();
        return out;
    }
    out.ok = true;
    out.layers.blocks = grid_from_value(out.record.get_value("chunk", "blocks"));
    out.layers.no_reach_blocks = grid_from_value(out.record.get_value("chunk", "no_reach_blocks"));
    out.layers.back_blocks = grid_from_value(out.record.get_value("chunk", "back_blocks"));
    // A field the file lacks is set from an empty list, so an incomplete file still loads.
    for (const auto& name : Chunk::para_list())
        out.chunk.set_para_value(name, out.record.get_value("chunk", name, Value::array()));
    keep_cells_in_reach(out.chunk);
    return out;
}

LevelDat WorldStore::read_level_dat(const std::string& world_folder) const {
    LevelDat out;
    // An empty folder counts as missing; joining it would otherwise look for /level.dat at the
    // root of the disk.
    out.status = world_folder.empty() ? ConfigFile::LoadResult::missing
                                      : out.record.load_encrypted(world_folder + "/level.dat", password_);
    if (data_.world_level_infos.is_object()) {
        // Runs even when the load failed, so world_info then holds defaults and looks complete.
        // Only status tells the two cases apart. Keys that world_level_infos does not know stay in
        // the record alone.
        for (const auto& [key, def] : data_.world_level_infos.items())
            out.world_info[key] = out.record.get_value("world", key, def);
    }
    return out;
}

// Fills the record with defaults first and then replaces it field by field, so each early return
// still hands back a usable record. This method changes nothing on disk; open_player_file adds the
// handling of damaged files.
PlayerFile WorldStore::read_player_file(const std::string& player_name, const std::string& default_gamemode,
                                        const Value& default_progress) const {
    PlayerFile out;
    PlayerRecord& r = out.record;
    r.position = StaticLoad::DEFAULT_PLAYER_SPAWN_POS;
    r.face_state = StaticLoad::DEFAULT_PLAYER_FACE_STATE;
    r.is_flying = StaticLoad::DEFAULT_PLAYER_IS_FLYING;
    r.gamemode = StaticLoad::DEFAULT_PLAYER_GAMEMODE;
    r.health = StaticLoad::DEFAULT_PLAYER_HEALTH;
    r.hunger = StaticLoad::DEFAULT_PLAYER_HUNGER;
    r.effect_dict = data_.default_effect_dict;
    r.item_bar_names = slot_names(data_.default_item_bar_names);
    r.item_bar_amounts = slot_amounts(data_.default_item_bar_amounts);
    r.achievement_progress_dict = data_.default_achievement_progress_dict;

    const auto file_name = WorldFiles::player_file_name(player_name);
    if (!file_name || run_.player_path.empty()) return out;
    ConfigFile file;
    const ConfigFile::LoadResult loaded = file.load_encrypted(run_.player_path + "/" + *file_name, password_);
    if (loaded != ConfigFile::LoadResult::ok) {
        // A missing file is the normal case of a new player and does not count as damage, so
        // nothing is moved aside for it.
        out.damaged = loaded == ConfigFile::LoadResult::unreadable;
        return out;
    }
    out.loaded = true;
    auto get = [&](const char* key) { return file.get_value("player", key); };

    double px = 0, py = 0;
    // One coordinate that is NaN or infinite discards both, and the player stays at the default
    // spawn.
    if (read_vec2(get("position"), px, py) && std::isfinite(px) && std::isfinite(py)) r.position = {px, py};
    r.face_state = value_int(get("face_state"), r.face_state);
    r.is_flying = value_bool(get("is_flying"), r.is_flying);
    // The fallback is the caller's default_gamemode, not the constant set above; that constant
    // remains only when no file was loaded.
    r.gamemode = value_string(get("gamemode"), default_gamemode);
    r.health = value_int(get("health"), r.health);
    r.hunger = value_int(get("hunger"), r.hunger);
    if (const Value v = get("effect_dict"); v.is_object()) r.effect_dict = v;
    if (const Value v = get("item_bar_names"); v.is_array()) r.item_bar_names = slot_names(v);
    if (const Value v = get("item_bar_amounts"); v.is_array()) r.item_bar_amounts = slot_amounts(v);
    // Progress comes from the file, else from the caller's default_progress, else from the game
    // data default set above.
    if (const Value v = get("achievement_progress_dict"); v.is_object()) {
        r.achievement_progress_dict = v;
    } else if (default_progress.is_object()) {
        r.achievement_progress_dict = default_progress;
    }
    // Must follow the reading of the gamemode: a saved is_flying of true is dropped for any mode
    // but creative. save_player keeps the same rule when writing.
    if (r.gamemode != "creative") r.is_flying = false;
    return out;
}

// The nine keys from the settings read at start and the clock of now.
Value WorldStore::running_level_changes(const WorldSaveSource& game) const {
    Value changes = Value::object();
    changes["last_modified"] = local_date_time_text_two_blanks();
    const Value& info = game.world_info_dictionary();
    // A setting missing from info is left out here, and save_level_dat then fills in its default
    // if it has one.
    for (const char* key : {"version", "seed", "world_type", "gamemode", "allow_cheat", "achievement"}) {
        if (info.is_object() && info.contains(key)) changes[key] = info[key];
    }
    // Both counters are stored as decimal text, not as numbers.
    changes["tick_timer"] = std::to_string(game.tick_timer());
    changes["world_day"] = std::to_string(game.world_day());
    return changes;
}

// Queues the chunk's file and level.dat. True means that both were encoded and queued, not that
// they are on disk; a write can still fail later. The is_to_save mark is neither tested nor
// changed here, as save_world handles it around the call.
bool WorldStore::save_chunk(WorldSaveSource& game, std::array<std::int64_t, 2> chunk_pos) {
    if (!game.may_save_world() || run_.region_path.empty() || run_.world_path.empty()) return false;
    Chunk* chunk = game.find_chunk(chunk_key(chunk_pos[0], chunk_pos[1]));
    // Layers that were never placed read as all air: writing them would wipe
    // the chunk's file.
    if (chunk == nullptr || !chunk->is_loaded) return false;

    Value entities = Value::object();
    std::vector<std::string> listed;
    // A known entity without a record, such as an arrow no player shot, stays in the list but gets
    // no entry in the entity section. Only a uuid the game does not know is dropped.
    for (const auto& uuid : chunk->entity_list) {
        const EntitySaveView* entity = game.find_entity(uuid);
        if (entity == nullptr) continue;  // gone for good: drop it from the list
        listed.push_back(uuid);
        if (auto record = WorldFiles::entity_record(*entity)) entities[uuid] = std::move(*record);
    }
    // Has to come before chunk_values below, which writes this list into the file.
    chunk->entity_list = std::move(listed);

    // Starts empty instead of from the old file, so an entity that has left the chunk leaves no
    // old record behind.
    ConfigFile file;
    set_kst_value(file, WorldFiles::chunk_values(game.read_chunk_blocks(chunk_pos[0], chunk_pos[1]), *chunk));
    for (const auto& [uuid, record] : entities.items()) file.set_value("entity", uuid, record);
    make_dirs(run_.region_path);
    // Encoded now, while the world stands still; written by the writer thread.
    const bool chunk_queued =
        queue_encrypted(file, run_.region_path + "/" + WorldFiles::chunk_file_name(chunk_pos[0], chunk_pos[1]));

    ConfigFile level;
    // Taken in the same call as the chunk, so the saved clock belongs to the saved blocks.
    save_level_dat(level, running_level_changes(game));
    const bool level_queued = queue_encrypted(level, run_.world_path + "/level.dat");
    return chunk_queued && level_queued;
}

// The writer is made on first use. A store that has only read files has none, which is why the
// other methods test writer_ before using it.
FileWriter& WorldStore::writer() {
    if (!writer_) writer_ = std::make_unique<FileWriter>();
    return *writer_;
}

// Encoding happens on the calling thread, and false means it failed and nothing was queued. An
// error of the disk itself does not show in this result.
bool WorldStore::queue_encrypted(const ConfigFile& file, const std::string& path) {
    std::string bytes;
    if (!file.encode_encrypted(password_, bytes)) return false;
    writer().queue(path, std::move(bytes));
    return true;
}

// Returns at once when nothing was ever queued. It reports no failures; those come from
// take_write_failures.
void WorldStore::wait_for_writes() {
    if (writer_) writer_->wait_all();
}

std::vector<std::string> WorldStore::take_write_failures() {
    return writer_ ? writer_->take_failures() : std::vector<std::string>{};
}

// Saves the marked chunks and then level.dat, which is queued even if no chunk was marked or one
// failed. One failed chunk makes the result false but does not stop the others.
bool WorldStore::save_world(WorldSaveSource& game) {
    if (!game.may_save_world() || run_.world_path.empty()) return false;
    bool ok = true;
    for (const auto& key : game.loaded_chunk_keys()) {
        Chunk* chunk = game.find_chunk(key);
        std::int64_t x = 0, y = 0;
        // A record without the mark or with a key that does not parse is skipped and does not
        // count as a failure.
        if (chunk == nullptr || !chunk->is_to_save || !parse_chunk_key(key, x, y)) continue;
        // save_chunk refuses a chunk that is not loaded, so a marked one gets its mark back below
        // and makes the result false.
        chunk->is_to_save = false;
        if (!save_chunk(game, {x, y})) {
            chunk->is_to_save = true;  // not on disk: the next save tries again
            ok = false;
        }
    }
    ConfigFile level;
    save_level_dat(level, running_level_changes(game));
    // The call stands before ok on purpose: with the operands swapped, a failed chunk would keep
    // level.dat from being queued.
    return queue_encrypted(level, run_.world_path + "/level.dat") && ok;
}

// Reads like read_player_file but also moves a damaged file out of the way, so that the next
// save_player does not overwrite it. The returned record still holds the defaults.
PlayerFile WorldStore::open_player_file(const std::string& player_name, const std::string& default_gamemode,
                                        const Value& default_progress) {
    PlayerFile out = read_player_file(player_name, default_gamemode, default_progress);
    if (!out.damaged) return out;
    const auto file_name = WorldFiles::player_file_name(player_name);
    if (!file_name) return out;
    const std::string path = run_.player_path + "/" + *file_name;
    if (auto aside = set_aside_damaged_file(path)) {
        out.set_aside_path = *aside;
        print_console("玩家文件无法读取，已另存为 " + *aside);
    } else {
        // set_aside_path stays empty here, so a caller can tell that the damaged file is still in
        // its place.
        print_console("玩家文件无法读取，也无法另存: " + path);
    }
    return out;
}

// A peer_id of 0 saves each player, any other value just that peer; a peer that is not found still
// gives true. Player files are saved directly, not through the writer queue, so the result covers
// the saving itself.
bool WorldStore::save_player(WorldSaveSource& game, std::int64_t peer_id) {
    if (!game.may_save_world() || run_.player_path.empty()) return false;
    bool ok = true;
    for (const auto& [peer, player] : game.player_peers()) {
        if (player == nullptr || (peer_id != 0 && peer != peer_id)) continue;
        // Happens only when all players are saved, and before the record is taken, so the file
        // gets the state after the respawn.
        if (peer_id == 0 && player->get_is_dead()) player->respawn_without_animation();
        PlayerRecord record = player->get_player_record();
        if (record.gamemode != "creative") {
            // Changes the live player as well as the record, so the running game and the file
            // agree.
            player->set_is_flying(false);
            record.is_flying = false;
        }
        const auto file_name = WorldFiles::player_file_name(player->get_player_name());
        if (!file_name) continue;  // a name that is no file name has no file
        ConfigFile file;
        const Value values = WorldFiles::player_values(record);
        for (const auto& [key, value] : values.items()) file.set_value("player", key, value);
        make_dirs(run_.player_path);
        // Saving comes before the && so that an earlier failure does not skip the players that
        // follow.
        ok = file.save_encrypted(run_.player_path + "/" + *file_name, password_) && ok;
    }
    return ok;
}

}  // namespace stratum
