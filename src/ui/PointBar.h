#pragma once
// PointBar: a row of ten icons above the hotbar, each standing for two
// points: the hearts of health or the icons of hunger. It redraws when the
// value changes; the health bar flashes on every change, the hunger bar only
// when hunger rises, and the hunger bar takes its hungry pictures while the
// player has the "hungry" effect. Both are hidden in creative.
#include <array>
#include <cstdint>
#include <string>

namespace stratum {

class PointBar {
public:
    enum class Kind { health, hunger };
    static constexpr int ICONS = 10;

    explicit PointBar(Kind kind) : kind_(kind) {}

    // The icons for a value: how many are full, and whether the next one is half.
    struct Fill {
        int full = 0;
        bool half = false;
        friend bool operator==(const Fill&, const Fill&) = default;
    };
    static Fill fill_for(std::int64_t value);

    // One frame: the value (and, for hunger, whether the hungry effect lasts),
    // then the flash's count-down.
    void update(std::int64_t value, bool is_hungry, double dt);

    Kind kind() const { return kind_; }
    const Fill& fill() const { return fill_; }
    std::int64_t last_value() const { return last_value_; }
    bool is_flashing() const { return flashing_; }
    double flash_timer() const { return flash_timer_; }
    bool is_hungry_look() const { return current_is_hungry_; }
    bool visible = true;

    // The pictures (under Assets/) the icons show now.
    std::string background_picture() const;
    std::string full_picture() const;
    std::string half_picture() const;

private:
    Kind kind_;
    std::int64_t last_value_ = 20;
    // Until the value first differs from 20 the bar shows ten full icons.
    Fill fill_{ICONS, false};
    double flash_timer_ = 0.0;
    bool flashing_ = false;
    bool current_is_hungry_ = false;
};

}  // namespace stratum
