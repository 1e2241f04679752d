#pragma once
// A player's achievement record: achievement -> (progress step -> done), and
// the achievements earned, in the order earned. The rules here only read and
// write the record; the player announces what they award.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/Value.h"

namespace stratum {

class AchievementRecord {
public:
    // Takes a stored record (whole achievements replace the player's) and
    // counts every achievement already complete as earned, silently.
    static void take_stored(Value& progress, std::vector<std::string>& achieved, const Value& stored);
    // Records the reported steps; gives the achievements they complete that
    // were not earned yet, each once, in the order of the record.
    static std::vector<std::string> record_steps(Value& progress, const std::vector<std::string>& achieved,
                                                 const Value& changes);
    // "IRON_AGE" -> "iron age": the name as the server log writes it.
    static std::string log_name(std::string_view name);

    // The steps the deeds report (nullopt: the deed reports nothing).
    static std::optional<std::string> step_for_pick_up(std::string_view item_name);
    static std::optional<std::string> step_for_crafted(std::string_view item_name);
    static std::optional<std::string> step_for_eaten(std::string_view item_name, std::int64_t hunger);
    static constexpr const char* OPEN_INVENTORY = "open_inventory";
    static constexpr const char* KILL_UNDEAD = "kill_undead";

private:
    static bool complete(const Value& steps);
};

}  // namespace stratum
