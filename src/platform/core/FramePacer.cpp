#include "platform/core/FramePacer.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace stratum {

namespace {

double steady_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

FramePacer::FramePacer(double rate, TimeSource now, Sleeper sleep)
    : now_(now ? std::move(now) : TimeSource(steady_seconds)),
      sleep_(sleep ? std::move(sleep)
                   : Sleeper([](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); })),
      period_(1.0 / DEFAULT_RATE) {
    set_rate(rate);
}

void FramePacer::set_rate(double rate) {
    // Rates a display may report but no loop should follow fall back to the default.
    period_ = std::isfinite(rate) && rate >= 1.0 && rate <= 1000.0 ? 1.0 / rate : 1.0 / DEFAULT_RATE;
}

void FramePacer::wait() {
    const double now = now_();
    if (next_ < 0.0 || now - next_ > period_) {
        // The first frame, or one that fell behind: count from now.
        next_ = now + period_;
        return;
    }
    if (next_ > now) sleep_(next_ - now);
    next_ += period_;
}

}  // namespace stratum
