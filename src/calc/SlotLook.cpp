/*
 * Plain lookups from a stack's numbers to what is drawn: the bar's colour class, its RGB triple
 * and the count text. No state is kept between calls.
 */
#include "calc/SlotLook.h"

namespace stratum {

SlotLook::BarColor SlotLook::durability_color(std::int64_t amount, std::int64_t max_amount) {
    if (max_amount <= 0) return BarColor::red;
    const double f = static_cast<double>(amount) / static_cast<double>(max_amount);
    // Both bounds are strict: 667 of 1000 is yellow, 668 is green.
    if (f > 0.667) return BarColor::green;
    if (f > 0.333) return BarColor::yellow;
    return BarColor::red;
}

SlotLook::Rgb SlotLook::rgb(BarColor color) {
    switch (color) {
    case BarColor::green:
        return {0.0, 0.727, 0.135};
    case BarColor::yellow:
        return {0.863, 0.675, 0.0};
    case BarColor::red:
        break;
    }
    return {0.73, 0.0, 0.0};
}

std::string SlotLook::count_text(std::int64_t amount) { return amount > 1 ? std::to_string(amount) : std::string(); }

}  // namespace stratum
