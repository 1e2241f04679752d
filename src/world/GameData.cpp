// Loading the data files and building the indexes and typed tables.
#include "world/GameData.h"

#include "platform/io/Files.h"
#include "platform/util/Text.h"

namespace stratum {

namespace {

// One value of a section made whole: reals cut toward zero, texts read the
// game's way, anything else 0.
Value to_whole(const Value& v) {
    // In a section made whole, 2.7 becomes 2, true becomes 1 and null becomes 0.
    if (v.is_number_integer() || v.is_number_unsigned()) return Value(value_int(v));
    if (v.is_number_float()) return Value(to_int64_saturated(v.get<double>()));
    if (v.is_string()) return Value(read_int(v.get_ref<const std::string&>()));
    if (v.is_boolean()) return Value(v.get<bool>() ? 1 : 0);
    return Value(0);
}

// Works on the direct values only: a list or object nested inside the section turns into 0, and a
// section that is itself a single value stays as it is. Keys are untouched.
void make_section_whole(Value& section) {
    if (section.is_object()) {
        for (auto& [key, val] : section.items()) val = to_whole(val);
    } else if (section.is_array()) {
        for (auto& val : section) val = to_whole(val);
    }
}

// A section of a loaded file, or the empty value of the table's kind when the
// file or the section is missing or holds another kind.
Value section_or_empty(const std::optional<Value>& file, const std::string& name, const Value& empty) {
    if (!file) return empty;
    auto it = file->find(name);
    if (it == file->end()) return empty;
    // `empty` is both the fallback and the sample of the wanted kind. Callers rely on the result
    // having that kind, for instance when they write a key into it or walk its items.
    if (empty.is_object() && !it->is_object()) return empty;
    if (empty.is_array() && !it->is_array()) return empty;
    return *it;
}

// The text entries of an object table; entries of another kind are left out.
std::unordered_map<std::string, std::string> text_entries(const Value& table) {
    // The result is a fresh map, so assigning it over an index in rebuild_indexes also drops the
    // entries of an earlier table.
    std::unordered_map<std::string, std::string> out;
    if (!table.is_object()) return out;
    for (const auto& [key, v] : table.items())
        if (v.is_string()) out.emplace(key, v.get<std::string>());
    return out;
}

}  // namespace

GameData::GameData(const ConsoleLine& console) : console_(console) {}

// The list is built once, on the first call, and shared from then on. It names the same sections
// that load_data_tables takes from game.json, so a new section has to be added in both places.
const std::vector<std::string>& GameData::game_table_names() {
    static const std::vector<std::string> names = {
        "default_item_bar_names", "default_item_bar_amounts", "transparent_block_names", "step_types",
        "dig_types", "block_destroy_times", "block_name_alternatives", "tab_panels",
        "light_colors", "untouchable_blocks", "block_types", "item_model_types",
        "dropped_items", "entity_dropped_loots", "undead_mob_list", "common_mob_list",
        "item_max_amounts", "tools_efficiency", "tools_type", "food_dict",
        "spawn_egg_colors", "special_block_destroy_time", "achievement_progress_dict", "achievement_icon_dict",
        "commands", "clinging_block_dict", "special_place_dict", "moon_phase_dict"};
    return names;
}

// data_type_dict maps section names to a kind, of which only "int" has an effect. The key "all"
// makes every section whole, whatever its value. A file that is absent, unreadable or no object at
// the top gives nullopt after one error line, and load_data_tables then goes on with empty tables.
std::optional<Value> GameData::load_json_file(const std::string& file_path,
                                              const std::map<std::string, std::string>& data_type_dict) const {
    if (!file_exists(file_path)) {
        print_console("文件未找到", ConsoleLevel::error);
        return std::nullopt;
    }
    std::optional<Value> doc = read_json_file(file_path);
    if (!doc || !doc->is_object()) {
        print_console("读取出错", ConsoleLevel::error);
        return std::nullopt;
    }
    const bool all = data_type_dict.count("all") != 0;
    for (auto& [name, section] : doc->items()) {
        auto it = data_type_dict.find(name);
        // `all` is tested first; the iterator is followed only after the check against end, since
        // most names need not be listed.
        if (all || (it != data_type_dict.end() && it->second == "int")) make_section_whole(section);
    }
    return doc;
}

void GameData::load_data_tables(const std::string& data_folder) {
    // Without this an empty folder name would give "/block_id.json", a path at the root of the
    // file system.
    const std::string dir = data_folder.empty() ? std::string(".") : data_folder;
    // Step 2: the id tables, every value whole.
    auto ids = load_json_file(dir + "/block_id.json", {{"all", "int"}});
    // If the file failed to load, `ids` is nullopt and all three tables become empty objects;
    // loading does not stop.
    block_ids_initial = section_or_empty(ids, "initial", Value::object());
    block_ids_0_1 = section_or_empty(ids, "0.1.x", Value::object());
    block_ids_0_2 = section_or_empty(ids, "0.2.x", Value::object());

    // Step 3: option and world defaults; the world's stamp is now.
    auto opts = load_json_file(dir + "/options.json");
    options = section_or_empty(opts, "options", Value::object());
    world_level_infos = section_or_empty(opts, "world_level_infos", Value::object());
    // Assigning by key needs an object, which section_or_empty guarantees here. A stamp that the
    // file itself holds is overwritten.
    world_level_infos["last_modified"] = local_date_time_text_two_blanks();

    // Step 4: recipes.
    auto recipes = load_json_file(dir + "/recipe.json");
    crafting_recipe_dict = section_or_empty(recipes, "crafting_recipe_dict", Value::object());

    // Step 5: the game rules.
    auto rules = load_json_file(dir + "/game.json", {{"default_item_bar_amounts", "int"},
                                                     {"item_model_types", "int"},
                                                     {"item_max_amounts", "int"}});
    // Kept in a local because the member moon_phase_dict is typed: these raw texts are parsed into
    // it in step 6.
    Value moon_phases = section_or_empty(rules, "moon_phase_dict", Value::object());
    default_item_bar_names = section_or_empty(rules, "default_item_bar_names", Value::array());
    default_item_bar_amounts = section_or_empty(rules, "default_item_bar_amounts", Value::array());
    transparent_block_names = section_or_empty(rules, "transparent_block_names", Value::array());
    step_types = section_or_empty(rules, "step_types", Value::object());
    dig_types = section_or_empty(rules, "dig_types", Value::object());
    block_destroy_times = section_or_empty(rules, "block_destroy_times", Value::object());
    block_name_alternatives = section_or_empty(rules, "block_name_alternatives", Value::array());
    tab_panels = section_or_empty(rules, "tab_panels", Value::object());
    light_colors = section_or_empty(rules, "light_colors", Value::object());
    untouchable_blocks = section_or_empty(rules, "untouchable_blocks", Value::array());
    block_types = section_or_empty(rules, "block_types", Value::object());
    item_model_types = section_or_empty(rules, "item_model_types", Value::object());
    dropped_items = section_or_empty(rules, "dropped_items", Value::object());
    entity_dropped_loots = section_or_empty(rules, "entity_dropped_loots", Value::object());
    undead_mob_list = section_or_empty(rules, "undead_mob_list", Value::array());
    common_mob_list = section_or_empty(rules, "common_mob_list", Value::array());
    item_max_amounts = section_or_empty(rules, "item_max_amounts", Value::object());
    tools_efficiency = section_or_empty(rules, "tools_efficiency", Value::object());
    tools_type = section_or_empty(rules, "tools_type", Value::object());
    food_dict = section_or_empty(rules, "food_dict", Value::object());
    spawn_egg_colors = section_or_empty(rules, "spawn_egg_colors", Value::object());
    special_block_destroy_time = section_or_empty(rules, "special_block_destroy_time", Value::object());
    achievement_progress_dict = section_or_empty(rules, "achievement_progress_dict", Value::object());
    achievement_icon_dict = section_or_empty(rules, "achievement_icon_dict", Value::object());
    commands = section_or_empty(rules, "commands", Value::object());
    clinging_block_dict = section_or_empty(rules, "clinging_block_dict", Value::object());
    special_place_dict = section_or_empty(rules, "special_place_dict", Value::object());

    // Step 6: the moon sheet positions.
    moon_phase_dict.clear();
    for (const auto& [key, text] : moon_phases.items()) {
        if (!text.is_string()) continue;
        // An entry is a text of three parts, column, row and brightness: "2-1-0.5" gives x = 12 +
        // 32 * 2 = 76, y = 12 + 32 * 1 = 44 and brightness 0.5. An entry that is no text or has
        // another number of parts is skipped.
        const auto parts = split_text(text.get<std::string>(), '-');
        if (parts.size() != 3) continue;
        MoonPhase phase;
        phase.x = 12 + 32 * read_int(parts[0]);
        phase.y = 12 + 32 * read_int(parts[1]);
        // The brightness is parsed as JSON so that it may be a real; a part that does not parse
        // becomes null and falls back to 1.0.
        phase.brightness = value_real(parse_json(parts[2]).value_or(Value()), 1.0);
        moon_phase_dict[read_int(key)] = phase;
    }

    // Step 8: the current ids.
    block_ids = block_ids_0_2;
    rebuild_indexes();
}

// Derives the look-up structures from the loaded tables. Each one is emptied or replaced before it
// is filled, so the method can run again after a table changes, and has to, since the indexes hold
// copies. The id maps are filled before the first look-up by name further down, and block_info_ is
// built last.
void GameData::rebuild_indexes() {
    id_by_name_.clear();
    // Ids 0 to 4095 index this vector directly; other ids, negative ones included, go to the map
    // beside it. An empty string marks an id without a name, and assign also wipes the names of an
    // earlier build.
    name_by_small_id_.assign(4096, std::string());
    name_by_large_id_.clear();
    if (block_ids.is_object()) {
        for (const auto& [name, id_value] : block_ids.items()) {
            const std::int64_t id = value_int(id_value);
            // Several names may share an id: if A and then B both have 7, both names lead to 7,
            // while 7 leads back to A alone.
            id_by_name_.emplace(name, id);
            // The first name in table order keeps the id.
            if (id >= 0 && id < static_cast<std::int64_t>(name_by_small_id_.size())) {
                auto& slot = name_by_small_id_[static_cast<std::size_t>(id)];
                if (slot.empty()) slot = name;
            } else {
                // emplace leaves an existing entry alone, which keeps the first name here too.
                name_by_large_id_.emplace(id, name);
            }
        }
    }

    transparent_block_ids.clear();
    transparent_ids_.clear();
    if (transparent_block_names.is_array()) {
        for (const auto& name : transparent_block_names) {
            // An entry that is no text counts as id 0 instead of being skipped, so
            // transparent_block_ids stays in step with transparent_block_names, position by
            // position. The set beside it holds each id once.
            const std::int64_t id = name.is_string() ? get_block_id_by_name(name.get<std::string>()) : 0;
            transparent_block_ids.push_back(id);
            transparent_ids_.insert(id);
        }
    }

    // In these five indexes a name whose value is no text is simply absent, the same as a name the
    // table never had.
    block_type_by_name_ = text_entries(block_types);
    step_type_by_name_ = text_entries(step_types);
    dig_type_by_block_type_ = text_entries(dig_types);
    place_name_by_item_ = text_entries(special_place_dict);
    cling_word_by_name_ = text_entries(clinging_block_dict);

    // The 3 here and the 64 below stand in for values that value_int cannot read. Tables that came
    // through load_json_file are whole already, so a null in the file arrives here as 0 and not as
    // the fallback.
    item_model_type_by_name_.clear();
    if (item_model_types.is_object())
        for (const auto& [name, v] : item_model_types.items()) item_model_type_by_name_[name] = value_int(v, 3);
    max_amount_by_name_.clear();
    if (item_max_amounts.is_object())
        for (const auto& [name, v] : item_max_amounts.items()) max_amount_by_name_[name] = value_int(v, 64);

    // A tool entry names its kind and level as its first key; any listed
    // item is a tool (it wears), even one whose entry says nothing.
    tool_type_by_name_.clear();
    if (tools_type.is_object()) {
        for (const auto& [name, entry] : tools_type.items()) {
            ToolType type;
            // The entry {"pickaxe": 3} gives the kind "pickaxe" at level 3. Further keys are
            // ignored, and a level that is no number reads as 1. The emptiness check matters
            // because begin() of an empty object must not be read.
            if (entry.is_object() && !entry.empty()) type = {entry.begin().key(), value_int(entry.begin().value(), 1)};
            tool_type_by_name_[name] = type;
        }
    }
    // An efficiency that is no number is kept as 0.0, so the tool still has an entry.
    tool_efficiency_by_name_.clear();
    if (tools_efficiency.is_object())
        for (const auto& [name, v] : tools_efficiency.items()) tool_efficiency_by_name_[name] = value_real(v, 0.0);

    // A type the table lacks, or one whose time is no number, breaks like stone.
    stone_destroy_time_ = value_real(value_at(block_destroy_times, "stone"), 0.0);
    destroy_time_by_type_.clear();
    if (block_destroy_times.is_object())
        for (const auto& [type, v] : block_destroy_times.items())
            destroy_time_by_type_[type] = value_real(v, stone_destroy_time_);

    untouchable_names_.clear();
    if (untouchable_blocks.is_array())
        for (const auto& name : untouchable_blocks)
            if (name.is_string()) untouchable_names_.insert(name.get<std::string>());

    // Builds the progress of a player who has done nothing: {"a": ["x", "y"]} becomes {"a": {"x":
    // false, "y": false}}. An achievement whose value is no list still gets an entry, an empty
    // object, and keys that are no texts are left out.
    default_achievement_progress_dict = Value::object();
    if (achievement_progress_dict.is_object()) {
        for (const auto& [name, keys] : achievement_progress_dict.items()) {
            Value progress = Value::object();
            if (keys.is_array())
                for (const auto& k : keys)
                    if (k.is_string()) progress[k.get<std::string>()] = false;
            default_achievement_progress_dict[name] = progress;
        }
    }

    // Takes the whole GameData, so it comes after the tables and the indexes above are complete.
    block_info_.build(*this);
}


}  // namespace stratum
