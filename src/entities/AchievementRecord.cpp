/*
 * Static rules over a progress table and an earned list that the caller owns. Deeds are first
 * turned into step names by the step_for functions; record_steps then writes reported steps into
 * the table and returns what they complete. It leaves the earned list alone, so the caller has to
 * add the returned names to it, while take_stored appends to that list itself.
 */
#include "entities/AchievementRecord.h"

#include <algorithm>

namespace stratum {

bool AchievementRecord::complete(const Value& steps) {
    // Without the empty test, an achievement with no steps would pass the loop below and count as
    // earned.
    if (!steps.is_object() || steps.empty()) return false;
    for (const auto& [key, done] : steps.items())
        if (!(done.is_boolean() && done.get<bool>())) return false;
    return true;
}

void AchievementRecord::take_stored(Value& progress, std::vector<std::string>& achieved, const Value& stored) {
    if (!progress.is_object()) progress = Value::object();
    if (stored.is_object()) {
        for (const auto& [name, steps] : stored.items())
            if (steps.is_object()) progress[name] = steps;
    }
    // This runs over the merged table, so achievements missing from the stored record are judged
    // too. Names already earned are skipped, which keeps their order and avoids duplicates.
    for (const auto& [name, steps] : progress.items()) {
        if (std::find(achieved.begin(), achieved.end(), name) != achieved.end()) continue;
        if (complete(steps)) achieved.push_back(name);
    }
}

std::vector<std::string> AchievementRecord::record_steps(Value& progress, const std::vector<std::string>& achieved,
                                                         const Value& changes) {
    std::vector<std::string> noted;
    if (!progress.is_object() || !changes.is_object()) return noted;
    for (const auto& [key, value] : changes.items()) {
        if (!value.is_boolean()) continue;
        // The search goes on after a match, since several achievements may share one step.
        for (auto it = progress.begin(); it != progress.end(); ++it) {
            const std::string& name = it.key();
            Value& steps = it.value();
            if (!steps.is_object() || !steps.contains(key)) continue;
            steps[key] = value;
            // The noted list matters when one report carries two steps: with {a: false, b: true}
            // stored and both reported true, a completes the achievement and b finds it complete
            // again.
            const bool earned = std::find(achieved.begin(), achieved.end(), name) != achieved.end() ||
                                std::find(noted.begin(), noted.end(), name) != noted.end();
            if (!earned && complete(steps)) noted.push_back(name);
        }
    }
    return noted;
}

std::string AchievementRecord::log_name(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (const char c : name) out.push_back(c == '_' ? ' ' : (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c);
    return out;
}

std::optional<std::string> AchievementRecord::step_for_pick_up(std::string_view item_name) {
    if (item_name == "LOG_OAK") return "get_log";
    if (item_name == "IRON_INGOT") return "get_iron_ingot";
    if (item_name == "DIAMOND") return "get_diamond";
    return std::nullopt;
}

std::optional<std::string> AchievementRecord::step_for_crafted(std::string_view item_name) {
    if (item_name == "CRAFTING_TABLE") return "make_crafting_table";
    if (item_name == "BREAD") return "make_bread";
    // Matched by substring, so a name such as "IRON_PICKAXE" counts whatever its material.
    if (item_name.find("PICKAXE") != std::string_view::npos) return "make_pickaxe";
    if (item_name.find("HOE") != std::string_view::npos) return "make_hoe";
    if (item_name.find("SWORD") != std::string_view::npos) return "make_sword";
    return std::nullopt;
}

std::optional<std::string> AchievementRecord::step_for_eaten(std::string_view item_name, std::int64_t hunger) {
    if (item_name == "ROTTEN_FLESH" && hunger <= 0) return "eat_rotten_flesh";
    return std::nullopt;
}

}  // namespace stratum
