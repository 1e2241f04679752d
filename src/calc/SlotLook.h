#pragma once
// How a cell, the pointer's stack and the hotbar show a stack: the count
// text, and the colour of a durable item's bar by how much of it is left.
#include <cstdint>
#include <string>

namespace stratum {

class SlotLook {
public:
    enum class BarColor { green, yellow, red };
    struct Rgb {
        double r, g, b;
    };

    // Above two thirds green, above one third yellow, else red; a maximum of
    // 0 or less reads as an empty bar.
    static BarColor durability_color(std::int64_t amount, std::int64_t max_amount);
    static Rgb rgb(BarColor color);
    // Empty for a single item or none; the number otherwise.
    static std::string count_text(std::int64_t amount);
};

}  // namespace stratum
