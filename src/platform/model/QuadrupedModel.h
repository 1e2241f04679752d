#pragma once
// Box models of animals from a table of sizes: a body lying along z (its
// front at +z), four legs under its corners (or two under its middle, for a
// bird), a head before its front, optional wings and extra boxes (a snout, a
// beak, wool). Textures use our strip layout (ModelBox.h) at the origins the
// table gives, in a UV space of uv_width × uv_height.
//
// Bones: "body" (pivot at its centre), "head" (pivot at the middle of the
// head's back face), legs "leg_front_right", "leg_front_left",
// "leg_back_right", "leg_back_left" (two legs: "leg_right", "leg_left"),
// pivots at their tops; wings "wing_right", "wing_left", pivots at the body's
// top edge. Right is the animal's own right (-x). The origin is on the ground
// under the body's centre; one unit per texel.
//
// Animations: "walk" and "run" (looping leg strides of 0.8 s and 0.4 s, legs in
// diagonal pairs) and, with wings, "swing" (a looping flap of 0.2 s).
#include <string>
#include <vector>

#include "platform/image/Image.h"
#include "platform/model/BoxModel.h"

namespace stratum {

struct QuadrupedPart {
    std::string bone;   // the bone the box turns with
    Vec3 origin;        // smallest corner, relative to that bone's pivot
    Vec3 size;
    double u = 0, v = 0;  // strip origin in the texture
    double inflate = 0;
};

struct QuadrupedSpec {
    double uv_width = 64, uv_height = 32;
    Vec3 body_size{10, 8, 16};  // width (x), height (y), length (z)
    double body_u = 0, body_v = 0;
    Vec3 leg_size{4, 6, 4};
    double leg_u = 0, leg_v = 0;
    int leg_count = 4;          // 4, or 2 for a bird
    Vec3 head_size{8, 8, 8};
    // Centre of the head box relative to the centre of the body's front face.
    Vec3 head_offset{0, 2, 3};
    double head_u = 0, head_v = 0;
    Vec3 wing_size{0, 0, 0};    // no wings when any side is 0
    double wing_u = 0, wing_v = 0;
    std::vector<QuadrupedPart> extras;
};

BoxModel make_quadruped_model(const QuadrupedSpec& spec, Image texture);

}  // namespace stratum
