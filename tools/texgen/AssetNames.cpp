#include "AssetNames.h"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ColorMath.h"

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
bool to_int(const json& v, int& out) {
    if (v.is_number_integer()) { out = v.get<int>(); return true; }
    if (v.is_number()) { out = static_cast<int>(v.get<double>()); return true; }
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

}  // namespace

void AssetNames::add_block(const std::string& name, int id) {
    if (name == "AIR" || id <= 0) return;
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
    json ids, game;
    bool ok = read_json(data_dir + "/block_id.json", ids, err);
    ok = read_json(data_dir + "/game.json", game, err) && ok;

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
    for (const char* section : {"item_model_types", "item_max_amounts", "tools_type", "food_dict", "spawn_egg_colors", "tools_efficiency"})
        if (game.contains(section)) add_keys(game[section], *this);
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
