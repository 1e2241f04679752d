// The one-line table lookups: each reads one table and gives its fixed
// default on a miss.
#include "platform/util/Text.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

// Answers questions about blocks, items, tools, gamemodes and option choices from tables that are
// already filled; the methods are const and leave those tables as they are. Where a table is keyed
// by name, an id query first turns the id into a name through get_block_name_by_id and then looks
// that name up. An id without a name becomes "null", which goes through the second lookup like any
// other name. Some methods are inverses of each other, such as the two for atlas cells, so both
// sides have to change together.
const std::string kNull = "null";

// The text entry of `table` under `key`, or nullptr.
const std::string* text_at(const Value& table, const std::string& key) {
    if (!table.is_object()) return nullptr;
    auto it = table.find(key);
    // The type test has to come before get_ref, which asks for a text and nothing else. An entry
    // holding a number or an object thus counts as a miss.
    if (it == table.end() || !it->is_string()) return nullptr;
    // The pointer leads into the table itself, so it holds only while that entry stays unchanged;
    // the callers copy the text at once.
    return &it->get_ref<const std::string&>();
}

// Presence alone counts: a key whose value is null still gives true.
bool has_key(const Value& table, const std::string& key) {
    return table.is_object() && table.find(key) != table.end();
}

}  // namespace

std::int64_t StaticLoad::get_block_id_by_name(const std::string& block_name) const {
    auto it = id_by_name_.find(block_name);
    return it == id_by_name_.end() ? 0 : it->second;
}

const std::string& StaticLoad::get_block_name_by_id(std::int64_t block_id) const {
    // The cast to size_t is reached only with an id inside the vector. Negative ids and those past
    // its end go to the map.
    if (block_id >= 0 && block_id < static_cast<std::int64_t>(name_by_small_id_.size())) {
        const std::string& name = name_by_small_id_[static_cast<std::size_t>(block_id)];
        // An empty entry is an id with no name. A reference is returned, so kNull has to be an
        // object that outlives the call.
        return name.empty() ? kNull : name;
    }
    auto it = name_by_large_id_.find(block_id);
    return it == name_by_large_id_.end() ? kNull : it->second;
}

std::string StaticLoad::get_block_type_by_name(const std::string& block_name) const {
    const std::string* type = text_at(block_types, block_name);
    return type ? *type : std::string("stone");
}

std::string StaticLoad::get_block_type_by_id(std::int64_t id) const {
    return get_block_type_by_name(get_block_name_by_id(id));
}

// Falls back in two stages: the block's own step entry, then its block type, which is "stone" when
// that table has no text either.
std::string StaticLoad::get_step_type_by_name(const std::string& block_name) const {
    if (const std::string* step = text_at(step_types, block_name)) return *step;
    return get_block_type_by_name(block_name);
}

std::string StaticLoad::get_dig_type_by_block_type(const std::string& block_type) const {
    const std::string* dig = text_at(dig_types, block_type);
    return dig ? *dig : block_type;
}

std::int64_t StaticLoad::get_item_model_type_by_name(const std::string& item_name) const {
    return value_int(value_at(item_model_types, item_name), 3);
}

ToolType StaticLoad::get_tools_type_by_name(const std::string& tool_name) const {
    const Value& entry = value_at(tools_type, tool_name);
    if (!entry.is_object() || entry.empty()) return {};
    // Only the first pair of the entry is used: {"axe": 2} gives "axe" with 2.
    auto first = entry.begin();
    return {first.key(), value_int(first.value(), 1)};
}

bool StaticLoad::get_is_durable_by_name(const std::string& got_name) const { return has_key(tools_type, got_name); }

std::int64_t StaticLoad::get_max_amount_by_name(const std::string& item_name) const {
    return value_int(value_at(item_max_amounts, item_name), 64);
}

std::string StaticLoad::get_final_place_name_by_name(const std::string& item_name) const {
    const std::string* name = text_at(special_place_dict, item_name);
    return name ? *name : item_name;
}

std::string StaticLoad::get_is_clingling_by_name(const std::string& block_name) const {
    const std::string* rule = text_at(clinging_block_dict, block_name);
    return rule ? *rule : kNull;
}

std::pair<bool, Value> StaticLoad::get_light_color_by_id(std::int64_t id) const {
    const std::string& name = get_block_name_by_id(id);
    if (!has_key(light_colors, name)) return {false, Value()};
    return {true, light_colors.find(name).value()};
}

bool StaticLoad::get_is_untouchable_by_id(std::int64_t id) const {
    return untouchable_names_.count(get_block_name_by_id(id)) != 0;
}

bool StaticLoad::get_is_transparent_by_id(std::int64_t id) const { return transparent_ids_.count(id) != 0; }

AtlasCoords StaticLoad::get_atlas_coords_by_block_id(std::int64_t block_id) const {
    // Id 0 (and anything below, which names no block) has no cell: (-1, 0).
    if (block_id <= 0) return {-1, 0};
    // Ten cells to a row, with ids starting at 1: id 27 gives 26 % 10 = 6 and 26 / 10 = 2, so cell
    // (6, 2).
    return {(block_id - 1) % 10, (block_id - 1) / 10};
}

std::int64_t StaticLoad::get_block_id_by_atlas_coords(AtlasCoords atlas_coords) const {
    // An empty tile cell reports (-1, -1); coordinates past the id range are no
    // cell of the atlas either.
    if (atlas_coords.x < 0 || atlas_coords.y < 0 || atlas_coords.x > 9 || atlas_coords.y > (INT64_MAX / 10) - 1)
        return 0;
    // Undoes get_atlas_coords_by_block_id: cell (6, 2) gives 2 * 10 + 6 + 1 = 27. The bound on y
    // above keeps this sum from overflowing.
    return atlas_coords.y * 10 + atlas_coords.x + 1;
}

std::string StaticLoad::get_block_selection_box_by_selected(std::int64_t selected) const {
    if (selected < 0 || selected >= static_cast<std::int64_t>(block_selection_box_dictionary.size())) return kNull;
    return block_selection_box_dictionary[static_cast<std::size_t>(selected)];
}

// With duplicate entries the lowest index wins. Index 0 is a valid answer, so a miss needs
// nullopt.
std::optional<std::int64_t> StaticLoad::get_selected_by_block_selection_box(const std::string& block_selection_box) const {
    for (std::size_t i = 0; i < block_selection_box_dictionary.size(); ++i)
        if (block_selection_box_dictionary[i] == block_selection_box) return static_cast<std::int64_t>(i);
    return std::nullopt;
}

bool StaticLoad::get_is_valid_gamemode(const std::string& gamemode) const {
    return gamemode == "creative" || gamemode == "survival";
}

std::string StaticLoad::get_gamemode_from_sort(std::int64_t sort) const {
    if (sort == 0) return "survival";
    if (sort == 1) return "creative";
    return kNull;
}

bool StaticLoad::get_can_fly_from_gamemode(const Value& gamemode) const {
    if (gamemode.is_string()) {
        const std::string& text = gamemode.get_ref<const std::string&>();
        // A text may carry the name or the number; 1 means creative, as in get_gamemode_from_sort.
        return text == "creative" || read_int(text) == 1;
    }
    if (gamemode.is_number()) return value_int(gamemode) == 1;
    return false;
}

std::string StaticLoad::get_on_or_off_by_selection(std::int64_t selected, const std::string& default_text) const {
    if (selected == 0) return "on";
    if (selected == 1) return "off";
    return default_text;
}

std::int64_t StaticLoad::get_selection_by_on_or_off(const std::string& on_or_off, const std::string& default_text) const {
    if (on_or_off == "on") return 0;
    if (on_or_off == "off") return 1;
    // Reached for any text other than "on" and "off". A default that is not "off" counts as "on",
    // so the result is always 0 or 1.
    return default_text == "off" ? 1 : 0;
}

// Each bound belongs to the better level: 50 gives 5, 50.5 gives 4. A NaN fails every comparison
// and ends at 1.
std::int64_t StaticLoad::get_level_by_ping(double ping) const {
    if (ping <= 50) return 5;
    if (ping <= 100) return 4;
    if (ping <= 150) return 3;
    if (ping <= 200) return 2;
    return 1;
}

}  // namespace stratum
