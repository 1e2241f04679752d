/*
 * Turns a tick of the day into light, colours and places on the sky's arcs. night_ratio is the
 * base of the sky light, and the two sky colour functions take such a ratio instead of a tick.
 * Ticks are not wrapped here, so a caller reduces its counter to one day first.
 */
#include "game/DayCycle.h"

#include "platform/util/Text.h"

namespace stratum {

namespace {

Color blend(const Color& a, const Color& b, double f) {
    const auto mix = [f](float x, float y) { return static_cast<float>(x + (y - x) * f); };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), 1.0f};
}

}  // namespace

double DayCycle::night_ratio(std::int64_t t) {
    if (t >= 0 && t < 6000) return 1.0;
    if (t >= 6000 && t < 9000) return 1.0 - static_cast<double>(t - 6000) / 3000.0;
    if (t >= 9000 && t < 18000) return 0.0;
    // Dusk climbs from 0 at 18000 to 1 at 21000: tick 19500 gives 1 - 1500 / 3000 = 0.5.
    if (t >= 18000 && t <= 21000) return 1.0 - static_cast<double>(21000 - t) / 3000.0;
    return 1.0;
}

std::int64_t DayCycle::computed_sky_light(std::int64_t tick) {
    const std::int64_t level = to_int64_saturated(255.0 * (1.0 - night_ratio(tick)));
    return level < MIN_SKY_LIGHT ? MIN_SKY_LIGHT : level;
}

std::optional<std::int64_t> DayCycle::next_sky_light(std::int64_t tick, std::int64_t current_sky_light,
                                                     bool is_init) {
    const std::int64_t level = computed_sky_light(tick);
    if (level == current_sky_light) return std::nullopt;
    // Full light needs its own test, as 255 % 16 is 15. At dawn tick 6750 gives 63 and is passed
    // over, while 6753 gives 64 and is taken.
    if (level % SKY_LIGHT_STEP == 0 || level == FULL_SKY_LIGHT || is_init) return level;
    return std::nullopt;
}

double DayCycle::cloud_darkness(std::int64_t t) {
    if (t >= 0 && t < 6000) return 1.0;
    if (t >= 6000 && t < 9000) return 1.0 - static_cast<double>(t - 6000) / 3000.0;
    if (t >= 9000 && t < 17000) return 0.0;
    if (t >= 17000 && t <= 20500) return 1.0 - static_cast<double>(20500 - t) / 3500.0;
    if (t > 20500 && t <= 24000) return 1.0;
    // Ticks outside the day count as clear here, while night_ratio calls them full night.
    return 0.0;
}

Color DayCycle::sky_color(double n) {
    static constexpr Color white{1.0f, 1.0f, 1.0f};
    static constexpr Color orange{1.0f, 0.465f, 0.0f};
    static constexpr Color black{0.0f, 0.0f, 0.0f};
    // Doubling n stretches each half to 0..1, and both halves meet at orange when n is 0.5.
    if (n < 0.5) return blend(white, orange, 2.0 * n);
    return blend(orange, black, 2.0 * (n - 0.5));
}

Color DayCycle::mini_map_sky_color(double n) {
    return blend(Color{0.443f, 0.698f, 1.0f}, Color{0.0f, 0.008f, 0.137f}, n);
}

double DayCycle::moon_progress(std::int64_t t) {
    if (t >= 18000 && t < 24000) return static_cast<double>(t - 18000) / 12000.0;
    // The arc runs on over the wrap at midnight: tick 0 gives 6000 / 12000 = 0.5.
    if (t >= 0 && t < 6000) return static_cast<double>(t + 6000) / 12000.0;
    return 0.0;
}

double DayCycle::sun_progress(std::int64_t t) {
    if (t >= 6000 && t <= 18000) return static_cast<double>(t - 6000) / 12000.0;
    return 0.0;
}

// Day 8 is phase 0 again, and day -1 is phase 7, where a plain % would give -1.
int DayCycle::moon_phase(std::int64_t world_day) { return static_cast<int>(floor_mod(world_day, MOON_PHASES)); }

}  // namespace stratum
