#pragma once
// The ten saved fields of a player, as the player file holds them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/io/Value.h"

namespace stratum {

struct PlayerRecord {
    std::array<double, 2> position = {0, -1};  // pixels
    std::int64_t face_state = 1;               // 1 facing right, -1 left
    bool is_flying = false;
    std::string gamemode = "survival";
    std::int64_t health = 20;
    std::int64_t hunger = 20;
    Value effect_dict = Value::object();  // effect name -> seconds left
    std::vector<std::string> item_bar_names;
    std::vector<std::int64_t> item_bar_amounts;
    Value achievement_progress_dict = Value::object();  // achievement -> step -> bool
    friend bool operator==(const PlayerRecord&, const PlayerRecord&) = default;
};

}  // namespace stratum
