#pragma once
// The world folder on disk: worlds/<world>/level.dat (section "world"),
// icon.png, regions/r.<x>.<y>.kst (sections "chunk" and "entity") and
// players/<name>.dat (section "player"). These are the results of reading
// them and the small helpers that name the files and build their records.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/ConfigFile.h"
#include "platform/io/Value.h"
#include "world/Chunk.h"
#include "world/ChunkBlocks.h"
#include "world/PlayerRecord.h"

namespace stratum {

class EntitySaveView;

// A chunk file read back.
struct KstValue {
    bool ok = false;        // false: missing, damaged or of another pass phrase
    bool unwritten = false; // read from a write that failed: not on disk yet
    ConfigFile record;      // the whole file, for the entity loader
    ChunkBlocks layers;     // empty (all 0) where the file has no layer
    // The seven cell lists, the signs and the saved entity list of the file;
    // is_loaded and is_to_save stay false.
    Chunk chunk;

    // What reading a chunk does to its loaded record: the mark is cleared and
    // the seven lists and the signs are replaced. The entity list is left for
    // the entities, which add themselves as the loader creates them.
    void apply_to(Chunk& loaded) const;
};

// level.dat read back. A world whose status is not ok must not be entered
// and must not be written over: its settings would be lost.
struct LevelDat {
    ConfigFile::LoadResult status = ConfigFile::LoadResult::missing;
    ConfigFile record;
    // Every key of world_level_infos, from the file or else its default.
    Value world_info = Value::object();
    bool ok() const { return status == ConfigFile::LoadResult::ok; }
};

// A player file read back.
struct PlayerFile {
    bool loaded = false;  // false: no file, an unreadable one or a name with no file
    bool damaged = false;  // the file is there but cannot be read
    // Where open_player_file kept a damaged file aside; empty otherwise.
    std::string set_aside_path;
    PlayerRecord record;
};

enum class ConversionResult {
    converted,       // every chunk file and level.dat now follow the game's version
    no_chunk_files,  // nothing to convert: the world is left as it was
    not_older,       // level.dat is already at the game's version (or newer)
    failed,          // something could not be read or written: the world is as it was
};

class WorldFiles {
public:
    // "r.<x>.<y>.kst", the numbers in decimal with their minus sign.
    static std::string chunk_file_name(std::int64_t x, std::int64_t y);
    // The chunk of a chunk file name; only the exact form above is one.
    static std::optional<std::array<std::int64_t, 2>> parse_chunk_file_name(std::string_view name);
    // "<lower-case name>.dat", or nothing for a name that must not reach the
    // file system (see is_safe_file_name).
    static std::optional<std::string> player_file_name(std::string_view player_name);

    // The record of one entity in section "entity", or nothing for an entity
    // that is not saved (freed, dead, or an arrow no player shot).
    static std::optional<Value> entity_record(const EntitySaveView& entity);
    // The key -> value map for set_kst_value from the layers and the nine
    // saved fields of a chunk record.
    static Value chunk_values(const ChunkBlocks& layers, const Chunk& chunk);
    // The player file's ten keys.
    static Value player_values(const PlayerRecord& record);
};

}  // namespace stratum
