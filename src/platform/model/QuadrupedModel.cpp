/*
 * Builds an animal's bones, boxes and looping animations from one table of sizes. Boxes are laid
 * out in model space with the ground at y = 0, so leg height decides where the body sits, and the
 * body in turn places head, legs and wings. Extra boxes come after those bones because they are
 * looked up by bone name. The animations address bones by the same names, so a renamed bone must
 * change in both places.
 */
#include "platform/model/QuadrupedModel.h"

namespace stratum {

namespace {

// The origin is the box's smallest corner in model space, not relative to the bone's pivot.
void add_part(BoxModel& m, int bone, Vec3 origin, Vec3 size, double u, double v, double inflate = 0) {
    ModelBox box;
    box.origin = origin;
    box.size = size;
    box.uv = strip_uv(size, u, v);
    box.inflate = inflate;
    m.add_box(bone, box);
}

// Swings two groups of legs in opposition, passing through rest twice per period. A negative x
// turn moves a leg forward, so pair_a leads. With swing 30 and period 0.8 the keys fall at 0, 0.2,
// 0.4, 0.6 and 0.8, and at 0.1 pair_a stands at -15 degrees.
PoseAnimation stride(const std::vector<std::string>& pair_a, const std::vector<std::string>& pair_b, double swing,
                     double period) {
    Pose a_forward, b_forward;
    for (const auto& leg : pair_a) {
        a_forward.set(leg, {-swing, 0, 0});
        b_forward.set(leg, {swing, 0, 0});
    }
    for (const auto& leg : pair_b) {
        a_forward.set(leg, {swing, 0, 0});
        b_forward.set(leg, {-swing, 0, 0});
    }
    PoseAnimation anim(true);
    // An empty pose serves as the rest key, since blending counts unnamed bones as zero.
    anim.add_key(0, Pose{});
    anim.add_key(period * 0.25, a_forward);
    anim.add_key(period * 0.5, Pose{});
    anim.add_key(period * 0.75, b_forward);
    anim.add_key(period, Pose{});
    return anim;
}

}  // namespace

BoxModel make_quadruped_model(const QuadrupedSpec& spec, Image texture) {
    BoxModel m;
    m.add_texture(std::move(texture), spec.uv_width, spec.uv_height);

    const Vec3 bs = spec.body_size, ls = spec.leg_size, hs = spec.head_size;
    const double leg_h = ls.y;
    const Vec3 body_centre{0, leg_h + bs.y / 2, 0};
    const int body = m.add_bone("body", "", body_centre);
    add_part(m, body, {-bs.x / 2, leg_h, -bs.z / 2}, bs, spec.body_u, spec.body_v);

    // With the default sizes the body centre is at y = 10 and its front at z = 8, so the head
    // centre is (0, 12, 11) and its pivot (0, 12, 7), one unit inside the body.
    const Vec3 head_centre = Vec3{0, body_centre.y, bs.z / 2} + spec.head_offset;
    const int head = m.add_bone("head", "body", head_centre - Vec3{0, 0, hs.z / 2});
    add_part(m, head, head_centre - hs * 0.5, hs, spec.head_u, spec.head_v);

    // Legs stand inside the body's footprint, at its corners (or its middle).
    const double leg_x = bs.x / 2 - ls.x / 2;
    const double leg_z = bs.z / 2 - ls.z / 2;
    struct Leg {
        const char* name;
        double x, z;
    };
    std::vector<Leg> legs;
    if (spec.leg_count == 2) {
        legs = {{"leg_right", -leg_x, 0}, {"leg_left", leg_x, 0}};
    } else {
        legs = {{"leg_front_right", -leg_x, leg_z}, {"leg_front_left", leg_x, leg_z},
                {"leg_back_right", -leg_x, -leg_z}, {"leg_back_left", leg_x, -leg_z}};
    }
    for (const Leg& leg : legs) {
        const int bone = m.add_bone(leg.name, "body", {leg.x, leg_h, leg.z});
        add_part(m, bone, {leg.x - ls.x / 2, 0, leg.z - ls.z / 2}, ls, spec.leg_u, spec.leg_v);
    }

    const Vec3 ws = spec.wing_size;
    const bool wings = ws.x > 0 && ws.y > 0 && ws.z > 0;
    if (wings) {
        const double top = leg_h + bs.y;
        const int right = m.add_bone("wing_right", "body", {-bs.x / 2, top, 0});
        const int left = m.add_bone("wing_left", "body", {bs.x / 2, top, 0});
        add_part(m, right, {-bs.x / 2 - ws.x, top - ws.y, -ws.z / 2}, ws, spec.wing_u, spec.wing_v);
        add_part(m, left, {bs.x / 2, top - ws.y, -ws.z / 2}, ws, spec.wing_u, spec.wing_v);
    }

    // A part whose bone is not found is skipped, for example one meant for a wing when the sizes
    // give no wings. Part origins are relative to the pivot, so it is added to reach model space.
    for (const QuadrupedPart& part : spec.extras) {
        const int bone = m.find_bone(part.bone);
        if (bone < 0) continue;
        const Vec3 pivot = m.bones()[static_cast<std::size_t>(bone)].pivot;
        add_part(m, bone, pivot + part.origin, part.size, part.u, part.v, part.inflate);
    }

    if (spec.leg_count == 2) {
        m.add_animation("walk", stride({"leg_right"}, {"leg_left"}, 30, 0.8));
        m.add_animation("run", stride({"leg_right"}, {"leg_left"}, 50, 0.4));
    } else {
        m.add_animation("walk", stride({"leg_front_right", "leg_back_left"}, {"leg_front_left", "leg_back_right"}, 25, 0.8));
        m.add_animation("run", stride({"leg_front_right", "leg_back_left"}, {"leg_front_left", "leg_back_right"}, 45, 0.4));
    }
    if (wings) {
        // Wings lift outward: the right one turns clockwise as seen from the
        // front, the left one counter-clockwise.
        PoseAnimation swing(true);
        const Pose up{{"wing_right", {0, 0, -50}}, {"wing_left", {0, 0, 50}}};
        swing.add_key(0, Pose{});
        swing.add_key(0.1, up);
        swing.add_key(0.2, Pose{});
        m.add_animation("swing", swing);
    }
    return m;
}

}  // namespace stratum
