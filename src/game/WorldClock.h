#pragma once
// The world's clock: the tick of the day, the day count and the sky light
// the tick gives (DayCycle holds the arithmetic). It keeps the tick within a
// day and steps the stored sky light only where DayCycle says, so every peer
// relights on the same ticks. What a tick sets off (the sky's colours, the
// relight, the message to the peers) is the scene's.
#include <cstdint>

#include "game/DayCycle.h"

namespace stratum {

class WorldClock {
public:
    std::int64_t tick() const { return tick_; }
    std::int64_t day() const { return day_; }
    std::int64_t sky_light() const { return sky_light_; }

    // The most days the count holds; it stops there rather than overflow.
    static constexpr std::int64_t MAX_DAY = 1'000'000'000'000;

    // The time as level.dat or the host gives it, clamped to the clock's
    // range (a tick of the day, 0 to 23999; a day count, 0 to MAX_DAY): a
    // damaged file must neither overflow the clock nor stop the day.
    void set_tick(std::int64_t tick);
    void set_day(std::int64_t day);
    // The stored sky light, as a start or a test lays it down.
    void set_sky_light(std::int64_t level) { sky_light_ = level; }

    struct Step {
        // The tick the step reached, before it wrapped to 0 at the day's end.
        std::int64_t tick = 0;
        // The morning's tick: the day count went up.
        bool is_new_day = false;
        // A tick on which the host tells the other peers the time.
        bool is_broadcast = false;
    };
    // One tick forward.
    Step advance();

    // Takes the sky light of the tick when DayCycle says it changes (with
    // is_init any change is taken); true when it did.
    bool step_sky_light(bool is_init);
    double night_ratio() const { return DayCycle::night_ratio(tick_); }
    int moon_phase() const { return DayCycle::moon_phase(day_); }

private:
    std::int64_t tick_ = 9000;
    std::int64_t day_ = 0;
    std::int64_t sky_light_ = DayCycle::FULL_SKY_LIGHT;
};

}  // namespace stratum
