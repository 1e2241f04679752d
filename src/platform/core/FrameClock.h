#pragma once
// FrameClock: the delta of each frame. In the game it measures real time and
// caps one frame's delta (after a stall, a loading pause or a debugger stop the
// world moves on by at most max_delta, never by the whole gap); in tests a
// fixed step gives the same delta every frame.
#include <functional>

namespace stratum {

class FrameClock {
public:
    static constexpr double DEFAULT_MAX_DELTA = 0.1;

    // Seconds from an arbitrary start, never going back (a steady clock by default).
    using TimeSource = std::function<double()>;

    explicit FrameClock(double max_delta = DEFAULT_MAX_DELTA, TimeSource now = {});
    static FrameClock fixed_step(double step);

    // Seconds since the previous tick (or since construction / reset), at most
    // max_delta; 0 if the source went back. A fixed clock returns its step.
    double tick();
    // The next tick counts from now.
    void reset();

    double get_max_delta() const { return max_delta_; }
    void set_max_delta(double max_delta);
    bool is_fixed() const { return fixed_; }

private:
    TimeSource now_;
    double max_delta_;
    double last_ = 0.0;
    double step_ = 0.0;
    bool fixed_ = false;
};

}  // namespace stratum
