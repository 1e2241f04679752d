#pragma once
// One joint of a model: it turns its boxes, and its child bones, about a pivot.
#include <string>
#include <vector>

#include "platform/model/ModelBox.h"
#include "platform/model/Quat.h"

namespace stratum {

struct Bone {
    std::string name;
    int parent = -1;        // index of an earlier bone, -1 for a root
    Vec3 pivot;             // in model space at rest
    Quat rest;              // the bone's own turn at rest
    Quat pose;              // the turn the current pose adds on top of `rest`
    std::vector<ModelBox> boxes;  // in model space at rest
};

}  // namespace stratum
