/*
 * Turns a slot's name and amount into what a cell displays, and reports whether they differ from
 * the last ones.
 */
#include "ui/HotbarCell.h"

#include <algorithm>

#include "world/StaticLoad.h"

namespace stratum {

HotbarCell::Durability HotbarCell::durability_of(const std::string& item, std::int64_t amount) {
    // The floor of 1 keeps the division below from dividing by zero.
    const std::int64_t max = std::max<std::int64_t>(static_load().get_max_amount_by_name(item), 1);
    Durability d;
    // 50 out of 100 fills 0.5 and is yellow; 120 out of 100 is held at 1.0 and is green.
    d.fill = std::clamp(static_cast<double>(amount) / static_cast<double>(max), 0.0, 1.0);
    d.color = d.fill > 0.667 ? Color(0.1f, 0.85f, 0.1f) : d.fill > 0.333 ? Color(0.95f, 0.85f, 0.1f) : Color(0.9f, 0.1f, 0.1f);
    return d;
}

std::string HotbarCell::count_text(std::int64_t amount) { return amount > 1 ? std::to_string(amount) : std::string(); }

bool HotbarCell::refresh(const std::string& name, std::int64_t amount, const std::string& pack) {
    if (name == item_name_ && amount == item_amount_) return false;
    item_name_ = name;
    item_amount_ = amount;
    if (name == "AIR") {
        // Air returns before init_icon(), so the previous item's picture has to be dropped here.
        icon_ = ItemIcon();
        shows_durability_ = false;
        return true;
    }
    icon_.init_icon(name, pack);
    shows_durability_ = static_load().get_is_durable_by_name(name);
    return true;
}

}  // namespace stratum
