#include "calc/SlotGates.h"

namespace stratum {

SlotGates::Route SlotGates::route(SlotClickActions::Kind kind, const Event& e) {
    using Kind = SlotClickActions::Kind;
    using Button = SlotClickActions::Button;
    Route r;
    if (kind == Kind::armour) return r;
    const bool left = e.button == Button::left;
    if (left && e.pressed && e.double_click) r.gather = true;
    const bool stacks = kind == Kind::player_slot || kind == Kind::craft_input;
    if (e.pressed) {
        if (kind == Kind::catalogue) return r;
        if (stacks && !(left && e.shift)) {
            r.arm_drag = e.button == Button::left || e.button == Button::right || e.button == Button::middle;
            return r;
        }
    } else {
        if (e.frozen) return r;
        if (e.in_drag_set) {
            r.empty_drag_set = true;
            return r;
        }
    }
    if (!e.under_pointer) return r;
    if (e.button == Button::wheel_up || e.button == Button::wheel_down) return r;
    // Results act on presses only; the other cells have already let their
    // plain presses go above, so what remains acts.
    if (kind == Kind::craft_result && !e.pressed) return r;
    r.act = true;
    return r;
}

}  // namespace stratum
