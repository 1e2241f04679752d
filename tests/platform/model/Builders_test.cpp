#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "platform/model/HumanoidModel.h"
#include "platform/model/ItemModel.h"
#include "platform/model/ModelRenderer.h"
#include "platform/model/QuadrupedModel.h"

namespace stratum {
namespace {

using namespace test;

constexpr Rgba HEAD{200, 150, 100, 255}, BODY{10, 120, 200, 255}, RIGHT_ARM{250, 10, 10, 255},
    LEFT_ARM{10, 250, 10, 255}, RIGHT_LEG{40, 40, 120, 255}, LEFT_LEG{120, 40, 40, 255},
    RIGHT_ARM_SIDE{255, 255, 0, 255}, HAT{30, 30, 30, 255};

// A skin painted by the documented layout: one colour per part's strip.
Image layout_skin() {
    Image skin(SKIN_SIZE, SKIN_SIZE);
    fill(skin, 0, 0, 48, 8, HEAD);
    fill(skin, 0, 8, 40, 12, BODY);
    fill(skin, 0, 20, 24, 12, RIGHT_ARM);
    fill(skin, 8, 20, 4, 12, RIGHT_ARM_SIDE);  // the right arm's own right side
    fill(skin, 24, 20, 24, 12, LEFT_ARM);
    fill(skin, 0, 32, 24, 12, RIGHT_LEG);
    fill(skin, 24, 32, 24, 12, LEFT_LEG);
    return skin;  // overlays left clear
}

class Builders : public ::testing::Test {
protected:
    Builders() { renderer.shading = false; }
    ModelCamera camera(double yaw, double scale = 2, double cx = 32, double cy = 64) {
        ModelCamera c;
        c.yaw = yaw;
        c.scale = scale;
        c.center_x = cx;
        c.center_y = cy;
        return c;
    }
    ModelRenderer renderer;
    Image out{64, 64};
};

TEST_F(Builders, HumanoidFollowsTheSkinLayout) {
    BoxModel player = make_humanoid_model(layout_skin());
    renderer.render(player, camera(0), out);  // facing the viewer, feet at the bottom
    struct Probe {
        int x, y;
        Rgba want;
        const char* part;
    };
    for (const Probe& p : {Probe{32, 8, HEAD, "head"}, {32, 28, BODY, "body"}, {20, 28, RIGHT_ARM, "right arm"},
                           {44, 28, LEFT_ARM, "left arm"}, {28, 52, RIGHT_LEG, "right leg"},
                           {36, 52, LEFT_LEG, "left leg"}, {10, 28, CLEAR, "beside the arm"}})
        EXPECT_EQ(out.at(p.x, p.y), p.want) << p.part;

    // Facing right, the right arm is nearest and shows its own right side.
    renderer.render(player, camera(90), out);
    EXPECT_EQ(out.at(32, 28), RIGHT_ARM_SIDE);
}

TEST_F(Builders, HumanoidOverlayIsDrawnLargerOverTheHead) {
    Image skin = layout_skin();
    fill(skin, 0, 44, 8, 8, HAT);  // the hat's front
    renderer.render(make_humanoid_model(skin), camera(0), out);
    EXPECT_EQ(out.at(32, 8), HAT);
    EXPECT_EQ(out.at(23, 8), HAT) << "half a unit beyond the head";
    EXPECT_EQ(out.at(32, 20), BODY) << "a clear jacket shows the body";
}

TEST_F(Builders, HumanoidAnimationsAndHandCarryAHeldItem) {
    BoxModel player = make_humanoid_model(layout_skin());
    for (const char* name : {"walk", "run", "sneak", "eat", "pull", "punch"})
        EXPECT_NE(player.find_animation(name), nullptr) << name;
    const int hand = player.find_bone("right_hand");
    ASSERT_GE(hand, 0);
    const Vec3 at_rest = player.bone_transform(hand).apply(HUMANOID_HAND_POINT);
    EXPECT_NEAR(at_rest.y, HUMANOID_HAND_POINT.y, 1e-9);

    // Drawing the bow pulls the hand up and forward, and an item drawn with
    // the hand's transform goes with it, in front of the body.
    player.apply_blend({{"pull", 1, 0}});
    const Vec3 aimed = player.bone_transform(hand).apply(HUMANOID_HAND_POINT);
    EXPECT_GT(aimed.z, 8);
    EXPECT_GT(aimed.y, 18);

    const BoxModel item = make_item_model(Image(16, 16, MAGENTA), ItemShape::cube, false);
    const Transform grip{Quat{}, HUMANOID_HAND_POINT, 0.25};
    renderer.begin(out);
    renderer.draw(player, camera(90));
    renderer.draw(item, camera(90), player.bone_transform(hand) * grip);
    renderer.finish();
    const int px = static_cast<int>(32 + 2 * aimed.z), py = static_cast<int>(64 - 2 * aimed.y);
    EXPECT_EQ(out.at(px, py), MAGENTA);
}

QuadrupedSpec pig_spec() {
    QuadrupedSpec s;
    s.body_size = {10, 8, 16};
    s.body_u = 0, s.body_v = 0;
    s.leg_size = {4, 6, 4};
    s.leg_u = 0, s.leg_v = 16;
    s.head_size = {8, 8, 8};
    s.head_offset = {0, 2, 3};
    s.head_u = 0, s.head_v = 24;
    s.extras.push_back({"head", {-2, -3, 8}, {4, 3, 1}, 30, 16});  // a snout on the head's front
    s.extras.push_back({"tail", {0, 0, 0}, {1, 1, 1}, 0, 0});      // no such bone: ignored
    return s;
}

Image pig_texture() {
    Image tex(64, 32);
    fill(tex, 0, 0, 64, 16, BODY);
    fill(tex, 0, 16, 24, 8, RIGHT_LEG);
    fill(tex, 0, 24, 48, 8, HEAD);
    fill(tex, 30, 16, 12, 3, MAGENTA);
    return tex;
}

TEST_F(Builders, QuadrupedStandsOnItsLegsWithItsHeadAhead) {
    const BoxModel pig = make_quadruped_model(pig_spec(), pig_texture());
    for (const char* bone : {"body", "head", "leg_front_right", "leg_front_left", "leg_back_right", "leg_back_left"})
        EXPECT_GE(pig.find_bone(bone), 0) << bone;
    EXPECT_NE(pig.find_animation("walk"), nullptr);
    EXPECT_EQ(pig.find_animation("swing"), nullptr) << "no wings, no flap";

    renderer.render(pig, camera(90, 2, 24, 60), out);  // facing right
    // Body length 16 centred on x 24: z -8..8 -> x 8..40; legs y 0..6 -> rows 48..60.
    EXPECT_EQ(out.at(24, 40), BODY);
    EXPECT_EQ(out.at(12, 56), RIGHT_LEG) << "back leg";
    EXPECT_EQ(out.at(36, 56), RIGHT_LEG) << "front leg";
    EXPECT_EQ(out.at(24, 56), CLEAR) << "between the legs";
    // Head centre z 11 -> x 46; centre y 6 + 4 + 2 = 12 -> row 36; snout beyond it.
    EXPECT_EQ(out.at(46, 36), HEAD);
    EXPECT_EQ(out.at(55, 39), MAGENTA);
    EXPECT_EQ(out.at(46, 60), CLEAR) << "nothing stands under the head";
}

TEST_F(Builders, BirdHasTwoLegsWingsAndAFlap) {
    QuadrupedSpec s = pig_spec();
    s.leg_count = 2;
    s.wing_size = {1, 4, 6};
    BoxModel bird = make_quadruped_model(s, pig_texture());
    for (const char* bone : {"leg_right", "leg_left", "wing_right", "wing_left"})
        EXPECT_GE(bird.find_bone(bone), 0) << bone;
    EXPECT_EQ(bird.find_bone("leg_front_right"), -1);
    ASSERT_NE(bird.find_animation("swing"), nullptr);

    // The flap lifts each wing's tip outward, away from the body.
    const int wing = bird.find_bone("wing_right");
    const Vec3 tip{-5.5, 14 - 4, 0};  // bottom of the right wing at rest
    bird.apply_blend({{"swing", 1, 0.1}});
    EXPECT_LT(bird.bone_transform(wing).apply(tip).x, tip.x - 1);
}

TEST_F(Builders, FlatItemKeepsItsOutlineAndMirrorsFromBehind) {
    // An L: a column on the left and a foot to the right.
    Image pic(16, 16);
    fill(pic, 2, 2, 3, 12, RED);
    fill(pic, 5, 11, 8, 3, BLUE);
    const BoxModel item = make_item_model(pic, ItemShape::flat, false);
    renderer.render(item, camera(0, 2, 32, 32), out);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool inside = x >= 16 && x < 48 && y >= 16 && y < 48;
            const Rgba want = inside ? pic.at((x - 16) / 2, (y - 16) / 2) : CLEAR;
            ASSERT_EQ(out.at(x, y), want) << x << "," << y;
        }
    Image back(64, 64);
    renderer.render(item, camera(180, 2, 32, 32), back);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_EQ(back.at(x, y), out.at(63 - x, y)) << x << "," << y;

    // Edge on, the board still has its thickness.
    renderer.render(item, camera(90, 2, 32, 32), out);
    EXPECT_GT(count_drawn(out), 0);
}

TEST_F(Builders, CubeShowsThePictureOnEveryFaceAndEmptyPicturesDrawWhite) {
    Image pic(16, 16, RED);
    fill(pic, 0, 0, 8, 8, BLUE);  // top-left quarter
    const BoxModel cube = make_item_model(pic, ItemShape::cube, false);
    ModelCamera icon = camera(0, 2, 32, 32);
    renderer.render(cube, icon, out);
    EXPECT_EQ(out.at(20, 20), BLUE);
    EXPECT_EQ(out.at(44, 44), RED);
    icon.yaw = 45;
    icon.pitch = 30;  // the usual block icon: front, side and top at once
    renderer.render(cube, icon, out);
    EXPECT_EQ(out.at(14, 18), BLUE) << "the top's left corner carries the picture's top-left";
    EXPECT_EQ(out.at(32, 9), RED) << "and its back corner the top-right";
    EXPECT_GT(count_pixels(out, RED), 0);

    renderer.render(make_item_model(Image(), ItemShape::flat), camera(0, 2, 32, 32), out);
    EXPECT_EQ(count_pixels(out, {255, 255, 255, 255}), 32 * 32);
    renderer.render(make_item_model(Image(), ItemShape::cube), camera(0, 2, 32, 32), out);
    EXPECT_EQ(count_pixels(out, {255, 255, 255, 255}), 32 * 32);
}

}  // namespace
}  // namespace stratum
