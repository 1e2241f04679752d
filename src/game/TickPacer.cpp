/*
 * Turns a running time into a count of ticks to run. start() fixes an origin, and take_due() moves
 * next_ past the due times that now has reached.
 */
#include "game/TickPacer.h"

#include <cmath>

namespace stratum {

TickPacer::TickPacer(double tick_length, double max_backlog)
    : tick_(tick_length > 0 && std::isfinite(tick_length) ? tick_length : 0.05),
      max_backlog_(max_backlog >= 0 && std::isfinite(max_backlog) ? max_backlog : 0.0) {}

void TickPacer::start(double now) {
    origin_ = std::isfinite(now) ? now : 0.0;
    next_ = 1;
}

double TickPacer::next_due() const { return origin_ + static_cast<double>(next_) * tick_; }

std::int64_t TickPacer::take_due(double now) {
    if (!std::isfinite(now)) return 0;
    if (now - next_due() > max_backlog_ + TIME_EPSILON) {
        // Too far behind: run at most max_backlog of the lost ticks now, and
        // count the next one from here.
        const auto keep = static_cast<std::int64_t>(std::floor(max_backlog_ / tick_ + TIME_EPSILON));
        // The + 1 counts the tick at next_due() itself. With 0.05 s ticks, a 1 s backlog and now 3
        // s after the start, behind is 60, keep is 20 and 40 go to dropped_.
        const auto behind = static_cast<std::int64_t>(std::floor((now - next_due()) / tick_ + TIME_EPSILON)) + 1;
        dropped_ += behind - keep;
        start(now);
        return keep;
    }
    std::int64_t due = 0;
    while (next_due() <= now + TIME_EPSILON) {
        ++due;
        ++next_;
    }
    return due;
}

}  // namespace stratum
