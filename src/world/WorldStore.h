#pragma once
// WorldStore: the files of worlds. level.dat, chunk files and player files
// with their readers and the savers of the running game, the conversion of an
// older world into the current ids, the terrain of chunks never generated,
// and the dedicated server's world.
//
// It reads the selected world's folders from the run state and the defaults
// and id tables from the game data.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/ConfigFile.h"
#include "platform/io/FileWriter.h"
#include "platform/io/Value.h"
#include "world/ChunkBlocks.h"
#include "world/ConsoleLine.h"
#include "world/WorldFiles.h"

namespace stratum {

class GameData;
class RunState;
class WorldSaveSource;

// What making a world came to: the world folder, or why there is none.
struct WorldCreation {
    bool ok = false;
    std::string path;
    std::string error;
};

class WorldStore {
public:
    // Every argument must outlive this; `password` is the pass phrase of the
    // world, chunk and player files.
    WorldStore(const GameData& data, RunState& run, const std::string& password, const ConsoleLine& console);
    WorldStore(const WorldStore&) = delete;
    WorldStore& operator=(const WorldStore&) = delete;

    // Fills section "world": every key of world_level_infos in table order
    // (the record's own value, else the default), then every change.
    void save_level_dat(ConfigFile& world_config, const Value& change_value) const;
    // Fills section "chunk": the twelve keys empty, then the given ones.
    void set_kst_value(ConfigFile& chunk_config, const Value& values) const;
    // Reads the chunk file of the selected world (region_path).
    KstValue get_kst_value(std::array<std::int64_t, 2> got_chunk_pos) const;
    // Reads <world_folder>/level.dat; see LevelDat for what a failed read means.
    LevelDat read_level_dat(const std::string& world_folder) const;
    // Reads players/<name>.dat of the selected world. A key missing from the
    // file takes the constant default, but "gamemode" takes default_gamemode
    // and "achievement_progress_dict" default_progress (every step false when
    // null). Flying is off outside creative.
    PlayerFile read_player_file(const std::string& player_name, const std::string& default_gamemode = "survival",
                                const Value& default_progress = Value()) const;
    // The same for the start of a player: a file that is there but cannot be
    // read is kept aside under a new name (set_aside_path), so the next save
    // of this player never writes over it.
    PlayerFile open_player_file(const std::string& player_name, const std::string& default_gamemode = "survival",
                                const Value& default_progress = Value());
    // The savers of the running game. Each returns false when the game may not
    // save or a file could not be written (the old file then stays whole).
    bool save_chunk(WorldSaveSource& game, std::array<std::int64_t, 2> chunk_pos);
    bool save_world(WorldSaveSource& game);
    bool save_player(WorldSaveSource& game, std::int64_t peer_id = 0);

    // Rewrites the world's chunk files into the current ids, working on a copy
    // that replaces the world only once every file converted.
    ConversionResult convert_world_version(const std::string& world_name, const std::string& old_version);
    // Maps every id from the old table to the current one, in place.
    BlockGrid& convert_blocks_version(BlockGrid& blocks, const Value& block_ids_old) const;

    // The blocks of a chunk never generated before ("flat", anything else
    // makes the default world). The seed text is read the game's way.
    ChunkBlocks generate_chunk(std::array<std::int64_t, 2> pos, std::string_view got_seed,
                               std::string_view world_type) const;
    ChunkBlocks generate_chunk(std::array<std::int64_t, 2> pos, std::int64_t got_seed,
                               std::string_view world_type) const;

    // Makes worlds/<name> whole or not at all: icon, level.dat and the four
    // chunks around the origin are written in a staging folder that is renamed
    // into place last. Refuses a name that stands already; removes first what
    // earlier creations left behind.
    // `extra` holds further level.dat values (the world list's switches).
    WorldCreation create_world(const std::string& name, const std::string& seed_text, const std::string& world_type,
                               const std::string& gamemode = "survival", const Value& extra = Value::object()) const;
    // Where worlds are made before they go into worlds/ (beside it, on the
    // same file system).
    static std::string world_staging_dir();
    // Removes the staging folders of creations that were cut off (their
    // process is gone).
    void remove_left_staging() const;
    // A world folder with neither level.dat nor a chunk file is the shell an
    // older build left when it was cut off while making it: removed (true).
    bool remove_world_shell(const std::string& world_folder) const;

    // ---- making a world (WorldStore_create.cpp) ----
    // What a new world is made with; the words are those level.dat stores.
    struct NewWorld {
        std::string name;
        // The seed field as typed (see seed_from_text).
        std::string seed_text;
        std::string world_type = "default";
        // Empty: the packaged world-level default.
        std::string gamemode;
        std::string allow_cheat;
        std::string achievement;
    };
    enum class CreateResult {
        created,
        bad_name,      // no plain folder name (is_safe_file_name)
        exists,        // a world folder of that name is there already
        write_failed,  // a folder or file could not be written (what was made is removed again)
    };
    // The one way the world list and the --world shortcut make a world: the
    // name checked, an empty shell of an older build removed, the seed taken
    // from its text (seed_from_text), then the staging creation below. On
    // success `seed_out` holds the stored seed text; on a failure `error_out`
    // says why.
    CreateResult create_world(const NewWorld& world, std::string* seed_out = nullptr,
                              std::string* error_out = nullptr) const;
    // The seed a new world stores: the text itself when it is a whole number
    // written as digits with an optional sign (any length: the terrain reads
    // it saturating), else a random whole number 0 .. 4294967295 in decimal.
    static std::string seed_from_text(std::string_view text);
    static bool is_whole_number_text(std::string_view text);

    // Creates worlds/world with its icon, level.dat and four first chunks;
    // false when a file could not be written (nothing is left then).
    bool dedicated_server_create_world();
    // The dedicated server's preparation before its world loads: the world
    // "world" when missing, the selection, local_server/logs, server.properties
    // and ops.txt when missing. True when it created the world just now: the
    // caller then waits 1 s before it changes to the world loading screen.
    bool prepare_dedicated_server();
    // ops.txt: one operator per line. Every line loses all of its white space
    // (blanks, tabs, the carriage return of a file written on Windows) and is
    // taken in lower case.
    static std::vector<std::string> read_operators(const std::string& text);

    // ---- the writer thread ----
    // Chunk files and level.dat are encoded here and written by one thread
    // in order, so the frame never waits for the disk. Reads of a file whose
    // write still waits (or failed) get the queued bytes.
    FileWriter& writer();
    // Encodes a file for the writer; false when it cannot be encoded.
    bool queue_encrypted(const ConfigFile& file, const std::string& path);
    // Until every queued write is done.
    void wait_for_writes();
    // Paths whose writes failed since the last call.
    std::vector<std::string> take_write_failures();

private:
    void print_console(const std::string& line, ConsoleLevel level = ConsoleLevel::info) const {
        write_console_line(console_, line, level);
    }
    // level.dat as the running game has it.
    Value running_level_changes(const WorldSaveSource& game) const;

    const GameData& data_;
    RunState& run_;
    const std::string& password_;
    const ConsoleLine& console_;
    std::unique_ptr<FileWriter> writer_;
};

}  // namespace stratum
