/*
 * A countdown behind one label: enter arms it, tick runs it down once per frame and shows the name
 * at zero, leave resets everything.
 */
#include "calc/SlotNameLabel.h"

#include <cmath>

namespace stratum {

void SlotNameLabel::enter(const std::string& item) {
    if (!holds(item)) return;
    timer_ = STAY_TIME;
    counting_ = true;
}

void SlotNameLabel::tick(double dt, const std::string& item) {
    if (!counting_) return;
    if (std::isfinite(dt) && dt > 0) timer_ -= dt;
    if (timer_ > 0) return;
    // Judged again, because the cell may have emptied during the wait; counting then ends without
    // a label.
    if (!shown_ && holds(item)) {
        shown_ = true;
        item_ = item;
    }
    counting_ = false;
}

void SlotNameLabel::leave() {
    counting_ = false;
    timer_ = STAY_TIME;
    shown_ = false;
    item_.clear();
}

void SlotNameLabel::replace(const std::string& item) {
    if (!shown_) return;
    shown_ = holds(item);
    item_ = shown_ ? item : std::string();
}

}  // namespace stratum
