#pragma once
// A named set of bone turns, as Euler angles in degrees added to each bone's
// rest turn. Bones a pose does not name keep their rest turn.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/model/Vec3.h"

namespace stratum {

class Pose {
public:
    Pose() = default;
    Pose(std::initializer_list<std::pair<std::string, Vec3>> entries);

    void set(std::string_view bone, Vec3 degrees);
    // The turn of a bone, (0, 0, 0) when the pose does not name it.
    Vec3 get(std::string_view bone) const;
    const std::vector<std::pair<std::string, Vec3>>& entries() const { return entries_; }

    // Every named bone turned by a + (b - a) · t; a bone named by one pose only
    // counts as (0, 0, 0) in the other.
    static Pose lerp(const Pose& a, const Pose& b, double t);

private:
    std::vector<std::pair<std::string, Vec3>> entries_;
};

}  // namespace stratum
