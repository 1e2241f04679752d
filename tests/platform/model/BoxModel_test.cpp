#include "platform/model/BoxModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace stratum {
namespace {

void expect_near(Vec3 a, Vec3 b, double eps = 1e-9) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A shoulder at (0, 10, 0) with an arm hanging 10 units down, and a hand under it.
BoxModel arm_rig() {
    BoxModel m;
    m.add_bone("body", "", {0, 0, 0});
    m.add_bone("arm", "body", {0, 10, 0});
    m.add_bone("hand", "arm", {0, 0, 0});
    m.add_animation("raise", PoseAnimation::still(Pose{{"arm", {-90, 0, 0}}}));
    m.add_animation("turn", PoseAnimation::still(Pose{{"body", {0, 90, 0}}}));
    return m;
}

TEST(Quat, EulerAnglesFollowTheDocumentedSenses) {
    // +x swings a hanging limb backward, +y turns the front to the right,
    // +z turns counter-clockwise.
    expect_near(Quat::from_euler_degrees({90, 0, 0}).rotate({0, -1, 0}), {0, 0, -1});
    expect_near(Quat::from_euler_degrees({0, 90, 0}).rotate({0, 0, 1}), {1, 0, 0});
    expect_near(Quat::from_euler_degrees({0, 0, 90}).rotate({1, 0, 0}), {0, 1, 0});
    // Order: x first, then y.
    expect_near(Quat::from_euler_degrees({90, 90, 0}).rotate({0, -1, 0}), {-1, 0, 0});
}

TEST(BoxModel, PoseTurnsABoneAboutItsPivotAndCarriesItsChildren) {
    BoxModel m = arm_rig();
    m.apply_blend({{"raise", 1, 0}});
    const Vec3 fingertip{0, 0, 0};
    expect_near(m.bone_transform(m.find_bone("arm")).apply(fingertip), {0, 10, 10});
    expect_near(m.bone_transform(m.find_bone("hand")).apply(fingertip), {0, 10, 10});

    // Both layers together: the body's turn carries the raised arm with it.
    m.apply_blend({{"raise", 1, 0}, {"turn", 1, 0}});
    expect_near(m.bone_transform(m.find_bone("hand")).apply(fingertip), {10, 10, 0});
}

TEST(BoxModel, BlendWeightsScaleAndAddTheTurns) {
    BoxModel m = arm_rig();
    const int arm = m.find_bone("arm");
    m.apply_blend({{"raise", 0.5, 0}});
    const double r = 10 * std::sqrt(0.5);
    expect_near(m.bone_transform(arm).apply({0, 0, 0}), {0, 10 - r, r});
    // Two layers on the same bone add; a weight above 1 exaggerates.
    m.apply_blend({{"raise", 0.5, 0}, {"raise", 0.5, 0}});
    expect_near(m.bone_transform(arm).apply({0, 0, 0}), {0, 10, 10});
    m.apply_blend({{"raise", 2, 0}});
    expect_near(m.bone_transform(arm).apply({0, 0, 0}), {0, 20, 0});
    // A fresh blend without the layer returns the bone to rest.
    m.apply_blend({});
    expect_near(m.bone_transform(arm).apply({0, 0, 0}), {0, 0, 0});
}

TEST(BoxModel, UnknownNamesAndBadValuesAreIgnored) {
    BoxModel m = arm_rig();
    m.add_animation("ghost", PoseAnimation::still(Pose{{"tail", {45, 0, 0}}}));
    m.apply_blend({{"missing", 1, 0},
                   {"ghost", 1, 0},
                   {"raise", std::numeric_limits<double>::quiet_NaN(), 0},
                   {"raise", std::numeric_limits<double>::infinity(), 0}});
    expect_near(m.bone_transform(m.find_bone("hand")).apply({0, 0, 0}), {0, 0, 0});
    EXPECT_EQ(m.find_bone("tail"), -1);
    EXPECT_EQ(m.find_animation("missing"), nullptr);
    expect_near(m.bone_transform(99).apply({1, 2, 3}), {1, 2, 3});
    // A bone whose parent is unknown becomes a root rather than a dangling child.
    EXPECT_EQ(m.bones()[static_cast<std::size_t>(m.add_bone("orphan", "nobody", {}))].parent, -1);
    m.add_box(42, ModelBox{});  // out of range: nothing happens
}

TEST(PoseAnimation, InterpolatesLoopsAndHolds) {
    PoseAnimation loop(true);
    loop.add_key(0, Pose{{"a", {0, 0, 0}}});
    loop.add_key(1, Pose{{"a", {10, 0, 0}}});
    loop.add_key(2, Pose{{"a", {0, 0, 0}}});
    loop.add_key(2, Pose{{"a", {99, 0, 0}}});  // not after the last key: ignored

    struct Sample {
        double time, want;
    };
    for (const Sample s : {Sample{0.5, 5}, {1, 10}, {1.5, 5}, {2.5, 5}, {7, 10}, {-0.5, 5}})
        EXPECT_NEAR(loop.sample(s.time).get("a").x, s.want, 1e-9) << "loop at " << s.time;
    EXPECT_NEAR(loop.sample(std::numeric_limits<double>::quiet_NaN()).get("a").x, 0, 1e-9);

    PoseAnimation once(false);
    once.add_key(0, Pose{});
    once.add_key(0.3, Pose{{"a", {30, 0, 0}}, {"b", {0, 6, 0}}});
    EXPECT_NEAR(once.sample(0.1).get("a").x, 10, 1e-9) << "a bone missing from a key counts as 0";
    EXPECT_NEAR(once.sample(0.1).get("b").y, 2, 1e-9);
    EXPECT_NEAR(once.sample(5).get("a").x, 30, 1e-9) << "holds the last key";

    PoseAnimation single(true);
    single.add_key(1, Pose{{"a", {7, 0, 0}}});
    EXPECT_NEAR(single.sample(3).get("a").x, 7, 1e-9);
    EXPECT_EQ(PoseAnimation(true).sample(1).entries().size(), 0u);
}

}  // namespace
}  // namespace stratum
