/*
 * Turns a point value into icon counts and picture names. update must run every frame, as it both
 * notices a changed value and counts the flash down; the picture methods only read the state it
 * leaves.
 */
#include "ui/PointBar.h"

#include <algorithm>

#include "world/StaticLoad.h"

namespace stratum {

// 7 gives three full icons and a half one; 25 is cut to ten with no half. A negative value gives
// none, as -3 % 2 is -1 in C++.
PointBar::Fill PointBar::fill_for(std::int64_t value) {
    Fill f;
    f.full = static_cast<int>(std::clamp<std::int64_t>(value / 2, 0, ICONS));
    f.half = value % 2 == 1 && f.full < ICONS;
    return f;
}

void PointBar::update(std::int64_t value, bool is_hungry, double dt) {
    if (kind_ == Kind::hunger) current_is_hungry_ = is_hungry;
    if (value != last_value_) {
        const bool flash = kind_ == Kind::health || value > last_value_;
        if (flash) {
            flash_timer_ = StaticLoad::UI_FLASH_TIME;
            flashing_ = true;
        }
        fill_ = fill_for(value);
        last_value_ = value;
    }
    // Below FLOAT_DELTA the timer counts as run out, so an idle bar stops here.
    if (flash_timer_ < StaticLoad::FLOAT_DELTA) return;
    flash_timer_ -= dt;
    if (flash_timer_ < StaticLoad::FLOAT_DELTA) flashing_ = false;
}

std::string PointBar::background_picture() const {
    if (kind_ == Kind::health) return flashing_ ? "Textures/GUI/flash_heart.png" : "Textures/GUI/empty_heart.png";
    if (flashing_) return "Textures/GUI/flash_hunger.png";
    return current_is_hungry_ ? "Textures/GUI/hungry_empty_hunger.png" : "Textures/GUI/empty_hunger.png";
}

std::string PointBar::full_picture() const {
    if (kind_ == Kind::health) return "Textures/GUI/full_heart.png";
    return current_is_hungry_ ? "Textures/GUI/hungry_full_hunger.png" : "Textures/GUI/full_hunger.png";
}

std::string PointBar::half_picture() const {
    if (kind_ == Kind::health) return "Textures/GUI/half_heart.png";
    return current_is_hungry_ ? "Textures/GUI/hungry_half_hunger.png" : "Textures/GUI/half_hunger.png";
}

}  // namespace stratum
