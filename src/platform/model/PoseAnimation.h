#pragma once
// Poses over time: keys at increasing times, turns interpolated linearly
// between them. A looping animation wraps its time over its length (the time
// of its last key, which should repeat the first); a one-shot holds its last
// key after the end. An animation with one key is a still pose.
#include <vector>

#include "platform/model/Pose.h"

namespace stratum {

class PoseAnimation {
public:
    explicit PoseAnimation(bool looping = false) : looping_(looping) {}
    static PoseAnimation still(Pose pose);

    // Keys must come in increasing time; a key not after the last is ignored.
    void add_key(double time, Pose pose);

    bool looping() const { return looping_; }
    double length() const { return keys_.empty() ? 0.0 : keys_.back().time; }
    // The pose at a time (seconds); a time that is not finite reads as 0.
    Pose sample(double time) const;

private:
    struct Key {
        double time;
        Pose pose;
    };
    bool looping_;
    std::vector<Key> keys_;
};

}  // namespace stratum
