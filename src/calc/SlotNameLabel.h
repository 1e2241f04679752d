#pragma once
// The name label over a cell of the inventory screens: the pointer resting
// on a stack for a second shows its name; leaving the cell removes it. At
// most one label exists. An action that swaps a stack in or out of the cell
// under the pointer replaces a shown label with the new stack's name.
#include <string>

namespace stratum {

class SlotNameLabel {
public:
    static constexpr double STAY_TIME = 1.0;

    // The pointer enters a cell holding `item` ("AIR" or "" when empty).
    void enter(const std::string& item);
    // One frame of `dt` seconds; `item` is what the cell holds now.
    void tick(double dt, const std::string& item);
    void leave();
    // After a swap on the cell under the pointer.
    void replace(const std::string& item);

    bool shown() const { return shown_; }
    // The item whose name the label shows ("" when none).
    const std::string& item() const { return item_; }
    bool counting() const { return counting_; }
    double timer() const { return timer_; }

private:
    static bool holds(const std::string& item) { return !item.empty() && item != "AIR"; }

    bool counting_ = false;
    double timer_ = STAY_TIME;
    bool shown_ = false;
    std::string item_;
};

}  // namespace stratum
