#pragma once
// The straight glide of a being to a received position: it ends within
// DISPATCH_DELTA_TIME, so at ordinary frame rates within the frame that
// follows the message.
#include "platform/core/Vector2.h"

namespace stratum {

class PositionGlide {
public:
    // Starts a glide from `from` to `to` lasting `duration` seconds.
    void start(Vector2 from, Vector2 to, double duration);
    bool is_active() const { return left_ > 0.0; }
    Vector2 target() const { return to_; }
    // Advances by dt and gives the position to stand at.
    Vector2 advance(double dt);

private:
    Vector2 from_, to_;
    double duration_ = 0.0;
    double left_ = 0.0;
};

}  // namespace stratum
