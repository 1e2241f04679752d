// The lookups that carry rules of their own: break time, drops and line of
// sight.
#include <charconv>
#include <cmath>

#include "platform/gfx/TileLayer.h"
#include "platform/util/RandomSource.h"
#include "platform/util/Text.h"
#include "world/GameData.h"

namespace stratum {

namespace {

// "<n>:<p>" -> (the text before the last colon, p); false when p is no number.
bool split_entry(const std::string& text, std::string& head, double& p) {
    const auto colon = text.rfind(':');
    if (colon == std::string::npos) return false;
    head = text.substr(0, colon);
    const char* first = text.data() + colon + 1;
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(first, last, p);
    return ec == std::errc() && ptr == last && !std::isnan(p);
}

// The n of the first entry whose p is at least r, else the last entry's n;
// 0 for a list with no readable entry.
std::int64_t roll_amount(const Value& amounts, double r) {
    if (!amounts.is_array()) return 0;
    std::int64_t last = 0;
    for (const auto& entry : amounts) {
        std::string head;
        double p = 0;
        if (!entry.is_string() || !split_entry(entry.get<std::string>(), head, p)) continue;
        last = read_int(head);
        if (p >= r) return last;
    }
    return last;
}

// The chosen item of a mutual-exclusion group, "" for a group without any
// readable entry.
std::string roll_group(const Value& group, double r) {
    if (!group.is_array()) return {};
    std::string last;
    for (const auto& entry : group) {
        std::string head;
        double p = 0;
        if (!entry.is_string() || !split_entry(entry.get<std::string>(), head, p)) continue;
        last = head;
        if (p >= r) return last;
    }
    return last;
}

}  // namespace

double GameData::get_destroy_total_time(std::int64_t block_id, const std::string& tool) const {
    const std::string& block_type = get_block_type_by_id(block_id);
    // A type the table lacks breaks like stone. A time below 0 is an unbreakable
    // block and stays negative whatever the tool (the break overlay never ends
    // it); a time that is not a number breaks at once rather than never.
    auto time = destroy_time_by_type_.find(block_type);
    double base = time == destroy_time_by_type_.end() ? stone_destroy_time_ : time->second;
    if (std::isnan(base)) base = 0;
    if (base <= 0 || !get_is_durable_by_name(tool)) return base;

    const ToolType t = get_tools_type_by_name(tool);
    auto factor = tool_efficiency_by_name_.find(tool);
    const double efficiency = factor == tool_efficiency_by_name_.end() ? 0.0 : factor->second;
    // A tool without a usable speed factor works at bare-hand speed.
    auto with_tool = [&] { return efficiency > 0 && std::isfinite(efficiency) ? base / efficiency : base; };

    if (block_type == "stone" && t.type == "pickaxe") {
        const Value& branch = value_at(value_at(dropped_items, get_block_name_by_id(block_id)), "pickaxe");
        const Value& mine_level = value_at(branch, "MINE_LEVEL");
        if (mine_level.is_number() && static_cast<double>(t.level) < value_real(mine_level)) return base;
        return with_tool();
    }
    if ((block_type == "wood" && t.type == "axe") || (block_type == "grass" && t.type == "shovel") ||
        (block_type == "gravel" && t.type == "shovel"))
        return with_tool();
    return base;
}

const Value* GameData::drop_entry(const std::string& find_type, const std::string& name) const {
    const Value& table = find_type == "entity" ? entity_dropped_loots : dropped_items;
    if (!table.is_object()) return nullptr;
    auto it = table.find(name);
    return it == table.end() ? nullptr : &*it;
}

DropList GameData::get_dropped_item_by_name(const std::string& find_type, const std::string& block_name,
                                              const std::string& tool_name) const {
    const Value* entry = drop_entry(find_type, block_name);
    if (!entry) {
        if (find_type == "entity") return {{"AIR", 1}};
        return {{block_name, 1}};
    }
    // "others" is no tool; get_tools_type_by_name already gives ("null", 1) for it.
    const ToolType t = get_tools_type_by_name(tool_name);
    const Value& others = value_at(*entry, "others");
    Value chosen = entry->contains(t.type) ? value_at(*entry, t.type) : others;
    if (!chosen.is_object()) chosen = others.is_object() ? others : Value::object();

    if (auto ml = chosen.find("MINE_LEVEL"); ml != chosen.end()) {
        if (static_cast<double>(t.level) < value_real(*ml))
            chosen = others.is_object() ? others : Value::object();
        else
            chosen.erase("MINE_LEVEL");
    }
    // The copy of "others" may hold a level too; it is never an item.
    chosen.erase("MINE_LEVEL");

    if (auto mutex = chosen.find("MUTEX"); mutex != chosen.end()) {
        const Value groups = *mutex;
        chosen.erase("MUTEX");
        if (groups.is_array()) {
            for (const auto& group : groups) {
                const std::string keep = roll_group(group, randf());
                for (const auto& e : group) {
                    std::string head;
                    double p = 0;
                    if (e.is_string() && split_entry(e.get<std::string>(), head, p) && head != keep) chosen.erase(head);
                }
            }
        }
    }

    DropList result;
    for (const auto& [item, amounts] : chosen.items()) result.emplace_back(item, roll_amount(amounts, randf()));
    return result;
}

template <class CellAt>
bool GameData::sight_is_blocked(std::array<double, 2> pos1, std::array<double, 2> pos2, const CellAt& cell_at) const {
    const double dx = pos2[0] - pos1[0];
    const double dy = pos2[1] - pos1[1];
    const double length = std::hypot(dx, dy);
    if (!std::isfinite(length) || length < 5) return false;
    const std::int64_t samples = to_int64_saturated(length / 5);
    // The side offset: the unit normal of the line, 5 pixels long.
    const double sx = -dy / length * 5;
    const double sy = dx / length * 5;
    auto blocked = [&](double x, double y) {
        const std::int64_t id = cell_at(pixel_to_cell(x), pixel_to_cell(y));
        return id != 0 && !get_is_untouchable_by_id(id);
    };
    for (std::int64_t k = 0; k < samples; ++k) {
        const double f = 5.0 * static_cast<double>(k) / length;
        const double cx = pos1[0] + dx * f;
        const double cy = pos1[1] + dy * f;
        if (blocked(cx, cy) || blocked(cx + sx, cy + sy) || blocked(cx - sx, cy - sy)) return true;
    }
    return false;
}

bool GameData::calculate_sight_is_blocked(std::array<double, 2> pos1, std::array<double, 2> pos2,
                                          const CellReader& solid_cell) const {
    if (!solid_cell) return false;
    return sight_is_blocked(pos1, pos2, solid_cell);
}

bool GameData::calculate_sight_is_blocked(std::array<double, 2> pos1, std::array<double, 2> pos2,
                                          const TileLayer& solid_layer) const {
    return sight_is_blocked(pos1, pos2,
                            [&](std::int64_t x, std::int64_t y) -> std::int64_t { return solid_layer.get_cell(x, y); });
}

}  // namespace stratum
