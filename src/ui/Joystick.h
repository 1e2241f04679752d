#pragma once
// Joystick: the on-screen stick of the phone build. A finger that comes down
// (or drags) within reach of the centre drives the knob, whose offset from
// rest follows the finger and is held to `max_len`; a finger already driving
// it keeps it wherever it goes. When that finger lifts, the knob glides back
// to rest in RETURN_TIME. Only the knob's direction is read by the game.
//
// Positions are window pixels; the layout places the stick (set_geometry),
// and the stick knows nothing of the scene, so tests drive it with events.
#include "platform/core/Vector2.h"

namespace stratum {

struct InputEvent;

class Joystick {
public:
    // The centre lies this far right of and below the panel's top-left corner.
    static constexpr double CENTRE = 170.0;
    static constexpr double MAX_LEN = 156.0;
    static constexpr double RETURN_TIME = 0.1;

    // The centre in window pixels and the knob's reach.
    void set_geometry(Vector2 centre, double max_len);
    Vector2 centre() const { return centre_; }
    double max_len() const { return max_len_; }

    // Every touch event, before the interface; true when the stick took it
    // (its finger came down, dragged or lifted).
    bool handle(const InputEvent& event);
    // The glide back to rest.
    void process(double dt);
    // Lets go of the knob at once (a screen opened): the glide starts.
    void release();

    // The knob's offset from rest, and its direction as a unit vector
    // ((0, 0) at rest).
    Vector2 get_point_pos() const { return knob_; }
    Vector2 get_now_pos() const;
    int on_draging() const { return finger_; }

private:
    void set_center();

    Vector2 centre_{CENTRE, CENTRE};
    double max_len_ = MAX_LEN;
    Vector2 knob_;
    int finger_ = -1;
    // The glide: from where it started, how far along (seconds), or off.
    Vector2 glide_from_;
    double glide_time_ = -1.0;
};

}  // namespace stratum
