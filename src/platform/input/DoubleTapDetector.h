#pragma once
// Two presses close together in time and place make a double tap (or a double
// click). A third press starts over rather than making a second double.
#include "platform/core/Vector2.h"

namespace stratum {

class DoubleTapDetector {
public:
    explicit DoubleTapDetector(double threshold_seconds = 0.25, double max_distance = 100.0)
        : threshold_(threshold_seconds), max_distance_(max_distance) {}

    // Strictly less than the threshold apart, at most max_distance apart, and
    // with the same key (a mouse button, or 0 for touches).
    bool press(double time, Vector2 position, int key = 0);
    void reset() { has_last_ = false; }

    void set_threshold(double seconds) { threshold_ = seconds; }
    double threshold() const { return threshold_; }
    void set_max_distance(double pixels) { max_distance_ = pixels; }
    double max_distance() const { return max_distance_; }

private:
    double threshold_;
    double max_distance_;
    bool has_last_ = false;
    double last_time_ = 0.0;
    Vector2 last_position_;
    int last_key_ = 0;
};

}  // namespace stratum
