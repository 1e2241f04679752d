#include "game/WorldClock.h"

#include <algorithm>

namespace stratum {

void WorldClock::set_tick(std::int64_t tick) { tick_ = std::clamp<std::int64_t>(tick, 0, DayCycle::DAY_TICKS - 1); }

void WorldClock::set_day(std::int64_t day) { day_ = std::clamp<std::int64_t>(day, 0, MAX_DAY); }

WorldClock::Step WorldClock::advance() {
    Step step;
    step.tick = ++tick_;
    // The day is counted before the time goes out, so that a broadcast on the
    // morning's tick does not leave the clients a day behind.
    if (tick_ == DayCycle::NEW_DAY_TICK) {
        if (day_ < MAX_DAY) ++day_;
        step.is_new_day = true;
    }
    step.is_broadcast = tick_ % DayCycle::BROADCAST_TICKS == 0;
    if (tick_ >= DayCycle::DAY_TICKS) tick_ = 0;
    return step;
}

bool WorldClock::step_sky_light(bool is_init) {
    const auto level = DayCycle::next_sky_light(tick_, sky_light_, is_init);
    if (!level) return false;
    sky_light_ = *level;
    return true;
}

}  // namespace stratum
