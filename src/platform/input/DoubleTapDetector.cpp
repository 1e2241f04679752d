/*
 * Compares a press with the one remembered before it, by key, time and distance.
 */
#include "platform/input/DoubleTapDetector.h"

namespace stratum {

bool DoubleTapDetector::press(double time, Vector2 position, int key) {
    const bool is_double = has_last_ && key == last_key_ && time - last_time_ < threshold_ &&
                           time >= last_time_ && position.distance_to(last_position_) <= max_distance_;
    if (is_double) {
        has_last_ = false;
        return true;
    }
    // A press that fails any test becomes the first of a new pair.
    has_last_ = true;
    last_time_ = time;
    last_position_ = position;
    last_key_ = key;
    return false;
}

}  // namespace stratum
