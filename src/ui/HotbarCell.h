#pragma once
// HotbarCell: one cell of the HUD's hotbar. It remembers the name and the
// amount it drew last, so a redraw that finds them unchanged does nothing;
// a durable item shows a durability bar in place of its count, any other a
// count above 1. The shared durability rule lives here too.
#include <cstdint>
#include <string>

#include "platform/core/Color.h"
#include "ui/ItemIcon.h"

namespace stratum {

class HotbarCell {
public:
    // The bar of a durable item: its fill (0..1) and its colour, green above
    // two thirds, yellow above one third, red below.
    struct Durability {
        double fill = 0.0;
        Color color;
    };
    static Durability durability_of(const std::string& item, std::int64_t amount);
    // The count's text: empty for 1 or less.
    static std::string count_text(std::int64_t amount);

    // Takes a slot's name and amount; false when they are what it shows already.
    bool refresh(const std::string& name, std::int64_t amount, const std::string& pack);

    const std::string& item_name() const { return item_name_; }
    std::int64_t item_amount() const { return item_amount_; }
    const ItemIcon& icon() const { return icon_; }
    bool is_empty() const { return item_name_ == "AIR" || item_name_ == "null"; }
    bool shows_durability() const { return shows_durability_; }
    bool is_selected = false;

private:
    std::string item_name_ = "null";
    std::int64_t item_amount_ = 0;
    ItemIcon icon_;
    bool shows_durability_ = false;
};

}  // namespace stratum
