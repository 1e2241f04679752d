#pragma once
// An orthographic side-view camera: the model is turned by yaw, then pitch,
// then roll, scaled, and its origin put at (center_x, center_y) of the picture.
#include "platform/model/Quat.h"

namespace stratum {

struct ModelCamera {
    // Degrees. yaw 0 shows the model's front; +90 shows it facing the right of
    // the picture (its right side toward the viewer), -90 facing left.
    double yaw = 0;
    // Degrees; positive tips the model's top toward the viewer (looking down on it).
    double pitch = 0;
    // Degrees; positive turns the model counter-clockwise about its origin as
    // the viewer sees it (90 lays an upright model on its side, feet in place).
    double roll = 0;
    double scale = 1;        // picture pixels per model unit
    double center_x = 0;     // where the model's origin lands in the picture
    double center_y = 0;

    Quat rotation() const {
        return Quat::from_euler_degrees({0, 0, roll}) * Quat::from_euler_degrees({pitch, 0, 0}) *
               Quat::from_euler_degrees({0, yaw, 0});
    }
};

}  // namespace stratum
