#include "AssetNames.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ColorMath.h"
#include "platform/io/Files.h"

namespace stratum {
namespace {

using nlohmann::json;

bool read_json(const std::string& path, json& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error += "cannot open " + path + "\n";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    out = json::parse(ss.str(), nullptr, false);
    if (out.is_discarded() || !out.is_object()) {
        error += path + " is not a JSON object\n";
        out = json::object();
        return false;
    }
    return true;
}

// Whole numbers the way the game reads them: a real is cut, a text is parsed.
// A value outside int is refused rather than cast.
bool to_int(const json& v, int& out) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(u);
        return true;
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(i);
        return true;
    }
    if (v.is_number()) {
        const double d = v.get<double>();
        if (!(d > std::numeric_limits<int>::min() - 1.0 && d < std::numeric_limits<int>::max() + 1.0)) return false;
        out = static_cast<int>(d);
        return true;
    }
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        return std::from_chars(s.data(), s.data() + s.size(), out).ec == std::errc{};
    }
    return false;
}

// "<a>-<b>-<s>": the phase's cell in the sheet and its brightness.
bool parse_phase(const std::string& text, MoonPhase& out) {
    const auto d1 = text.find('-');
    const auto d2 = d1 == std::string::npos ? d1 : text.find('-', d1 + 1);
    if (d2 == std::string::npos) return false;
    int a = 0, b = 0;
    if (std::from_chars(text.data(), text.data() + d1, a).ec != std::errc{}) return false;
    if (std::from_chars(text.data() + d1 + 1, text.data() + d2, b).ec != std::errc{}) return false;
    if (a < 0 || b < 0 || a > 63 || b > 63) return false;
    try {
        out.brightness = std::stod(text.substr(d2 + 1));
    } catch (...) {
        return false;
    }
    out.x = 12 + 32 * a;
    out.y = 12 + 32 * b;
    return true;
}

void add_keys(const json& section, AssetNames& names) {
    if (!section.is_object()) return;
    for (auto it = section.begin(); it != section.end(); ++it) names.add_item(it.key());
}

void add_texts(const json& list_or_map, AssetNames& names) {
    if (!list_or_map.is_array() && !list_or_map.is_object()) return;
    for (const json& v : list_or_map)
        if (v.is_string()) names.add_item(v.get<std::string>());
}

// A drop rule: tool type to a map of item name to chances, beside the two
// keys that are not items.
void add_drops(const json& rules, AssetNames& names) {
    if (!rules.is_object()) return;
    for (const json& by_tool : rules) {
        if (!by_tool.is_object()) continue;
        for (const json& entry : by_tool) {
            if (!entry.is_object()) continue;
            for (auto it = entry.begin(); it != entry.end(); ++it)
                if (it.key() != "MINE_LEVEL" && it.key() != "MUTEX") names.add_item(it.key());
        }
    }
}

}  // namespace

bool AssetNames::usable_name(const std::string& name) {
    // The name becomes a file name in a pack folder, so it must stay one.
    return name != "AIR" && is_safe_file_name(name + ".png");
}

void AssetNames::add_item(const std::string& name) {
    if (usable_name(name)) items_.insert(name);
}

void AssetNames::add_block(const std::string& name, int id) {
    if (!usable_name(name) || id <= 0) return;
    blocks_[name] = id;
    items_.insert(name);
}

int AssetNames::max_block_id() const {
    int m = 0;
    for (const auto& [name, id] : blocks_) m = std::max(m, id);
    return m;
}

bool AssetNames::load(const std::string& data_dir, std::string* error) {
    std::string err;
    json ids, game, recipes;
    bool ok = read_json(data_dir + "/block_id.json", ids, err);
    ok = read_json(data_dir + "/game.json", game, err) && ok;
    ok = read_json(data_dir + "/recipe.json", recipes, err) && ok;

    const json& current = ids.contains("0.2.x") ? ids["0.2.x"] : json();
    if (current.is_object()) {
        for (auto it = current.begin(); it != current.end(); ++it) {
            int id = 0;
            if (to_int(it.value(), id) && id > 0 && id < 4096) add_block(it.key(), id);
        }
    } else {
        err += "block_id.json has no \"0.2.x\" table\n";
        ok = false;
    }

    // Every table whose keys are item names.
    for (const char* section : {"item_model_types", "item_max_amounts", "tools_type", "food_dict", "spawn_egg_colors", "tools_efficiency",
                                "special_place_dict"})
        if (game.contains(section)) add_keys(game[section], *this);
    // Tables whose values are item names: the starting inventory, tab and achievement icons.
    for (const char* section : {"default_item_bar_names", "tab_panels", "achievement_icon_dict"})
        if (game.contains(section)) add_texts(game[section], *this);
    // What blocks and mobs drop.
    for (const char* section : {"dropped_items", "entity_dropped_loots"})
        if (game.contains(section)) add_drops(game[section], *this);
    // Every product and ingredient of the crafting recipes; a recipe's first
    // element is its shape, not a name.
    if (recipes.contains("crafting_recipe_dict") && recipes["crafting_recipe_dict"].is_object())
        for (auto it = recipes["crafting_recipe_dict"].begin(); it != recipes["crafting_recipe_dict"].end(); ++it) {
            add_item(it.key());
            if (!it.value().is_array()) continue;
            for (const json& recipe : it.value()) {
                if (!recipe.is_array()) continue;
                for (std::size_t i = 1; i < recipe.size(); ++i)
                    if (recipe[i].is_string()) add_item(recipe[i].get<std::string>());
            }
        }
    // A type-0 item (the empty hand) has no picture.
    if (game.contains("item_model_types") && game["item_model_types"].is_object())
        for (auto it = game["item_model_types"].begin(); it != game["item_model_types"].end(); ++it) {
            int type = 3;
            if (to_int(it.value(), type) && type == 0 && !blocks_.count(it.key())) items_.erase(it.key());
        }

    if (game.contains("spawn_egg_colors") && game["spawn_egg_colors"].is_object())
        for (auto it = game["spawn_egg_colors"].begin(); it != game["spawn_egg_colors"].end(); ++it) {
            const json& pair = it.value();
            if (!pair.is_array() || pair.size() < 2 || !pair[0].is_string() || !pair[1].is_string()) continue;
            eggs_[it.key()] = {color::parse_hex(pair[0].get<std::string>()), color::parse_hex(pair[1].get<std::string>())};
        }

    if (game.contains("moon_phase_dict") && game["moon_phase_dict"].is_object())
        for (auto it = game["moon_phase_dict"].begin(); it != game["moon_phase_dict"].end(); ++it) {
            int phase = 0;
            MoonPhase p;
            if (!it.value().is_string() || !to_int(json(it.key()), phase) || !parse_phase(it.value().get<std::string>(), p)) continue;
            if (phase >= 0 && phase < 8) moon_[phase] = p;
        }
    if (moon_.empty()) {
        // Without the table the sheet still holds eight phases, four to a row.
        for (int i = 0; i < 8; ++i) moon_[i] = {12 + 32 * (i % 4), 12 + 32 * (i / 4), 1.0};
    }

    if (error) *error = err;
    return ok;
}

}  // namespace stratum
