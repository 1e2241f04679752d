#pragma once
// StaticLoad: the one global object of the program. It holds the constants
// and owns the parts that hold everything else:
//   game_data()     the tables of the packaged data files and their lookups
//                   (read-only after start-up), with block_info();
//   run()           the global state of the run: selection, folders, flags,
//                   peers, the running game;
//   world_store()   the world files, their conversion and the terrain;
//   options_store() the options file and the locale;
//   assets()        the pictures and screen templates start-up names.
// The lookups that every layer asks by their old names stay here as thin
// forwarders to game_data().
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/image/Image.h"
#include "platform/io/ConfigFile.h"
#include "platform/io/Value.h"
#include "world/Chunk.h"
#include "world/ChunkBlocks.h"
#include "world/ConsoleLine.h"
#include "world/ConsoleNoticeSink.h"
#include "world/GameData.h"
#include "world/NoticeSink.h"
#include "world/OptionsStore.h"
#include "world/PackagedAssets.h"
#include "world/RunState.h"
#include "world/Version.h"
#include "world/WorldFiles.h"
#include "world/WorldStore.h"

namespace stratum {

class Node;
class TileLayer;

struct AtlasCoords {
    std::int64_t x = -1;
    std::int64_t y = -1;
    friend bool operator==(const AtlasCoords&, const AtlasCoords&) = default;
};

class StaticLoad {
public:
    // ---- constants (lengths in world pixels, times in seconds) ----
    static constexpr double AIR_RESISTANCE = 5000;
    static constexpr double HEALTH_RECOVER_TIME = 10;
    static constexpr double UI_FLASH_TIME = 0.2;
    static constexpr std::int64_t DEFAULT_PLAYER_HEALTH = 20;
    static constexpr std::int64_t DEFAULT_PLAYER_HUNGER = 20;
    static constexpr double FLOAT_DELTA = 0.01;
    static constexpr double ITEM_NAME_SHOW_TIME = 2;
    static constexpr double ITEM_NAME_DISAPPEAR_TIME = 0.2;
    static constexpr double DOUBLE_CLICK_THRESHOLD = 0.25;
    static constexpr std::array<double, 2> DEFAULT_PLAYER_SPAWN_POS = {0, -1};
    static constexpr std::int64_t DEFAULT_PLAYER_FACE_STATE = 1;
    static constexpr bool DEFAULT_PLAYER_IS_FLYING = false;
    static constexpr const char* DEFAULT_PLAYER_GAMEMODE = "survival";
    static constexpr double MESSAGE_TIME = 10;
    static constexpr double MESSAGE_DISAPPEAR_TIME = 0.2;
    static constexpr double BLOCK_SELECTION_TIME = 3;
    static constexpr double BLOCK_SELECTION_DISAPPEAR_TIME = 0.2;
    static constexpr const char* HOST_IP = "127.0.0.1";
    static constexpr double CONNECTING_TIME = 10;
    static constexpr double LONG_TOUCH_TIME = 0.4;
    static constexpr double INVENTORY_NAME_SHOW_STAY_TIME = 1;
    static constexpr std::int64_t RENDER_CHUNK_MIN = 1;
    static constexpr std::int64_t RENDER_CHUNK_MAX = 4;
    static constexpr double TURN_STATE_SCALE_FACTOR = 0.5;
    static constexpr double TURN_TIME = 0.1;
    static constexpr double HURT_TIME = 0.4;
    static constexpr double DISSOLVE_TIME = 0.5;
    static constexpr double TELEPORT_TIME = 0.3;
    static constexpr double MINI_MAP_SCALE_FACTOR = 0.07 * 48;
    static constexpr double MINI_MAP_ICON_SIZE = 8;
    static constexpr double CHUNK_FREE_TIME = 5;
    static constexpr double UPDATE_CHUNK_TIME = 0.5;
    static constexpr double POSITION_MAX_DIFFERENCE = 120;
    static constexpr std::size_t MAX_NAME_LENGTH = 16;
    static constexpr double MAX_SPEED = 2000;
    static constexpr double DIG_SOUND_DELTA = 0.25;
    static constexpr double BLEND_SPEED = 15;
    static constexpr double ATTRACT_SPEED = 50;
    static constexpr double DROP_ALL_TIME = 1.0;
    static constexpr double DISPATCH_DELTA_TIME = 0.005;
    static constexpr std::int64_t tps = 20;
    static constexpr double spt = 1.0 / tps;

    // The pass phrase of world, chunk, player and server-list files.
    const std::string CONFIG_PASSWORD;

    // ---- fixed tables: index of a choice on a screen -> its stored word ----
    const std::vector<std::string> world_type_dictionary = {"default", "flat"};
    const std::vector<std::string> gamemode_dictionary = {"survival", "creative"};
    const std::vector<std::string> resource_pack_dictionary = {"official_old", "official_new"};
    const std::vector<std::string> block_selection_box_dictionary = {"show_when_changing", "always_show",
                                                                     "never_show"};
    // Chat colours by word; "white" is not here on purpose: it means the
    // text keeps its normal colour.
    const std::map<std::string, Rgba> colors;
    // The colour of a chat word, nullopt for "white" and unknown words.
    std::optional<Rgba> get_color(const std::string& word) const;

    static inline const std::string default_resource_pack = "official_new";
    // A stored pack name as every reader takes it: a pack the game ships, or
    // else the default pack.
    static std::string known_resource_pack(const std::string& pack);
    static inline const std::string screenshot_path = "screenshots";
    static inline const std::string server_log_path = "local_server/logs";
    static inline const std::string server_root_path = "local_server";
    static inline const std::string server_path = "servers";
    // The seed of worlds made without one: the dedicated server's world, and
    // what the host assumes for a level.dat that holds none.
    static constexpr const char* DEFAULT_WORLD_SEED = "4172630958";
    static constexpr const char* LOADING_WORLD_SCENE = "Assets/Scenes/LoadingWorldUI";

    StaticLoad();
    StaticLoad(const StaticLoad&) = delete;
    StaticLoad& operator=(const StaticLoad&) = delete;

    // The program's one instance.
    static StaticLoad& instance();

    // ---- the parts ----
    const GameData& game_data() const { return data_; }
    // For start-up and for tests that change a table (rebuild_indexes after).
    GameData& edit_game_data() { return data_; }
    // Everything the rules ask about one block id.
    const BlockInfoTable& block_info() const { return data_.block_info(); }
    RunState& run() { return run_; }
    const RunState& run() const { return run_; }
    WorldStore& world_store() { return world_store_; }
    const WorldStore& world_store() const { return world_store_; }
    OptionsStore& options_store() { return options_store_; }
    const OptionsStore& options_store() const { return options_store_; }
    const PackagedAssets& assets() const { return assets_; }
    // For start-up and for tests that point a picture elsewhere.
    PackagedAssets& edit_assets() { return assets_; }

    // ---- start-up ----
    // Loads the pictures, templates and the four data files of the packaged
    // asset tree and sets the platform flags. The dedicated server's main
    // passes true (the flag is a property of that program, not of this library).
    void start_up(bool dedicated_server_build = false);
    // The data part of start-up on the data files of `data_folder`
    // (block_id.json, options.json, recipe.json, game.json).
    void load_data_tables(const std::string& data_folder) { data_.load_data_tables(data_folder); }

    // "hh:mm:ss", or with is_return_day "YYYY/MM/DD hh:mm:ss".
    std::string get_time_string(bool is_return_day = true) const;
    // The stamp of level.dat's "last_modified": "YYYY/MM/DD  hh:mm:ss".
    std::string get_last_modified_string() const;
    // Console output of the data layer and its parts; standard output unless
    // replaced.
    ConsoleLine console;
    void print_console(const std::string& line, ConsoleLevel level = ConsoleLevel::info) const {
        write_console_line(console, line, level);
    }

    // ---- notices ----
    void pop_notification(Node* root, const std::string& title, const std::string& info, bool is_destroying = true);
    void pop_big_notification(Node* root, const std::string& title, const std::string& info,
                              const std::string& button_text);
    void pop_secondary_confirmation(Node* root, const std::string& info, std::function<void()> function);
    // nullptr goes back to the console sink. The caller keeps the sink alive.
    void set_notice_sink(NoticeSink* sink);

    // ---- the lookups of the game data, by the names every layer calls ----
    std::int64_t get_block_id_by_name(const std::string& block_name) const {
        return data_.get_block_id_by_name(block_name);
    }
    const std::string& get_block_name_by_id(std::int64_t block_id) const {  // "null" on a miss
        return data_.get_block_name_by_id(block_id);
    }
    std::string get_block_type_by_id(std::int64_t id) const { return data_.get_block_type_by_id(id); }
    std::string get_block_type_by_name(const std::string& block_name) const {
        return data_.get_block_type_by_name(block_name);
    }
    std::string get_step_type_by_name(const std::string& block_name) const {
        return data_.get_step_type_by_name(block_name);
    }
    std::string get_dig_type_by_block_type(const std::string& block_type) const {
        return data_.get_dig_type_by_block_type(block_type);
    }
    std::int64_t get_item_model_type_by_name(const std::string& item_name) const {
        return data_.get_item_model_type_by_name(item_name);
    }
    ToolType get_tools_type_by_name(const std::string& tool_name) const {
        return data_.get_tools_type_by_name(tool_name);
    }
    bool get_is_durable_by_name(const std::string& got_name) const { return data_.get_is_durable_by_name(got_name); }
    std::int64_t get_max_amount_by_name(const std::string& item_name) const {
        return data_.get_max_amount_by_name(item_name);
    }
    std::string get_final_place_name_by_name(const std::string& item_name) const {
        return data_.get_final_place_name_by_name(item_name);
    }
    std::string get_is_clingling_by_name(const std::string& block_name) const {
        return data_.get_is_clingling_by_name(block_name);
    }
    std::pair<bool, Value> get_light_color_by_id(std::int64_t id) const { return data_.get_light_color_by_id(id); }
    bool get_is_untouchable_by_id(std::int64_t id) const { return data_.get_is_untouchable_by_id(id); }
    bool get_is_transparent_by_id(std::int64_t id) const { return data_.get_is_transparent_by_id(id); }
    double get_destroy_total_time(std::int64_t block_id, const std::string& tool) const {
        return data_.get_destroy_total_time(block_id, tool);
    }
    DropList get_dropped_item_by_name(const std::string& find_type, const std::string& block_name,
                                      const std::string& tool_name) const {
        return data_.get_dropped_item_by_name(find_type, block_name, tool_name);
    }

    // ---- lookups of the fixed tables above ----
    AtlasCoords get_atlas_coords_by_block_id(std::int64_t block_id) const;
    std::int64_t get_block_id_by_atlas_coords(AtlasCoords atlas_coords) const;
    std::string get_block_selection_box_by_selected(std::int64_t selected) const;  // "null" outside 0..2
    std::optional<std::int64_t> get_selected_by_block_selection_box(const std::string& block_selection_box) const;
    bool get_is_valid_gamemode(const std::string& gamemode) const;
    std::string get_gamemode_from_sort(std::int64_t sort) const;
    bool get_can_fly_from_gamemode(const Value& gamemode) const;
    std::string get_on_or_off_by_selection(std::int64_t selected, const std::string& default_text = "on") const;
    std::int64_t get_selection_by_on_or_off(const std::string& on_or_off, const std::string& default_text = "on") const;
    std::int64_t get_level_by_ping(double ping) const;

    // ---- line of sight ----
    using CellReader = GameData::CellReader;
    // True when a block stands on the line between two points (pixels), the
    // cells read through `solid_cell` or from `solid_layer` as it stands.
    bool calculate_sight_is_blocked(std::array<double, 2> pos1, std::array<double, 2> pos2,
                                    const CellReader& solid_cell) const {
        return data_.calculate_sight_is_blocked(pos1, pos2, solid_cell);
    }
    bool calculate_sight_is_blocked(std::array<double, 2> pos1, std::array<double, 2> pos2,
                                    const TileLayer& solid_layer) const {
        return data_.calculate_sight_is_blocked(pos1, pos2, solid_layer);
    }

    // How version_1 stands to version_2 (see Version for how texts read).
    static VersionOrder compare_version(std::string_view version_1, std::string_view version_2) {
        return Version::parse(version_1).compare(Version::parse(version_2));
    }

private:
    // Declared before the parts, which hold references to them.
    ConsoleNoticeSink console_sink_;
    NoticeSink* notice_sink_ = nullptr;
    GameData data_;
    RunState run_;
    WorldStore world_store_;
    OptionsStore options_store_;
    PackagedAssets assets_;
};

// Inline: the frame asks for it many times per being.
inline StaticLoad& StaticLoad::instance() {
    static StaticLoad the_one;
    return the_one;
}
// Shorthand for the one instance.
inline StaticLoad& static_load() { return StaticLoad::instance(); }

}  // namespace stratum
