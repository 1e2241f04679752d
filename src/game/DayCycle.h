#pragma once
// The arithmetic of the world's day: what the tick counter means for the sky
// light, the colours of the sky, the clouds and stars, and the arcs of the sun
// and the moon. A day is 24,000 ticks: night until 6000, dawn to 9000 (a new
// day is counted there, once morning has fully broken), day to 18000, dusk to
// 21000, night again to 24000.
//
// Everything here is a pure function of the tick (or the day count). The
// expressions are evaluated in doubles exactly in the order written below, so
// the stored sky light steps on the same ticks on every peer (tick 7000, for
// example, gives 84 and not 85: a third is not exact in binary).
#include <cstdint>
#include <optional>

#include "platform/core/Color.h"

namespace stratum {

class DayCycle {
public:
    static constexpr std::int64_t DAY_TICKS = 24000;
    static constexpr std::int64_t NEW_DAY_TICK = 9000;
    // The host tells the other peers the time on every multiple of this.
    static constexpr std::int64_t BROADCAST_TICKS = 1000;
    static constexpr std::int64_t MIN_SKY_LIGHT = 48;
    static constexpr std::int64_t FULL_SKY_LIGHT = 255;
    static constexpr std::int64_t SKY_LIGHT_STEP = 16;
    static constexpr int MOON_PHASES = 8;

    // 0 for full day to 1 for full night.
    static double night_ratio(std::int64_t tick);
    // 255 * (1 - n) cut toward zero, never below 48.
    static std::int64_t computed_sky_light(std::int64_t tick);
    // The value the world's sky light takes at this tick, or nullopt when the
    // stored one stays: only a changed value that is a multiple of 16 or full
    // light is taken, so the whole world is relit a few times per dawn and
    // dusk rather than on every tick; with is_init any changed value is taken.
    static std::optional<std::int64_t> next_sky_light(std::int64_t tick, std::int64_t current_sky_light,
                                                      bool is_init);
    // How dark the clouds are; they start to darken 1000 ticks before the
    // sky light starts to fall.
    static double cloud_darkness(std::int64_t tick);
    // White by day, through orange at half night to black.
    static Color sky_color(double night_ratio);
    // The mini-map's backdrop: day blue to night blue, opaque.
    static Color mini_map_sky_color(double night_ratio);
    // Places along their arcs, 0 (start) to 1 (end). The moon crosses from
    // dusk to dawn, at the middle at midnight; the sun from dawn to dusk.
    static double moon_progress(std::int64_t tick);
    static double sun_progress(std::int64_t tick);
    // The moon phase of a day count, 0..7 (also for a negative count read
    // from a damaged file).
    static int moon_phase(std::int64_t world_day);
};

}  // namespace stratum
