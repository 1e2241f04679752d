#pragma once
// FramePacer: keeps an interactive loop at a steady number of frames a
// second by sleeping out what is left of each frame's period, so a still
// scene costs little CPU whatever the renderer (a renderer whose present
// waits for the display leaves nothing to sleep). A loop that falls behind by
// more than a period starts counting afresh instead of rushing to catch up.
#include <functional>

namespace stratum {

class FramePacer {
public:
    // Frames a second with the vertical sync off, and the fallback when the
    // display does not say its refresh rate.
    static constexpr double DEFAULT_RATE = 60.0;

    using TimeSource = std::function<double()>;          // seconds, steady
    using Sleeper = std::function<void(double seconds)>;  // sleeps about that long

    explicit FramePacer(double rate = DEFAULT_RATE, TimeSource now = {}, Sleeper sleep = {});

    // Waits until the next frame is due.
    void wait();
    void set_rate(double rate);
    double period() const { return period_; }

private:
    TimeSource now_;
    Sleeper sleep_;
    double period_;
    double next_ = -1.0;
};

}  // namespace stratum
