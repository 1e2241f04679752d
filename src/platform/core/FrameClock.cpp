/*
 * Turns successive readings of a time source into frame deltas between 0 and max_delta_, or
 * returns a constant step without reading the source.
 */
#include "platform/core/FrameClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace stratum {
namespace {

double steady_seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double sane_positive(double v, double fallback) { return std::isfinite(v) && v > 0.0 ? v : fallback; }

}  // namespace

FrameClock::FrameClock(double max_delta, TimeSource now)
    : now_(now ? std::move(now) : TimeSource(steady_seconds)),
      max_delta_(sane_positive(max_delta, DEFAULT_MAX_DELTA)) {
    last_ = now_();
}

FrameClock FrameClock::fixed_step(double step) {
    FrameClock c;
    c.fixed_ = true;
    // Unlike the cap, a step of 0 is accepted; negative or non-finite steps become 0.
    c.step_ = std::isfinite(step) && step >= 0.0 ? step : 0.0;
    return c;
}

double FrameClock::tick() {
    if (fixed_) return step_;
    const double now = now_();
    double dt = now - last_;
    // Stored before the checks, so a backward jump costs one frame: readings 5, 3, 3.02 give 0 and
    // then 0.02.
    last_ = now;
    if (!std::isfinite(dt) || dt < 0.0) return 0.0;
    return std::min(dt, max_delta_);
}

void FrameClock::reset() { last_ = now_(); }

void FrameClock::set_max_delta(double max_delta) { max_delta_ = sane_positive(max_delta, max_delta_); }

}  // namespace stratum
