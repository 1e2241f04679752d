// The held item, the player's block requests, the inventory and eating.
#include <algorithm>

#include "entities/Player.h"
#include "game/Game.h"
#include "game/SetBlockRequest.h"
#include "world/StaticLoad.h"

namespace stratum {

Value Player::calculate_inventory_dict(const Value& args) {
    Value out = Value::object();
    if (!args.is_array() || args.size() < 4 || !args[0].is_array() || !args[1].is_array()) return out;
    auto add = [&](const Value& name, const Value& amount) {
        if (!name.is_string() || name == "AIR") return;
        const std::int64_t n = value_int(amount);
        if (n <= 0) return;
        Value& total = out[name.get_ref<const std::string&>()];
        total = value_int(total) + n;
    };
    const std::size_t slots = std::min(args[0].size(), args[1].size());
    for (std::size_t i = 0; i < slots; ++i) add(args[0][i], args[1][i]);
    add(args[2], args[3]);
    return out;
}

void Player::take_reported_inventory(const Value& inventory) {
    // The host takes a report in creative mode, or when every reported item
    // was already owned; crafted results are judged with the recipes.
    if (!inventory.is_array() || inventory.size() < 4 || !inventory[0].is_array() || !inventory[1].is_array() ||
        inventory[0].size() != 36 || inventory[1].size() != 36)
        return;
    const Value reported = calculate_inventory_dict(inventory);
    const Value known = calculate_inventory_dict(inventory_value());
    bool owned = true;
    for (auto it = reported.begin(); it != reported.end(); ++it) owned = owned && known.contains(it.key());
    if (gamemode != "creative" && !owned) return;
    for (std::size_t i = 0; i < 36; ++i) {
        item_bar_names[i] = value_string(inventory[0][i], "AIR");
        item_bar_amounts[i] = value_int(inventory[1][i]);
    }
    mouse_item_name = value_string(inventory[2], "AIR");
    mouse_item_amount = value_int(inventory[3]);
    inventory_dict = reported;
}

void Player::update_local_eat(double) {}

void Player::update_local_set_block(double) {
    Game* g = game();
    if (!g) return;
    // The player's block requests go to this peer's queue.
    if (set_block_list.is_array() && !set_block_list.empty()) {
        for (const Value& entry : set_block_list) {
            if (!entry.is_array() || entry.size() < 3) continue;
            std::int64_t x = 0, y = 0;
            if (!read_vec2i(entry[1], x, y)) continue;
            SetBlockRequest r;
            r.time = SetBlockRequest::now_ms();
            r.requester = uuid;
            r.block_id = value_int(entry[0]);
            r.cell = {x, y};
            r.layer = parse_block_layer(value_string(entry[2])).value_or(BlockLayer::solid);
            r.is_to_sync = true;
            g->append_set_block_request(r);
        }
        set_block_list = Value::array();
    }
    // A client reports the changes its own queue made for its player.
    if (g->is_client() && is_owned_here() && success_set_block_list.is_array() && !success_set_block_list.empty()) {
        Value& report = changed_state_dict["set_block_list"];
        if (!report.is_array()) report = Value::array();
        for (const Value& entry : success_set_block_list) report.push_back(entry);
        success_set_block_list = Value::array();
    }
}

void Player::update_local_item_in_hand(double) {
    const auto slot = static_cast<std::size_t>(std::clamp<std::int64_t>(selected_item_grid, 0, 8));
    if (slot < item_bar_names.size()) in_hand_item_name = item_bar_names[slot];
}

}  // namespace stratum
