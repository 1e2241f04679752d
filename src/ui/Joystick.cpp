/*
 * Follows one finger and turns its offset from the centre into a knob position. finger_ below 0
 * means nobody holds the stick, and glide_time_ below 0 means no glide is running; handle starts a
 * hold and set_center ends it and starts the glide that process advances.
 */
#include "ui/Joystick.h"

#include <algorithm>

#include "platform/input/InputEvent.h"

namespace stratum {

void Joystick::set_geometry(Vector2 centre, double max_len) {
    centre_ = centre;
    max_len_ = max_len > 0.0 ? max_len : MAX_LEN;
}

bool Joystick::handle(const InputEvent& e) {
    if (e.finger < 0) return false;
    const Vector2 at{e.x, e.y};
    switch (e.type) {
    case InputEventType::touch_down:
    case InputEventType::touch_motion: {
        const Vector2 offset = at - centre_;
        if (e.finger != finger_ && offset.length() > max_len_) return false;
        // A second finger within reach takes the knob over.
        finger_ = e.finger;
        glide_time_ = -1.0;
        const double len = offset.length();
        // With a reach of 156, an offset of (312, 0) is halved to (156, 0): the direction stays
        // and the length is capped.
        knob_ = len > max_len_ ? offset * (max_len_ / len) : offset;
        return true;
    }
    case InputEventType::touch_up:
        if (e.finger != finger_) return false;
        set_center();
        return true;
    default:
        return false;
    }
}

void Joystick::release() {
    if (finger_ >= 0) set_center();
}

void Joystick::set_center() {
    finger_ = -1;
    // The glide fades from wherever the knob was: after 0.05 s of 0.1 s, half the offset is left.
    glide_from_ = knob_;
    glide_time_ = 0.0;
}

void Joystick::process(double dt) {
    if (glide_time_ < 0.0) return;
    if (dt > 0.0) glide_time_ += dt;
    const double t = std::clamp(glide_time_ / RETURN_TIME, 0.0, 1.0);
    knob_ = glide_from_ * (1.0 - t);
    if (t >= 1.0) {
        knob_ = {};
        glide_time_ = -1.0;
    }
}

Vector2 Joystick::get_now_pos() const {
    const double len = knob_.length();
    // At rest there is no direction, and dividing by a zero length is avoided.
    return len > 0.0 ? knob_ / len : Vector2{};
}

}  // namespace stratum
