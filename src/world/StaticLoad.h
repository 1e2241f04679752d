#pragma once
// StaticLoad: the one global object of the program. It holds the constants,
// the tables read from the packaged data files at start-up, the global state
// of the run, and the lookups that every component asks of those tables.
//
// The tables are filled once by start_up() (or load_data_tables() on another
// folder, as the tests do) and are read-only afterwards.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/image/Image.h"
#include "platform/io/ConfigFile.h"
#include "platform/io/Value.h"
#include "world/Chunk.h"
#include "world/ChunkBlocks.h"
#include "world/WorldFiles.h"
#include "world/ConsoleNoticeSink.h"
#include "world/NoticeSink.h"

namespace stratum {

class Node;
class Game;
class Player;
class ClickAudioPlayer;
class ServerDetects;
class BgmAudioPlayer;
class MultiplayerPeer;
class TileLayer;
class WorldSaveSource;

// Item name -> amount, in the order the drop rule lists the items.
using DropList = std::vector<std::pair<std::string, std::int64_t>>;

struct ToolType {
    std::string type = "null";
    std::int64_t level = 1;
    friend bool operator==(const ToolType&, const ToolType&) = default;
};

struct AtlasCoords {
    std::int64_t x = -1;
    std::int64_t y = -1;
    friend bool operator==(const AtlasCoords&, const AtlasCoords&) = default;
};

// A moon picture: its pixel position in the moon sheet and its brightness.
struct MoonPhase {
    std::int64_t x = 0;
    std::int64_t y = 0;
    double brightness = 1.0;
    friend bool operator==(const MoonPhase&, const MoonPhase&) = default;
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

    const std::string default_resource_pack = "official_new";
    Value default_effect_dict = Value::object({{"hungry", 0}});
    Value default_achievement_progress_dict = Value::object();
    std::string default_skin_path;
    const std::string screenshot_path = "screenshots";
    const std::string server_log_path = "local_server/logs";
    const std::string server_root_path = "local_server";
    const std::string server_path = "servers";

    // ---- tables read at start-up, named as the data files name them ----
    Value block_ids = Value::object();  // the current table, "0.2.x"
    Value block_ids_initial = Value::object();
    Value block_ids_0_1 = Value::object();
    Value block_ids_0_2 = Value::object();
    Value options = Value::object();
    Value world_level_infos = Value::object();
    Value crafting_recipe_dict = Value::object();
    Value default_item_bar_names = Value::array();
    Value default_item_bar_amounts = Value::array();
    Value transparent_block_names = Value::array();
    Value step_types = Value::object();
    Value dig_types = Value::object();
    Value block_destroy_times = Value::object();
    Value block_name_alternatives = Value::array();
    Value tab_panels = Value::object();
    Value light_colors = Value::object();
    Value untouchable_blocks = Value::array();
    Value block_types = Value::object();
    Value item_model_types = Value::object();
    Value dropped_items = Value::object();
    Value entity_dropped_loots = Value::object();
    Value undead_mob_list = Value::array();
    Value common_mob_list = Value::array();
    Value item_max_amounts = Value::object();
    Value tools_efficiency = Value::object();
    Value tools_type = Value::object();
    Value food_dict = Value::object();
    Value spawn_egg_colors = Value::object();
    Value special_block_destroy_time = Value::object();
    Value achievement_progress_dict = Value::object();
    Value achievement_icon_dict = Value::object();
    Value commands = Value::object();
    Value clinging_block_dict = Value::object();
    Value special_place_dict = Value::object();

    // The 28 sections of game.json, in the order above.
    static const std::vector<std::string>& game_table_names();

    // ---- derived tables ----
    std::vector<std::int64_t> transparent_block_ids;
    std::map<std::int64_t, MoonPhase> moon_phase_dict;
    // Entity kind -> the name of its template in Assets/Scenes/. The entity
    // layer resolves the names once it can instance templates.
    std::map<std::string, std::string> entity_scene_dict;
    // Crack stage 1..8 -> its picture in the packaged asset tree.
    std::map<int, std::string> destroy_light_textures;

    // ---- pictures and screen templates ----
    // Paths in the packaged asset tree; the drawing layer turns them into
    // textures. A missing picture never stops start-up (see missing_images).
    std::string empty_heart_texture, flash_heart_texture, flash_hunger_texture;
    std::string run_button_texture, run_button_pressed_texture;
    std::string sneak_button_texture, sneak_button_pressed_texture;
    std::string switch_layer_button_texture, switch_layer_button_pressed_texture;
    std::string button_normal, button_chosen, button_disabled;
    std::string small_button_normal, small_button_chosen, middle_button_normal, middle_button_chosen;
    Image default_icon_gray_image;
    Image game_icon_image;
    std::vector<std::string> missing_images;
    // Screen templates by their registered names (the files of Assets/Scenes/
    // carry the same names); the screen layer instances them.
    std::string notice_scene, big_notice_scene, secondary_confirmation_scene, achievement_get_scene,
        achievement_info_scene, ping_scene, online_info_scene, mouse_item_name_label_scene, player_icon_scene,
        server_detect_scene, sign_info_scene, item_scene, arrow_scene, pig_scene, cow_scene, sheep_scene,
        chicken_scene, zombie_scene, skeleton_scene;

    // ---- children; the audio and multiplayer layers install them ----
    std::shared_ptr<ClickAudioPlayer> click_audio_player;
    std::shared_ptr<ServerDetects> server_detects;
    std::shared_ptr<BgmAudioPlayer> bgm_audio_player;

    // ---- global state of the run ----
    // The network peer; the multiplayer layer installs a fresh, unconnected one.
    std::shared_ptr<MultiplayerPeer> multiplayer_peer;
    // Players are owned by the game scene; these are not owning.
    std::map<std::int64_t, Player*> player_peer_dict;
    std::map<std::int64_t, Value> ping_peer_dict;
    std::vector<Value> stored_entity_rpc_list;
    bool is_secondary_confirmation_poped = false;
    bool is_dedicated_server = false;
    bool is_on_mobile_platform = false;
    bool is_muti_mode = false;
    std::optional<std::string> select_world;
    std::optional<std::string> select_server;
    bool is_lan_server = false;
    bool is_in_game = false;
    bool is_new_music_on = true;
    std::string force_quit_reason = "null";
    std::optional<std::string> world_icon_buffer;  // PNG bytes
    std::optional<std::string> lan_server_ip;
    std::optional<std::int64_t> lan_server_port;
    // Full paths of the selected world's folders (update_select_world_path).
    std::string world_path, region_path, player_path;
    std::optional<std::string> language;
    Game* game = nullptr;

    StaticLoad();
    StaticLoad(const StaticLoad&) = delete;
    StaticLoad& operator=(const StaticLoad&) = delete;

    // The program's one instance.
    static StaticLoad& instance();

    // ---- start-up ----
    // Loads the pictures, templates and the four data files of the packaged
    // asset tree and sets the platform flags. The dedicated server's main
    // passes true (the flag is a property of that program, not of this library).
    void start_up(bool dedicated_server_build = false);
    // The data part of start-up (steps 2 to 6 and 8) on the data files of
    // `data_folder` (block_id.json, options.json, recipe.json, game.json).
    void load_data_tables(const std::string& data_folder);
    // Reads a JSON data file: its top-level object, or nullopt (with the console
    // line "文件未找到" for a missing file, "读取出错" for one that is not one
    // object). data_type_dict maps a section to "int" to make its values whole
    // numbers; the entry "all" means every section.
    std::optional<Value> load_json_file(const std::string& file_path,
                                        const std::map<std::string, std::string>& data_type_dict = {});

    // "hh:mm:ss", or with is_return_day "YYYY/MM/DD hh:mm:ss".
    std::string get_time_string(bool is_return_day = true) const;
    // The stamp of level.dat's "last_modified": "YYYY/MM/DD  hh:mm:ss".
    std::string get_last_modified_string() const;
    void update_game_node(Game* running_game) { game = running_game; }
    // Points default_skin_path into the chosen pack when the options file reads.
    void update_default_skin_path();
    // Sets world_path, region_path and player_path from select_world; with no
    // world selected (or a name that is no plain folder name) nothing changes.
    void update_select_world_path();
    // Replaces the current screen: by a template path, or by a template that a
    // loading screen already loaded. The screen layer installs the changers.
    void change_scene(const std::string& path);
    void change_scene(std::shared_ptr<void> loaded_template);
    std::function<void(const std::string&)> scene_path_changer;
    std::function<void(std::shared_ptr<void>)> scene_template_changer;
    std::string last_scene_path;  // the last path asked for, for the loading screens
    // Every frame: the replay of parked entity calls (the multiplayer layer
    // installs it).
    void process_frame();
    std::function<void()> stored_entity_rpc_replayer;

    // Console output of the data layer; standard output unless replaced.
    std::function<void(const std::string&)> console;
    void print_console(const std::string& line) const;

    // ---- options file and notices ----
    std::string options_file_path() const;  // configs.cfg in the per-user data folder
    Value check_options_outdated() const;
    void generate_options(const Value& exist_options);
    void save_options(const Value& change_value);
    // Makes `locale` the active locale of the translation tables and of
    // `language`; generate_options makes it "zh".
    void set_locale(const std::string& locale);

    void pop_notification(Node* root, const std::string& title, const std::string& info, bool is_destroying = true);
    void pop_big_notification(Node* root, const std::string& title, const std::string& info,
                              const std::string& button_text);
    void pop_secondary_confirmation(Node* root, const std::string& info, std::function<void()> function);
    // nullptr goes back to the console sink. The caller keeps the sink alive.
    void set_notice_sink(NoticeSink* sink);

    // ---- lookups (every miss gives its default) ----
    std::int64_t get_block_id_by_name(const std::string& block_name) const;
    const std::string& get_block_name_by_id(std::int64_t block_id) const;  // "null" on a miss
    std::string get_block_type_by_id(std::int64_t id) const;
    std::string get_block_type_by_name(const std::string& block_name) const;
    std::string get_step_type_by_name(const std::string& block_name) const;
    std::string get_dig_type_by_block_type(const std::string& block_type) const;
    std::int64_t get_item_model_type_by_name(const std::string& item_name) const;
    ToolType get_tools_type_by_name(const std::string& tool_name) const;
    bool get_is_durable_by_name(const std::string& got_name) const;
    std::int64_t get_max_amount_by_name(const std::string& item_name) const;
    std::string get_final_place_name_by_name(const std::string& item_name) const;
    std::string get_is_clingling_by_name(const std::string& block_name) const;
    std::pair<bool, Value> get_light_color_by_id(std::int64_t id) const;
    bool get_is_untouchable_by_id(std::int64_t id) const;
    bool get_is_transparent_by_id(std::int64_t id) const;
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

    // Break time in seconds of a block for the item named `tool` ("AIR" for an
    // empty hand); never negative, 0 meaning an instant break.
    double get_destroy_total_time(std::int64_t block_id, const std::string& tool) const;
    // What a broken block ("block") or a killed mob ("entity") drops.
    DropList get_dropped_item_by_name(const std::string& find_type, const std::string& block_name,
                                      const std::string& tool_name) const;

    // The block id of a cell of the solid layer (0 for an empty cell).
    using CellReader = std::function<std::int64_t(std::int64_t x, std::int64_t y)>;
    // The game scene installs the reader of its solid layer, either as a
    // function or with set_solid_layer.
    CellReader solid_cell_reader;
    // Makes sight read the cells of `layer` as they stand at each test; the
    // caller keeps the layer alive and passes nullptr before it goes.
    void set_solid_layer(const TileLayer* layer);
    // True when a block stands on the line between two points (pixels).
    bool calculate_sight_is_blocked(std::array<double, 2> pos1, std::array<double, 2> pos2) const;
    bool calculate_sight_is_blocked(std::array<double, 2> pos1, std::array<double, 2> pos2,
                                    const CellReader& solid_cell) const;

    // A free UDP port from 1024 to 65535, or -1 after 100 failed tries.
    std::int64_t get_random_available_port() const;
    // Whether a port can be bound; the default binds a UDP socket on every
    // local address. Tests bind on loopback.
    std::function<bool(std::int64_t port)> port_probe;
    static bool udp_port_bindable(std::int64_t port, const std::string& address = "0.0.0.0");

    // ---- world files, their conversion and the terrain ----
    // The seed of worlds made without one: the dedicated server's world, and
    // what the host assumes for a level.dat that holds none.
    static constexpr const char* DEFAULT_WORLD_SEED = "4172630958";
    static constexpr const char* LOADING_WORLD_SCENE = "Assets/Scenes/LoadingWorldUI";

    // Fills section "world": every key of world_level_infos in table order
    // (the record's own value, else the default), then every change.
    void save_level_dat(ConfigFile& world_config, const Value& change_value) const;
    // Fills section "chunk": the twelve keys empty, then the given ones.
    void set_kst_value(ConfigFile& chunk_config, const Value& values) const;
    // Reads the chunk file of the selected world (region_path).
    KstValue get_kst_value(std::array<std::int64_t, 2> got_chunk_pos) const;
    // How version_1 stands to version_2: "higher", "lower" or "equal". The
    // first three parts compare as whole numbers; a missing or non-numeric
    // part counts as 0; "unknown" is 0.1.0.
    static std::string compare_version(std::string_view version_1, std::string_view version_2);
    // Reads <world_folder>/level.dat; see LevelDat for what a failed read means.
    LevelDat read_level_dat(const std::string& world_folder) const;
    // Reads players/<name>.dat of the selected world. A key missing from the
    // file takes the constant default, but "gamemode" takes default_gamemode
    // and "achievement_progress_dict" default_progress (every step false when
    // null). Flying is off outside creative.
    PlayerFile read_player_file(const std::string& player_name, const std::string& default_gamemode = "survival",
                                const Value& default_progress = Value()) const;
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
    // Creates worlds/world with its icon, level.dat and four first chunks;
    // false when a file could not be written.
    bool dedicated_server_create_world();
    // The dedicated server's preparation before its world loads: the world
    // "world" when missing, the selection, local_server/logs, server.properties
    // and ops.txt when missing. True when it created the world just now: the
    // caller then waits 1 s before it changes to LOADING_WORLD_SCENE.
    bool prepare_dedicated_server();

    // Rebuilds the name and id indexes and the derived tables from the tables
    // above; load_data_tables calls it, a test that edits a table calls it too.
    void rebuild_indexes();

private:
    void load_pictures_and_templates();
    const Value* drop_entry(const std::string& find_type, const std::string& name) const;

    std::unordered_map<std::string, std::int64_t> id_by_name_;
    std::vector<std::string> name_by_small_id_;  // ids 0..4095
    std::unordered_map<std::int64_t, std::string> name_by_large_id_;
    std::unordered_set<std::string> untouchable_names_;
    std::unordered_set<std::int64_t> transparent_ids_;
    ConsoleNoticeSink console_sink_;
    NoticeSink* notice_sink_ = nullptr;
};

// Shorthand for the one instance.
inline StaticLoad& static_load() { return StaticLoad::instance(); }

}  // namespace stratum
