#pragma once
// The gates a mouse-button event passes on a cell of the inventory and
// crafting screens before the cell's action table runs. Most cells act on
// the release over the cell that was pressed, so a press can start a
// drag-spread instead; the result and delete cells act on the press.
#include "calc/SlotClickActions.h"

namespace stratum {

class SlotGates {
public:
    struct Event {
        SlotClickActions::Button button = SlotClickActions::Button::left;
        bool pressed = false;
        bool double_click = false;
        bool shift = false;
        // The screen has just opened (the opening click's release is ignored).
        bool frozen = false;
        // The cell is the one under the pointer (pressed and released here).
        bool under_pointer = true;
        // The cell belongs to the current drag-spread set.
        bool in_drag_set = false;
    };

    struct Route {
        bool gather = false;          // double-click gathering, before the rest
        bool arm_drag = false;        // the press may start a drag-spread
        bool empty_drag_set = false;  // the release ends a spread over this cell
        bool act = false;             // the cell's table runs
        friend bool operator==(const Route&, const Route&) = default;
    };

    static Route route(SlotClickActions::Kind kind, const Event& event);
};

}  // namespace stratum
