/*
 * Keeps keys in strictly increasing time and samples by blending the two keys around the asked
 * time, an order that also keeps the divisor in sample above zero.
 */
#include "platform/model/PoseAnimation.h"

#include <cmath>

namespace stratum {

PoseAnimation PoseAnimation::still(Pose pose) {
    PoseAnimation a(false);
    a.add_key(0.0, std::move(pose));
    return a;
}

void PoseAnimation::add_key(double time, Pose pose) {
    if (!std::isfinite(time) || (!keys_.empty() && time <= keys_.back().time)) return;
    keys_.push_back({time, std::move(pose)});
}

Pose PoseAnimation::sample(double time) const {
    if (keys_.empty()) return {};
    if (!std::isfinite(time)) time = 0.0;
    const double len = length();
    if (looping_ && len > keys_.front().time) {
        time = std::fmod(time - keys_.front().time, len - keys_.front().time);
        // fmod keeps the sign of its first argument: with keys from 0 to 0.8, time -0.2 stays -0.2
        // and becomes 0.6 here.
        if (time < 0) time += len - keys_.front().time;
        time += keys_.front().time;
    }
    if (time <= keys_.front().time) return keys_.front().pose;
    if (time >= len) return keys_.back().pose;
    std::size_t i = 1;
    while (keys_[i].time < time) ++i;
    const Key& a = keys_[i - 1];
    const Key& b = keys_[i];
    return Pose::lerp(a.pose, b.pose, (time - a.time) / (b.time - a.time));
}

}  // namespace stratum
