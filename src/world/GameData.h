#pragma once
// GameData: the tables of the packaged data files (block_id.json,
// options.json, recipe.json, game.json), the tables derived from them and the
// lookups every component asks of them.
//
// Filled once by load_data_tables (rebuild_indexes after a test edits a
// table) and read-only afterwards: StaticLoad hands out a const reference.
// The rules read typed tables built by rebuild_indexes; the Value tables stay
// for the data that is passed on as it stands (recipes, drops, achievements,
// commands, ...) and for the tests that compare a section with its file.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/io/Value.h"
#include "world/BlockInfoTable.h"
#include "world/ConsoleLine.h"

namespace stratum {

class TileLayer;

// Item name -> amount, in the order the drop rule lists the items.
using DropList = std::vector<std::pair<std::string, std::int64_t>>;

struct ToolType {
    std::string type = "null";
    std::int64_t level = 1;
    friend bool operator==(const ToolType&, const ToolType&) = default;
};

// A moon picture: its pixel position in the moon sheet and its brightness.
struct MoonPhase {
    std::int64_t x = 0;
    std::int64_t y = 0;
    double brightness = 1.0;
    friend bool operator==(const MoonPhase&, const MoonPhase&) = default;
};

class GameData {
public:
    // Complaints of the loading go to `console`, which must outlive this.
    explicit GameData(const ConsoleLine& console);
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    // ---- tables read at start-up, named as the data files name them ----
    Value block_ids = Value::object();  // the current table, "0.2.x"
    Value block_ids_initial = Value::object();
    Value block_ids_0_1 = Value::object();
    Value block_ids_0_2 = Value::object();
    Value options = Value::object();  // the defaults of the options file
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
    Value default_effect_dict = Value::object({{"hungry", 0}});
    // Achievement -> {step: false, ...}, from achievement_progress_dict.
    Value default_achievement_progress_dict = Value::object();

    // ---- loading ----
    // The data part of start-up on the data files of `data_folder`.
    void load_data_tables(const std::string& data_folder);
    // Reads a JSON data file: its top-level object, or nullopt (with the console
    // line "文件未找到" for a missing file, "读取出错" for one that is not one
    // object). data_type_dict maps a section to "int" to make its values whole
    // numbers; the entry "all" means every section.
    std::optional<Value> load_json_file(const std::string& file_path,
                                        const std::map<std::string, std::string>& data_type_dict = {}) const;
    // Rebuilds the name and id indexes and the typed and derived tables from
    // the tables above; load_data_tables calls it, a test that edits a table
    // calls it too.
    void rebuild_indexes();

    // Everything the rules ask about one block id, built by rebuild_indexes.
    const BlockInfoTable& block_info() const { return block_info_; }

    // ---- lookups (every miss gives its default) ----
    std::int64_t get_block_id_by_name(const std::string& block_name) const;
    const std::string& get_block_name_by_id(std::int64_t block_id) const;  // "null" on a miss
    const std::string& get_block_type_by_id(std::int64_t id) const;
    const std::string& get_block_type_by_name(const std::string& block_name) const;  // "stone" on a miss
    const std::string& get_step_type_by_name(const std::string& block_name) const;
    std::string get_dig_type_by_block_type(const std::string& block_type) const;
    std::int64_t get_item_model_type_by_name(const std::string& item_name) const;
    ToolType get_tools_type_by_name(const std::string& tool_name) const;
    bool get_is_durable_by_name(const std::string& got_name) const;
    std::int64_t get_max_amount_by_name(const std::string& item_name) const;
    std::string get_final_place_name_by_name(const std::string& item_name) const;
    // The clinging word of a block ("all", "back", "bottom"), "null" for a
    // block that does not cling.
    const std::string& get_is_clingling_by_name(const std::string& block_name) const;
    std::pair<bool, Value> get_light_color_by_id(std::int64_t id) const;
    bool get_is_untouchable_by_id(std::int64_t id) const;
    bool get_is_transparent_by_id(std::int64_t id) const;

    // Break time in seconds of a block for the item named `tool` ("AIR" for an
    // empty hand); never negative, 0 meaning an instant break.
    double get_destroy_total_time(std::int64_t block_id, const std::string& tool) const;
    // What a broken block ("block") or a killed mob ("entity") drops.
    DropList get_dropped_item_by_name(const std::string& find_type, const std::string& block_name,
                                      const std::string& tool_name) const;

    // The block id of a cell of the solid layer (0 for an empty cell).
    using CellReader = std::function<std::int64_t(std::int64_t x, std::int64_t y)>;
    // True when a block stands on the line between two points (pixels), the
    // cells read through `solid_cell` (nothing blocks without one).
    bool calculate_sight_is_blocked(std::array<double, 2> pos1, std::array<double, 2> pos2,
                                    const CellReader& solid_cell) const;
    // The same on the cells of `solid_layer` as they stand now.
    bool calculate_sight_is_blocked(std::array<double, 2> pos1, std::array<double, 2> pos2,
                                    const TileLayer& solid_layer) const;

private:
    void print_console(const std::string& line, ConsoleLevel level = ConsoleLevel::info) const {
        write_console_line(console_, line, level);
    }
    const Value* drop_entry(const std::string& find_type, const std::string& name) const;
    template <class CellAt>
    bool sight_is_blocked(std::array<double, 2> pos1, std::array<double, 2> pos2, const CellAt& cell_at) const;

    const ConsoleLine& console_;

    std::unordered_map<std::string, std::int64_t> id_by_name_;
    std::vector<std::string> name_by_small_id_;  // ids 0..4095
    std::unordered_map<std::int64_t, std::string> name_by_large_id_;
    std::unordered_set<std::string> untouchable_names_;
    std::unordered_set<std::int64_t> transparent_ids_;

    // The typed tables: only the entries of the kind a rule reads; anything
    // else reads as a miss, as the lookups always treated it.
    std::unordered_map<std::string, std::string> block_type_by_name_;
    std::unordered_map<std::string, std::string> step_type_by_name_;
    std::unordered_map<std::string, std::string> dig_type_by_block_type_;
    std::unordered_map<std::string, std::string> place_name_by_item_;
    std::unordered_map<std::string, std::string> cling_word_by_name_;
    std::unordered_map<std::string, std::int64_t> item_model_type_by_name_;
    std::unordered_map<std::string, std::int64_t> max_amount_by_name_;
    std::unordered_map<std::string, ToolType> tool_type_by_name_;  // every tool, typed or not
    std::unordered_map<std::string, double> tool_efficiency_by_name_;
    std::unordered_map<std::string, double> destroy_time_by_type_;
    double stone_destroy_time_ = 0;  // the time of a type the table lacks

    BlockInfoTable block_info_;
};

}  // namespace stratum
