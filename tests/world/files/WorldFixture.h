/*
 * Sets up a world on disk and plays the running game, so that saving and loading can be tested
 * without one. WorldTest redirects the data folder, loads the tables, selects a world and only
 * then creates its folders, because their paths come from the selection. FakeGame hands the save
 * code pointers into its own maps, so whatever a save changes in a chunk or player can be
 * inspected afterwards. The byte helpers read, damage and compare files directly, without going
 * through the code under test.
 */
#pragma once
// A StaticLoad with the packaged data tables, a temporary data folder with
// one selected world, and small fakes of the game, its entities and players.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/io/ConfigFile.h"
#include "platform/io/Files.h"
#include "platform/util/Text.h"
#include "support/TempDir.h"
#include "world/EntitySaveView.h"
#include "world/PlayerSaveView.h"
#include "world/StaticLoad.h"
#include "world/WorldSaveSource.h"

namespace stratum::test {

// One type serves for items, arrows and mobs alike. The getters return the fields as the test set
// them, so choosing the fields that matter for a type is left to the code being tested.
struct FakeEntity : EntitySaveView {
    std::string uuid, type, name;
    std::int64_t health = 20;
    bool dead = false, freed = false;
    std::array<double, 2> position{0, 0};
    std::int64_t amount = 1;
    std::array<double, 2> velocity{0, 0}, current_velocity{0, 0};
    // Without a shooter these hold the text "null", not an empty string.
    std::string shooter_type = "null", shooter_uuid = "null", shooter_name = "null";
    bool undead_damage = true;

    std::string get_uuid() const override { return uuid; }
    std::string get_entity_type() const override { return type; }
    std::string get_entity_name() const override { return name; }
    std::int64_t get_health() const override { return health; }
    bool get_is_dead() const override { return dead; }
    bool get_is_freed() const override { return freed; }
    std::array<double, 2> get_position() const override { return position; }
    std::int64_t get_item_amount() const override { return amount; }
    std::array<double, 2> get_velocity() const override { return velocity; }
    std::array<double, 2> get_current_velocity() const override { return current_velocity; }
    std::string get_shooter_type() const override { return shooter_type; }
    std::string get_shooter_uuid() const override { return shooter_uuid; }
    std::string get_shooter_name() const override { return shooter_name; }
    bool get_is_undead_damage() const override { return undead_damage; }
};

// Keeps everything that is saved in record, so changes made through the interface show up in the
// next get_player_record.
struct FakePlayer : PlayerSaveView {
    std::string name;
    bool dead = false;
    PlayerRecord record;
    int respawns = 0;

    std::string get_player_name() const override { return name; }
    bool get_is_dead() const override { return dead; }
    // Clears the death flag, so a second look at get_is_dead no longer asks for a respawn. The
    // counter tells a test how often it was called.
    void respawn_without_animation() override {
        ++respawns;
        dead = false;
        record.position = {0, -21};
        record.health = 20;
        record.hunger = 20;
    }
    void set_is_flying(bool f) override { record.is_flying = f; }
    PlayerRecord get_player_record() const override { return record; }
};

// Blocks live apart from the chunk records but under the same chunk_key. std::map never moves its
// elements, so references from add_chunk and add_entity stay valid while more are added.
struct FakeGame : WorldSaveSource {
    bool may_save = true;
    std::map<std::string, Chunk> chunks;
    std::map<std::string, ChunkBlocks> layers;
    std::map<std::string, FakeEntity> entities;
    std::map<std::int64_t, FakePlayer> players;
    Value info = Value::object();
    std::int64_t ticks = 0, day = 0;

    // A loaded chunk record with the given layers.
    Chunk& add_chunk(std::int64_t x, std::int64_t y, const ChunkBlocks& blocks = {}) {
        // A second call for the same position keeps the existing record and its lists but replaces
        // the layers.
        Chunk& c = chunks[chunk_key(x, y)];
        c.is_loaded = true;
        layers[chunk_key(x, y)] = blocks;
        return c;
    }
    FakeEntity& add_entity(Chunk& chunk, const std::string& uuid, const std::string& type) {
        FakeEntity& e = entities[uuid];
        e.uuid = uuid;
        e.type = type;
        e.name = type + "_name";
        // The uuid is appended without a check, so adding the same one twice lists it twice for a
        // single entity.
        chunk.entity_list.push_back(uuid);
        return e;
    }

    bool may_save_world() const override { return may_save; }
    std::vector<std::string> loaded_chunk_keys() const override {
        std::vector<std::string> keys;
        // Keys come out sorted as text, and is_loaded is not consulted.
        for (const auto& [k, c] : chunks) keys.push_back(k);
        return keys;
    }
    Chunk* find_chunk(const std::string& key) override {
        auto it = chunks.find(key);
        return it == chunks.end() ? nullptr : &it->second;
    }
    ChunkBlocks read_chunk_blocks(std::int64_t cx, std::int64_t cy) const override {
        auto it = layers.find(chunk_key(cx, cy));
        return it == layers.end() ? ChunkBlocks{} : it->second;
    }
    EntitySaveView* find_entity(const std::string& uuid) const override {
        auto it = entities.find(uuid);
        // The interface hands out a mutable pointer from a const method. The cast is valid because
        // the entity itself is not a const object.
        return it == entities.end() ? nullptr : const_cast<FakeEntity*>(&it->second);
    }
    std::map<std::int64_t, PlayerSaveView*> player_peers() const override {
        std::map<std::int64_t, PlayerSaveView*> out;
        for (const auto& [id, p] : players) out[id] = const_cast<FakePlayer*>(&p);
        return out;
    }
    const Value& world_info_dictionary() const override { return info; }
    std::int64_t tick_timer() const override { return ticks; }
    std::int64_t world_day() const override { return day; }
};

inline std::string read_bytes(const std::filesystem::path& p) {
    // A file that cannot be opened gives an empty string, so a missing file and an empty one look
    // alike here.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void write_bytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Every file under a folder with its bytes, by path relative to it.
inline std::map<std::string, std::string> snapshot(const std::filesystem::path& root) {
    // Only regular files are entered. A new world therefore has an empty snapshot although its
    // regions and players folders exist, and so does a root that is missing.
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file()) out[std::filesystem::relative(it->path(), root).string()] = read_bytes(it->path());
    }
    return out;
}

class WorldTest : public ::testing::Test {
protected:
    WorldTest() {
        // This comes first, since the world paths computed below start from the data folder.
        set_data_dir_override(dir.path().string());
        sl->console = [](const std::string&) {};
        sl->load_data_tables(asset_path("Data"));
        sl->run().select_world = "my world";
        sl->run().update_select_world_path();
        make_dirs(sl->run().region_path);
        make_dirs(sl->run().player_path);
        // A copy, so a test can change the game's settings without touching the tables.
        game.info = sl->game_data().world_level_infos;
    }
    ~WorldTest() override { set_data_dir_override(""); }

    std::filesystem::path world() const { return sl->run().world_path; }
    std::filesystem::path chunk_path(std::int64_t x, std::int64_t y) const {
        return world() / "regions" / WorldFiles::chunk_file_name(x, y);
    }
    std::int64_t id(const char* name) const { return sl->get_block_id_by_name(name); }

    TempDir dir;
    // Declared after dir and so destroyed before it, which keeps the folder in place for as long
    // as the store exists.
    std::unique_ptr<StaticLoad> sl = std::make_unique<StaticLoad>();
    FakeGame game;
};

}  // namespace stratum::test
