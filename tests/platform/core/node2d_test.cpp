// 2D nodes: transforms, visibility, modulate and the drawing order.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/core/DrawOrder.h"
#include "platform/core/FrameClock.h"
#include "platform/core/Node2D.h"

namespace stratum {
namespace {

// Compares with a tolerance, because the sine and cosine of a rounded pi / 2 leave tiny errors in
// the positions.
void expect_near(Vector2 got, Vector2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-9);
    EXPECT_NEAR(got.y, want.y, 1e-9);
}

// The parent takes ownership of the new node. The returned pointer is for access only and is good
// for as long as the parent keeps the child.
Node2D* add_2d(Node& parent, const std::string& name, Vector2 pos = {}, int z = 0) {
    auto n = std::make_unique<Node2D>(name);
    n->position = pos;
    n->z_index = z;
    return parent.add_child(std::move(n));
}

TEST(Node2D, GlobalTransformComposesUpToTheFirstPlainNode) {
    Node2D world("world");
    world.position = {100, 50};
    world.scale = {2, 2};
    world.rotation = std::numbers::pi / 2;  // x axis turns to +y
    Node2D* body = add_2d(world, "body", {10, 0});
    Node2D* hand = add_2d(*body, "hand", {0, 5});

    // Scale applies first, then rotation, then the offset. The body's (10, 0) becomes (20, 0),
    // turns to (0, 20) and lands on (100, 70). The hand is at (10, 5) in world's space: (20, 10),
    // then (-10, 20), then (90, 70).
    expect_near(body->get_global_position(), {100, 70});
    expect_near(hand->get_global_position(), {90, 70});
    expect_near(hand->to_local(hand->to_global({3, 4})), {3, 4});
    EXPECT_NEAR(hand->get_global_transform().get_rotation(), std::numbers::pi / 2, 1e-12);

    hand->set_global_position({0, 0});
    expect_near(hand->get_global_position(), {0, 0});

    // A plain node between starts a fresh space.
    Node* layer = body->add_child(std::make_unique<Node>("layer"));
    // The chain breaks at the plain node, so the label's local position is also its global one,
    // whatever world and body do.
    Node2D* label = add_2d(*layer, "label", {7, 8});
    expect_near(label->get_global_position(), {7, 8});

    // A zero scale has no inverse: placing under it stays finite.
    body->scale = {0, 0};
    // Setting a global position needs the inverse of the parent's transform, which does not exist
    // here. Just finiteness is checked, since the requested point cannot be reached.
    hand->set_global_position({5, 5});
    EXPECT_TRUE(std::isfinite(hand->position.x) && std::isfinite(hand->position.y));
}

TEST(Node2D, VisibilityAndModulateFollowTheChain) {
    Node2D parent("parent");
    parent.modulate = Color(0.5f, 1.0f, 1.0f, 0.5f);
    Node2D* child = add_2d(parent, "child");
    child->modulate = Color(1.0f, 0.5f, 1.0f, 0.5f);
    // Modulate multiplies channel by channel down the chain, alpha included: 0.5 * 0.5 = 0.25.
    EXPECT_EQ(child->get_global_modulate(), Color(0.5f, 0.5f, 1.0f, 0.25f));
    EXPECT_TRUE(child->is_visible_in_tree());
    parent.visible = false;
    EXPECT_FALSE(child->is_visible_in_tree());
    // Hiding the parent leaves the child's own flag alone, so showing the parent again brings the
    // child back.
    EXPECT_TRUE(child->visible);
}

TEST(DrawOrder, ParentsFirstSiblingsByZThenChildOrder) {
    Node root("root");
    Node2D* world = add_2d(root, "world", {100, 0});
    add_2d(*world, "front", {}, 5);
    Node2D* back = add_2d(*world, "back", {}, -1);
    add_2d(*back, "back_child", {}, -10);  // still after its parent
    add_2d(*world, "mid_a", {1, 0});
    add_2d(*world, "mid_b", {2, 0});
    Node2D* hidden = add_2d(*world, "hidden", {}, -5);
    hidden->visible = false;
    add_2d(*hidden, "under_hidden");
    Node* plain = world->add_child(std::make_unique<Node>("plain"));
    // The plain node takes its turn among world's children as if its z were 0, so hud comes after
    // mid_b and before front despite its -100.
    add_2d(*plain, "hud", {3, 3}, -100);  // z orders siblings only
    Node2D* ui = add_2d(root, "ui", {}, -1);
    ui->modulate = Color(1, 1, 1, 0.5f);
    add_2d(*ui, "button")->modulate = Color(0.5f, 1, 1, 1);

    // The three lists grow together, one entry per visited node, so an index into order also picks
    // that node's origin and colour.
    std::vector<std::string> order;
    std::vector<Vector2> at;
    std::vector<float> alpha_red;
    visit_draw_order(root, [&](Node2D& n, const Transform2D& global, const Color& modulate) {
        order.push_back(n.get_name());
        at.push_back(global.get_origin());
        alpha_red.push_back(modulate.a * modulate.r);
    });
    EXPECT_EQ(order, (std::vector<std::string>{"ui", "button", "world", "back", "back_child", "mid_a", "mid_b",
                                               "hud", "front"}));
    expect_near(at[5], {101, 0});  // mid_a under world
    expect_near(at[7], {3, 3});    // hud under a plain node
    // The button's own red of 0.5 times the alpha of 0.5 inherited from ui; losing either factor
    // would give 0.5.
    EXPECT_FLOAT_EQ(alpha_red[1], 0.25f);

    // Visiting a subtree starts from what its root inherits.
    order.clear();
    at.clear();
    visit_draw_order(*back, [&](Node2D& n, const Transform2D& global, const Color&) {
        order.push_back(n.get_name());
        at.push_back(global.get_origin());
    });
    EXPECT_EQ(order, (std::vector<std::string>{"back", "back_child"}));
    // World is not visited, yet its offset of (100, 0) still counts.
    expect_near(at[0], {100, 0});
    visit_draw_order(*hidden, [&](Node2D& n, const Transform2D&, const Color&) { order.push_back(n.get_name()); });
    // A hidden start node visits nothing, so the two names from the previous walk are all there
    // is.
    EXPECT_EQ(order.size(), 2u);
}

TEST(FrameClock, CapsAStallAndIgnoresAClockGoingBack) {
    double now = 10.0;
    FrameClock clock(0.1, [&] { return now; });
    // The clock took its starting time when it was built, so the first tick already measures
    // 0.016.
    now += 0.016;
    EXPECT_NEAR(clock.tick(), 0.016, 1e-9);
    now += 5.0;  // a stall
    EXPECT_DOUBLE_EQ(clock.tick(), 0.1);
    clock.set_max_delta(0.25);
    now += 1.0;
    EXPECT_DOUBLE_EQ(clock.tick(), 0.25);
    now -= 1.0;
    EXPECT_DOUBLE_EQ(clock.tick(), 0.0);
    now += 3.0;
    // Forgets the 3 seconds that just passed. Without it the next tick would return the 0.25 cap
    // instead of 0.02.
    clock.reset();
    now += 0.02;
    EXPECT_NEAR(clock.tick(), 0.02, 1e-9);

    FrameClock fixed = FrameClock::fixed_step(1.0 / 60.0);
    EXPECT_TRUE(fixed.is_fixed());
    EXPECT_DOUBLE_EQ(fixed.tick(), 1.0 / 60.0);
    EXPECT_DOUBLE_EQ(fixed.tick(), 1.0 / 60.0);

    // Runs on real time, so the test can check only the bounds of the step and not its value.
    FrameClock real;
    const double dt = real.tick();
    EXPECT_GE(dt, 0.0);
    EXPECT_LE(dt, FrameClock::DEFAULT_MAX_DELTA);
}

}  // namespace
}  // namespace stratum
