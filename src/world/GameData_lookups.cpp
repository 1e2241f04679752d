// The one-line table lookups: each reads one typed table and gives its fixed
// default on a miss.
#include "platform/util/Text.h"
#include "world/GameData.h"

namespace stratum {

namespace {

// The lookups below return these by reference, so they need static lifetime; a local string would
// dangle.
const std::string kNull = "null";
const std::string kStone = "stone";

// The entry of `table` under `key`, or nullptr.
template <class Map>
const typename Map::mapped_type* entry_at(const Map& table, const std::string& key) {
    // Uses find because operator[] would insert on a miss and can't be called on a const table.
    // The pointer aims into the table, so it must not be kept across rebuild_indexes.
    auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace

std::int64_t GameData::get_block_id_by_name(const std::string& block_name) const {
    auto it = id_by_name_.find(block_name);
    // A miss gives 0, which the sight rule treats as an empty cell; callers can't tell it from a
    // stored id 0.
    return it == id_by_name_.end() ? 0 : it->second;
}

const std::string& GameData::get_block_name_by_id(std::int64_t block_id) const {
    // The sign test must come before the cast, since a negative id would turn into a huge index.
    // With 4096 slots, id 4095 is read here, while 4096 and -1 go to the hash table.
    if (block_id >= 0 && block_id < static_cast<std::int64_t>(name_by_small_id_.size())) {
        const std::string& name = name_by_small_id_[static_cast<std::size_t>(block_id)];
        // An empty slot is an id without a name, so it reads as a miss.
        return name.empty() ? kNull : name;
    }
    auto it = name_by_large_id_.find(block_id);
    return it == name_by_large_id_.end() ? kNull : it->second;
}

const std::string& GameData::get_block_type_by_name(const std::string& block_name) const {
    const std::string* type = entry_at(block_type_by_name_, block_name);
    return type ? *type : kStone;
}

const std::string& GameData::get_block_type_by_id(std::int64_t id) const {
    // An unknown id is looked up under the name "null", so it ends as "stone" unless the type
    // table has an entry for "null".
    return get_block_type_by_name(get_block_name_by_id(id));
}

const std::string& GameData::get_step_type_by_name(const std::string& block_name) const {
    if (const std::string* step = entry_at(step_type_by_name_, block_name)) return *step;
    // Falls back twice: a block without its own step type uses its block type, and one without
    // either gives "stone".
    return get_block_type_by_name(block_name);
}

std::string GameData::get_dig_type_by_block_type(const std::string& block_type) const {
    const std::string* dig = entry_at(dig_type_by_block_type_, block_type);
    // An unlisted type is its own dig type. Returning by value keeps the result valid when the
    // caller passes a temporary.
    return dig ? *dig : block_type;
}

std::int64_t GameData::get_item_model_type_by_name(const std::string& item_name) const {
    const std::int64_t* type = entry_at(item_model_type_by_name_, item_name);
    return type ? *type : 3;
}

ToolType GameData::get_tools_type_by_name(const std::string& tool_name) const {
    const ToolType* type = entry_at(tool_type_by_name_, tool_name);
    return type ? *type : ToolType{};
}

bool GameData::get_is_durable_by_name(const std::string& got_name) const {
    // Being listed is enough, even for a tool without a type; get_destroy_total_time gives
    // anything unlisted the bare-hand time.
    return tool_type_by_name_.count(got_name) != 0;
}

std::int64_t GameData::get_max_amount_by_name(const std::string& item_name) const {
    const std::int64_t* amount = entry_at(max_amount_by_name_, item_name);
    return amount ? *amount : 64;
}

std::string GameData::get_final_place_name_by_name(const std::string& item_name) const {
    const std::string* name = entry_at(place_name_by_item_, item_name);
    return name ? *name : item_name;
}

const std::string& GameData::get_is_clingling_by_name(const std::string& block_name) const {
    const std::string* rule = entry_at(cling_word_by_name_, block_name);
    return rule ? *rule : kNull;
}

std::pair<bool, Value> GameData::get_light_color_by_id(std::int64_t id) const {
    // The colour text is handed on as the file has it.
    const std::string& name = get_block_name_by_id(id);
    // This is a raw Value table, so its kind is checked before the search. The bool separates a
    // miss from an entry that is itself null.
    if (!light_colors.is_object()) return {false, Value()};
    auto it = light_colors.find(name);
    if (it == light_colors.end()) return {false, Value()};
    return {true, *it};
}

bool GameData::get_is_untouchable_by_id(std::int64_t id) const {
    // The set is keyed by name, so an id without a name is tested as "null".
    return untouchable_names_.count(get_block_name_by_id(id)) != 0;
}

bool GameData::get_is_transparent_by_id(std::int64_t id) const { return transparent_ids_.count(id) != 0; }

}  // namespace stratum
