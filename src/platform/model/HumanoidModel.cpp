/*
 * Builds the player from one skin, a small bone tree, a box for each body part and two larger
 * overlay boxes, then adds the animations. The poses refer to bones by name, and apply_blend skips
 * names it can't find, so a renamed bone silently stops moving unless the poses change too.
 * Parents must be added before their children, or the child becomes a root.
 */
#include "platform/model/HumanoidModel.h"

namespace stratum {

namespace {

void add_part(BoxModel& m, int bone, Vec3 origin, Vec3 size, double u, double v, double inflate = 0) {
    ModelBox box;
    box.origin = origin;
    box.size = size;
    // The strip is cut from the size before inflation, so an overlay uses as many texels as the
    // part beneath it.
    box.uv = strip_uv(size, u, v);
    box.inflate = inflate;
    m.add_box(bone, box);
}

void add_animations(BoxModel& m) {
    // Builds one full stride from five keys a quarter period apart; a period of 0.8 puts them at
    // 0, 0.2, 0.4, 0.6 and 0.8. The first and last poses match, so the loop closes without a jump.
    auto stride = [](double swing, double period, double lean) {
        PoseAnimation a(true);
        const Pose rest{{"body", {lean, 0, 0}}};
        // A limb hanging down swings backward for a positive x turn.
        const Pose right_forward{{"right_leg", {-swing, 0, 0}}, {"left_leg", {swing, 0, 0}},
                                 {"right_arm", {swing, 0, 0}},  {"left_arm", {-swing, 0, 0}},
                                 {"body", {lean, 0, 0}}};
        const Pose left_forward{{"right_leg", {swing, 0, 0}},  {"left_leg", {-swing, 0, 0}},
                                {"right_arm", {-swing, 0, 0}}, {"left_arm", {swing, 0, 0}},
                                {"body", {lean, 0, 0}}};
        a.add_key(0, rest);
        a.add_key(period * 0.25, right_forward);
        a.add_key(period * 0.5, rest);
        a.add_key(period * 0.75, left_forward);
        a.add_key(period, rest);
        return a;
    };
    m.add_animation("walk", stride(32, 0.8, 0));
    m.add_animation("run", stride(60, 0.4, 12));

    // Leaning forward from the hips, the head held level.
    m.add_animation("sneak", PoseAnimation::still(Pose{{"body", {28, 0, 0}}, {"head", {-28, 0, 0}},
                                                       {"right_leg", {-6, 0, 0}}, {"left_leg", {-6, 0, 0}}}));

    PoseAnimation eat(true);
    const Pose bite_up{{"right_arm", {-95, 22, 0}}, {"head", {6, 0, 0}}};
    const Pose bite_down{{"right_arm", {-78, 22, 0}}, {"head", {-4, 0, 0}}};
    eat.add_key(0, bite_up);
    eat.add_key(0.12, bite_down);
    eat.add_key(0.24, bite_up);
    m.add_animation("eat", eat);

    m.add_animation("pull", PoseAnimation::still(Pose{{"right_arm", {-90, -12, 0}}, {"left_arm", {-90, 28, 0}},
                                                      {"head", {0, 8, 0}}}));

    // The empty poses at both ends name no bones, so the swing starts and ends without a turn of
    // its own.
    PoseAnimation punch(false);
    punch.add_key(0, Pose{});
    punch.add_key(0.1, Pose{{"right_arm", {-75, -15, 0}}, {"body", {0, -12, 0}}});
    punch.add_key(0.3, Pose{});
    m.add_animation("punch", punch);
}

}  // namespace

BoxModel make_humanoid_model(Image skin) {
    BoxModel m;
    m.add_texture(std::move(skin), SKIN_SIZE, SKIN_SIZE);

    const int root = m.add_bone("root", "", {0, 0, 0});
    const int right_leg = m.add_bone("right_leg", "root", {-2, 12, 0});
    const int left_leg = m.add_bone("left_leg", "root", {2, 12, 0});
    const int body = m.add_bone("body", "root", {0, 12, 0});
    const int head = m.add_bone("head", "body", {0, 24, 0});
    const int right_arm = m.add_bone("right_arm", "body", {-6, 22, 0});
    const int left_arm = m.add_bone("left_arm", "body", {6, 22, 0});
    // This pivot is the middle of the right arm's lower end: the arm box spans x -8 to -4 and
    // starts at y 12.
    m.add_bone("right_hand", "right_arm", HUMANOID_HAND_POINT);
    (void)root;

    add_part(m, head, {-4, 24, -4}, {8, 8, 8}, 0, 0);
    add_part(m, body, {-4, 12, -2}, {8, 12, 4}, 0, 8);
    add_part(m, right_arm, {-8, 12, -2}, {4, 12, 4}, 0, 20);
    add_part(m, left_arm, {4, 12, -2}, {4, 12, 4}, 24, 20);
    add_part(m, right_leg, {-4, 0, -2}, {4, 12, 4}, 0, 32);
    add_part(m, left_leg, {0, 0, -2}, {4, 12, 4}, 24, 32);
    // Overlays follow their base boxes because partly clear texels blend with what is already
    // drawn. In the opposite order the base would lie behind the overlay's depth and be rejected.
    add_part(m, head, {-4, 24, -4}, {8, 8, 8}, 0, 44, 0.5);
    add_part(m, body, {-4, 12, -2}, {8, 12, 4}, 0, 52, 0.25);

    add_animations(m);
    return m;
}

}  // namespace stratum
