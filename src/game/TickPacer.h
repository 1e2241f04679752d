#pragma once
// TickPacer: when the world clock ticks. Each tick is due one tick length after
// the previous one was due, not after the frame that ran it, so the clock keeps
// its phase whatever the frame rate: at 60, 144 or 30 frames a second alike it
// makes 20 ticks a second, and a frame that ends a hair before a due time only
// moves that tick to the next frame. Ticks lost to a slow frame are made up in
// the next frames, but never more than max_backlog seconds of them: after a
// long stall (a suspended laptop, a debugger) the clock starts afresh instead
// of racing through minutes of ticks.
#include <cstdint>

namespace stratum {

class TickPacer {
public:
    // A due time counts as reached within this of it, as the timed waits do.
    static constexpr double TIME_EPSILON = 1e-6;

    explicit TickPacer(double tick_length, double max_backlog = 1.0);

    // The first tick falls one tick length after `now`.
    void start(double now);
    // The ticks to run at `now` (0 when none is due yet); their due times are
    // taken. A backlog beyond max_backlog is dropped first.
    std::int64_t take_due(double now);
    // When the next tick is due.
    double next_due() const;
    // Ticks dropped so far after stalls.
    std::int64_t dropped() const { return dropped_; }

private:
    double tick_;
    double max_backlog_;
    // Due times are origin + n x tick, so no rounding builds up over a long run.
    double origin_ = 0.0;
    std::int64_t next_ = 1;
    std::int64_t dropped_ = 0;
};

}  // namespace stratum
