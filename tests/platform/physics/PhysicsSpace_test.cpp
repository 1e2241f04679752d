/*
 * Checks how a space of tile layers, bodies and sensors turns overlaps into enter and leave
 * events. The tests add objects, move them through the pointers that get_body and get_sensor
 * return, then call update_overlaps and compare the events it returns. An event reports a change
 * since the previous update, so a test's updates depend on their order, and some are called only
 * to absorb an entry before the step being checked. The later tests also watch the callbacks that
 * run during an update.
 */
#include "platform/physics/PhysicsSpace.h"

#include <gtest/gtest.h>

#include <vector>

#include "TileFixture.h"

namespace stratum {
namespace {

using test::TileFixture;
using Kind = PhysicsObject::Kind;

// Each kind has its own bit so that one mask can select several: BODY_BIT | SENSOR_BIT is 6 and
// matches either.
constexpr std::uint32_t SOLID_BIT = 1;
constexpr std::uint32_t BODY_BIT = 2;
constexpr std::uint32_t SENSOR_BIT = 4;

// The shape starts at offset 0, so position is the sensor's top-left corner: {-40, 60} with size
// {20, 20} spans x -40..-20 and y 60..80. layer_bits keeps its default unless the caller sets it.
AreaSensor sensor_at(Vec2 position, Vec2 size, std::uint32_t mask) {
    AreaSensor s;
    s.position = position;
    s.shape = {{0, 0}, size};
    s.mask = mask;
    return s;
}

TEST(PhysicsSpace, TileLayerEntersOnceAndLeavesOnlyWhenNoCellIsOverlapped) {
    // Row 1: three touching blocks, a two-cell gap, one block.
    TileFixture tiles{{"..........", "###..#...."}};
    PhysicsSpace space;
    const auto layer = space.add_tile_layer(tiles.query(), SOLID_BIT);
    const auto id = space.add_sensor(sensor_at({-40, 60}, {20, 20}, SOLID_BIT));
    const PhysicsObject solid{Kind::tile_layer, layer};

    // One sensor position and the exact events expected from the single update made there. The
    // steps share one space, so reordering them changes what counts as an entry or a leave.
    struct Step { double x; std::vector<SensorEvent> events; };
    const std::vector<Step> steps = {
        {-40, {}},                        // left of the blocks
        {-20, {}},                        // touching the first block's edge only
        {-15, {{id, solid, true}}},       // first overlap of any cell
        {40, {}},                         // across the seam of two blocks
        {120, {}},                        // still over the third block
        {160, {{id, solid, false}}},      // over the gap: overlaps none
        {240, {{id, solid, true}}},       // the lone block
        {240, {}},                        // no change, no event
        {400, {{id, solid, false}}},
    };
    // Only x changes; y 60..80 stays within row 1 (50..100). At x 160 the sensor spans 160..180,
    // inside the gap 150..250; at 240 its right edge reaches 260, past the lone block's start at
    // 250.
    for (const Step& step : steps) {
        space.get_sensor(id)->position.x = step.x;
        EXPECT_EQ(space.update_overlaps(), step.events) << "sensor at x " << step.x;
    }
}

TEST(PhysicsSpace, BodiesAndSensorsEnterAndLeaveByMask) {
    PhysicsSpace space;
    const auto body = space.add_body({0, 0}, {{-10, -10}, {20, 20}}, BODY_BIT);
    AreaSensor other = sensor_at({0, 0}, {5, 5}, 0);
    other.layer_bits = SENSOR_BIT;
    const auto other_id = space.add_sensor(other);
    const auto sees_bodies = space.add_sensor(sensor_at({100, 0}, {10, 10}, BODY_BIT));
    const auto sees_all = space.add_sensor(sensor_at({100, 0}, {10, 10}, BODY_BIT | SENSOR_BIT));
    // Events name their target by kind and id together, so these are the values to compare with.
    const PhysicsObject b{Kind::body, body}, s{Kind::sensor, other_id};

    // The body and `other` already overlap here, but a mask of 0 reports nothing, and both
    // watching sensors are still at x 100.
    EXPECT_TRUE(space.update_overlaps().empty());

    space.get_sensor(sees_bodies)->position = {0, 0};
    space.get_sensor(sees_all)->position = {0, 0};
    // The masks decide: one sees only the body, the other both; the body-free
    // sensor `other` watches nothing (mask 0) and reports nothing.
    EXPECT_EQ(space.update_overlaps(),
              (std::vector<SensorEvent>{{sees_bodies, b, true}, {sees_all, b, true}, {sees_all, s, true}}));
    EXPECT_TRUE(space.get_sensor(sees_all)->is_overlapping(b));

    space.get_body(body)->position = {500, 500};
    // Only the body's pairs end; `other` has not moved, so sees_all keeps it without a new event.
    EXPECT_EQ(space.update_overlaps(),
              (std::vector<SensorEvent>{{sees_bodies, b, false}, {sees_all, b, false}}));
    EXPECT_FALSE(space.get_sensor(sees_all)->is_overlapping(b));
    EXPECT_TRUE(space.get_sensor(sees_all)->is_overlapping(s));
}

TEST(PhysicsSpace, SensorFollowsItsParentAndIgnoresIt) {
    TileFixture tiles{{"..........", "##########"}};
    PhysicsSpace space;
    const auto layer = space.add_tile_layer(tiles.query(), SOLID_BIT);
    const auto player = space.add_body({125, 50}, {{-15, -90}, {30, 90}}, BODY_BIT);
    // With a parent set, the shape is offset from the body's position: feet at y 50 put the sensor
    // at y 50..60, inside the floor row, while feet at y 20 put it at 20..30, clear of it.
    AreaSensor ground;
    ground.parent_body = player;
    ground.shape = {{-5, 0}, {10, 10}};  // just under the feet
    ground.mask = SOLID_BIT | BODY_BIT;
    const auto id = space.add_sensor(ground);

    // Standing on the floor: the floor is reported, its own body never.
    EXPECT_EQ(space.update_overlaps(), (std::vector<SensorEvent>{{id, {Kind::tile_layer, layer}, true}}));
    space.get_body(player)->position.y = 20;
    EXPECT_EQ(space.update_overlaps(), (std::vector<SensorEvent>{{id, {Kind::tile_layer, layer}, false}}));

    // The parent going away leaves the sensor overlapping nothing.
    space.get_body(player)->position.y = 50;
    // Absorbs the renewed entry, so that the next update holds just the leave caused by the
    // removal.
    space.update_overlaps();
    space.remove_body(player);
    EXPECT_EQ(space.update_overlaps(), (std::vector<SensorEvent>{{id, {Kind::tile_layer, layer}, false}}));
}

TEST(PhysicsSpace, RemovedBodiesLeaveAndDisabledSensorsLetGo) {
    PhysicsSpace space;
    const auto body = space.add_body({0, 0}, {{0, 0}, {10, 10}}, BODY_BIT);
    const auto id = space.add_sensor(sensor_at({0, 0}, {10, 10}, BODY_BIT));
    space.update_overlaps();
    space.remove_body(body);
    // The leave event still carries the removed body's id, although get_body no longer finds it.
    EXPECT_EQ(space.update_overlaps(), (std::vector<SensorEvent>{{id, {Kind::body, body}, false}}));
    EXPECT_EQ(space.get_body(body), nullptr);

    const auto second = space.add_body({0, 0}, {{0, 0}, {10, 10}}, BODY_BIT);
    EXPECT_NE(second, body) << "ids are never reused";
    space.update_overlaps();
    space.get_sensor(id)->enabled = false;
    // The second body is still in place, so this leave comes from disabling the sensor alone.
    EXPECT_EQ(space.update_overlaps(), (std::vector<SensorEvent>{{id, {Kind::body, second}, false}}));
}

TEST(PhysicsSpace, HandlersRunAfterAllOverlapsAndMayRemoveSensors) {
    PhysicsSpace space;
    const auto body = space.add_body({0, 0}, {{0, 0}, {10, 10}}, BODY_BIT);
    std::vector<std::uint32_t> calls;
    // The handlers capture these by reference because the ids exist only once add_sensor returns;
    // both are set before the update that runs the handlers.
    std::uint32_t first = 0, second = 0;
    AreaSensor a = sensor_at({0, 0}, {10, 10}, BODY_BIT);
    a.on_entered = [&](PhysicsObject o) {
        EXPECT_EQ(o, (PhysicsObject{Kind::body, body}));
        calls.push_back(first);
        // Removing itself and its neighbour mid-dispatch must be safe, and
        // the neighbour's handler must then not run.
        space.remove_sensor(second);
        space.remove_sensor(first);
    };
    first = space.add_sensor(a);
    AreaSensor b = sensor_at({0, 0}, {10, 10}, BODY_BIT);
    b.on_entered = [&](PhysicsObject) { calls.push_back(second); };
    second = space.add_sensor(b);

    const auto events = space.update_overlaps();
    EXPECT_EQ(events.size(), 2u) << "both overlaps were known before any handler ran";
    EXPECT_EQ(calls, (std::vector<std::uint32_t>{first}));
    EXPECT_EQ(space.get_sensor(first), nullptr);
    // The body remains, but both sensors are gone, and their removal leaves no late leave events
    // behind.
    EXPECT_TRUE(space.update_overlaps().empty());
}

TEST(PhysicsSpace, ExitHandlerSeesWhatLeft) {
    TileFixture tiles{{"#"}};
    PhysicsSpace space;
    const auto layer = space.add_tile_layer(tiles.query(), SOLID_BIT);
    bool colliding = false;
    AreaSensor s = sensor_at({10, 10}, {10, 10}, SOLID_BIT);
    // Entry assigns the comparison's result, while exit clears the flag only for this same layer,
    // so another object leaving would not reset it.
    s.on_entered = [&](PhysicsObject o) { colliding = o == PhysicsObject{Kind::tile_layer, layer}; };
    s.on_exited = [&](PhysicsObject o) { if (o == PhysicsObject{Kind::tile_layer, layer}) colliding = false; };
    const auto id = space.add_sensor(s);
    space.update_overlaps();
    EXPECT_TRUE(colliding);
    // The sensor now spans x 60..70, beyond the single cell's right edge at 50.
    space.get_sensor(id)->position = {60, 10};
    space.update_overlaps();
    EXPECT_FALSE(colliding);
}

}  // namespace
}  // namespace stratum
