// Fingers on the world in the phone build: what a tap does, the line
// between a tap and a hold, the break kept across a lift, the painting
// double tap, the joystick and two fingers at once, and when touches act as
// the mouse.
#include <functional>

#include "TouchFixture.h"
#include "ui/BlockSelection.h"
#include "ui/ScreenProcedures.h"

namespace stratum::test {
namespace {

class TouchTest : public TouchFixture {
protected:
    void SetUp() override {
        TouchFixture::SetUp();
        frames(30);  // Mira stands on the floor, feet at y = 50, in cell (0, 0)
        dirt = static_load().get_block_id_by_name("DIRT");
    }
    std::int64_t dirt = 0;
};

// ---- taps ----

TEST_F(TouchTest, ATapDoesTheFirstThingThatAppliesAndNothingAfterIt) {
    enum class Outcome { none, crafting, egg, punch, place };
    struct Case {
        const char* name;
        std::function<void()> arrange;
        Vector2 at;  // world point of the tap
        Outcome expected;
    };
    const std::vector<Case> cases = {
        {"a crafting table opens, even with a block in hand",
         [this] {
             game->set_block({1, 0}, static_load().get_block_id_by_name("CRAFTING_TABLE"), BlockLayer::solid, true);
             put_in_slot(0, "DIRT", 5);
         },
         {75, 25}, Outcome::crafting},
        {"a crafting table opens before an egg is used",
         [this] {
             game->set_block({1, 0}, static_load().get_block_id_by_name("CRAFTING_TABLE"), BlockLayer::solid, true);
             put_in_slot(0, "PIG_SPAWN_EGG", 2);
         },
         {75, 25}, Outcome::crafting},
        {"an egg on the floor is used and nothing is placed",
         [this] { put_in_slot(0, "PIG_SPAWN_EGG", 2); }, {125, 40}, Outcome::egg},
        {"a being in an empty cell is punched by the bare hand",
         [this] {
             put_in_slot(0, "DIRT", 5);
             add_being("pig", {125, 50});
         },
         {125, 25}, Outcome::punch},
        {"a sword still cooling from a break punches nobody",
         [this] {
             put_in_slot(0, "DIRT", 5);
             add_being("pig", {125, 50});
             me->sword_breaking_timer = 5.0;
         },
         {125, 25}, Outcome::place},
        {"an empty cell gets the held block", [this] { put_in_slot(0, "DIRT", 5); }, {125, 25},
         Outcome::place},
        {"an open screen takes the tap",
         [this] {
             put_in_slot(0, "DIRT", 5);
             ScreenProcedures::open_inventory(*game);
         },
         {125, 25}, Outcome::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.arrange();
        frame();
        const std::int64_t before = me->item_bar_amounts[0];
        const bool was_crafting = game->interface_state().is_crafting;
        down(1, c.at);
        frames(3);
        up(1, c.at);
        frame();
        Outcome got = Outcome::none;
        if (game->interface_state().is_crafting && !was_crafting) got = Outcome::crafting;
        else if (me->item_bar_names[0] == "PIG_SPAWN_EGG" && me->item_bar_amounts[0] < before) got = Outcome::egg;
        else if (!ui->punched.empty()) got = Outcome::punch;
        else if (!ui->placed.empty()) got = Outcome::place;
        EXPECT_EQ(got, c.expected);
        // Whatever it did, a tap never breaks.
        EXPECT_TRUE(ui->destroyed.empty());
        EXPECT_EQ(me->destroy_timer, 0.0);
        if (got == Outcome::place) {
            ASSERT_EQ(ui->placed.size(), 1u);
            EXPECT_EQ(ui->placed[0], BlockSelection::cell_of(c.at));
        }
        if (got != Outcome::place) {
            EXPECT_TRUE(ui->placed.empty());
        }
    }
}

TEST_F(TouchTest, ALiftJustBeforeTheLongTouchTimeIsATapAndAtItAHold) {
    // The floor's stone under the finger: far too hard to break in 0.4 s.
    put_in_slot(0, "DIRT", 5);
    frame();
    // 0.39 s: a tap, which tries to place on the touched block and breaks nothing.
    down(1, {75, 75});
    frame(0.39);
    up(1, {75, 75});
    frame();
    ASSERT_EQ(ui->placed.size(), 1u);
    EXPECT_EQ(ui->placed[0], (GridPos{1, 1}));
    EXPECT_EQ(me->destroy_timer, 0.0);
    // 0.40 s: a hold, which has started the break and places nothing.
    ui->placed.clear();
    down(2, {75, 75});
    frame(0.40);
    EXPECT_NEAR(me->destroy_timer, 0.40, 1e-9);
    up(2, {75, 75});
    frame();
    EXPECT_TRUE(ui->placed.empty());
    EXPECT_TRUE(game->interface_state().touch_list.empty());
    EXPECT_EQ(game->interface_state().block_touch_index, -1);
}

// ---- holds ----

TEST_F(TouchTest, TheBreakKeepsItsProgressAcrossALiftAndEndsTheBlock) {
    game->set_block({1, 0}, dirt, BlockLayer::solid, true);
    frame();
    const double total = game->get_block_break_time(dirt, me->in_hand_item_name);
    ASSERT_GT(total, 0.2);
    // Held half a second: the break has run for about a tenth of that.
    down(1, {75, 25});
    frames(30);
    EXPECT_EQ(me->selected_block_pos, (GridPos{1, 0}));
    const double kept = me->destroy_timer;
    ASSERT_GT(kept, 0.05);
    ASSERT_LT(kept, total);
    up(1, {75, 25});
    frames(20);
    EXPECT_DOUBLE_EQ(me->destroy_timer, kept);
    // Holding the same cell again goes on from there until the block breaks.
    down(2, {75, 25});
    int n = 0;
    for (; n < 600 && game->get_block_id({1, 0}, BlockLayer::solid) != 0; ++n) {
        frame();
        game->process_set_block_pass();
    }
    EXPECT_EQ(game->get_block_id({1, 0}, BlockLayer::solid), 0);
    EXPECT_LT(n * kFrame, 0.4 + (total - kept) + 0.1);
    up(2, {75, 25});
    frame();
}

TEST_F(TouchTest, AHeldFingerOnAnotherCellStartsTheBreakOver) {
    // Two cells of the stone floor, which a bare hand needs long to break.
    down(1, {75, 75});
    frame(0.40);
    frames(10);
    up(1, {75, 75});
    frame();
    // (The first frame on a new cell starts its break from zero.)
    ASSERT_GT(me->destroy_timer, 0.1);
    down(2, {-25, 75});
    frame();
    EXPECT_EQ(me->selected_block_pos, (GridPos{-1, 1}));
    EXPECT_LT(me->destroy_timer, 0.05);
    up(2, {-25, 75});
    frame();
}

TEST_F(TouchTest, HoldsSwingASwordEatFoodAndBreakAtOnceInCreative) {
    put_in_slot(0, "DIAMOND_SWORD", 100);
    game->set_block({1, 0}, dirt, BlockLayer::solid, true);
    frame();
    down(1, {75, 25});
    frame(0.40);
    EXPECT_TRUE(me->is_punching || me->attack_timer > 0.0);
    EXPECT_EQ(me->destroy_timer, 0.0);
    up(1, {75, 25});
    frame();

    put_in_slot(0, "APPLE", 3);
    me->hunger = 10;
    frame();
    down(2, {75, 25});
    frame(0.40);
    EXPECT_TRUE(me->is_eating);
    // Held on, the bite is eaten (no mouse button lets go of it meanwhile).
    frames(100);
    EXPECT_EQ(me->item_bar_amounts[0], 2);
    // Lifting a held finger stops eating.
    up(2, {75, 25});
    frame();
    EXPECT_FALSE(me->is_eating);

    put_in_slot(0, "AIR", 0);
    me->gamemode = "creative";
    frame();
    down(3, {175, 75});
    frame(0.40);
    frames(2);
    ASSERT_GE(ui->destroyed.size(), 3u);
    EXPECT_EQ(ui->destroyed.back(), (GridPos{3, 1}));
    up(3, {175, 75});
    frame();
}

TEST_F(TouchTest, AHeldDoubleTapPaintsEveryCellItSlidesOver) {
    put_in_slot(0, "DIRT", 50);
    frame();
    down(1, {75, 25});
    frame();
    up(1, {75, 25});
    frame();
    ASSERT_EQ(ui->placed.size(), 1u);  // the first tap places once
    ui->placed.clear();
    down(2, {75, 25});
    frame();
    drag(2, {125, 25});
    frame();
    drag(2, {175, 25});
    frame();
    const std::vector<GridPos> painted = ui->placed;
    for (const GridPos c : {GridPos{1, 0}, GridPos{2, 0}, GridPos{3, 0}})
        EXPECT_NE(std::find(painted.begin(), painted.end(), c), painted.end()) << c.x;
    // Held long, it still paints and never breaks.
    frame(0.5);
    EXPECT_GT(ui->placed.size(), painted.size());
    EXPECT_EQ(me->destroy_timer, 0.0);
    up(2, {175, 25});
    frame();
}

// ---- the joystick ----

TEST_F(TouchTest, TheKnobsDirectionWalksJumpsAndGoesDown) {
    struct Case {
        const char* name;
        Vector2 push;  // from the centre, window pixels
        bool jump, down;
        std::int64_t face;  // 0: unchanged
        const char* move;
    };
    const Case cases[] = {
        {"straight up jumps without walking", {0, -100}, true, false, 0, "idle"},
        {"up and right walks right and jumps", {70, -70}, true, false, 1, "walk"},
        {"flat right walks", {100, 0}, false, false, 1, "walk"},
        {"a little above the flat does not jump", {100, -40}, false, false, 1, "walk"},
        {"down and left walks left and goes down", {-50, 90}, false, true, -1, "walk"},
        {"a short push counts as a long one", {-3, 0}, false, false, -1, "walk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        me->face_state = 1;
        if (c.face == 0) me->face_state = -1;
        down_at(7, stick_centre() + c.push);
        frame();
        EXPECT_EQ(me->is_jump_pressed, c.jump);
        EXPECT_EQ(me->is_down_pressed, c.down);
        EXPECT_EQ(me->face_state, c.face == 0 ? -1 : c.face);
        EXPECT_EQ(me->move_state, c.move);
        EXPECT_TRUE(game->interface_state().touch_list.empty());  // the stick's finger is not the world's
        up_at(7, stick_centre() + c.push);
        frames(10);
        EXPECT_EQ(me->move_state, "idle");
        EXPECT_FALSE(me->is_jump_pressed);
    }
}

TEST_F(TouchTest, TheKnobStaysWithinItsReachAndGlidesBackOnTheLift) {
    Joystick& stick = ui->touch_controls().joystick();
    const double reach = stick.max_len();
    down_at(7, stick_centre() + Vector2{10, 0});
    frame();
    drag_at(7, stick_centre() + Vector2{300, 0});
    frame();
    EXPECT_NEAR(stick.get_point_pos().length(), reach, 1e-9);
    EXPECT_EQ(stick.on_draging(), 0);
    // Off the knob's square it is still this finger's.
    drag_at(7, stick_centre() + Vector2{0, -400});
    frame();
    EXPECT_NEAR(stick.get_point_pos().x, 0.0, 1e-9);
    EXPECT_NEAR(stick.get_point_pos().y, -reach, 1e-9);
    up_at(7, stick_centre() + Vector2{0, -400});
    frame(0.05);
    EXPECT_NEAR(stick.get_point_pos().y, -reach / 2, 1e-6);
    frame(0.05);
    EXPECT_EQ(stick.get_point_pos(), (Vector2{}));
    EXPECT_EQ(stick.on_draging(), -1);
}

TEST_F(TouchTest, ASecondFingerNearTheCentreTakesTheKnobOver) {
    Joystick& stick = ui->touch_controls().joystick();
    down_at(7, stick_centre() + Vector2{100, 0});
    frame();
    down_at(8, stick_centre() + Vector2{-50, 0});
    frame();
    EXPECT_EQ(me->face_state, -1);
    drag_at(7, stick_centre() + Vector2{120, 0});
    frame();
    EXPECT_LT(stick.get_point_pos().x, 0.0);
    up_at(7, stick_centre() + Vector2{120, 0});
    frame();
    EXPECT_EQ(stick.on_draging(), 1);
    up_at(8, stick_centre());
    frame();
}

TEST_F(TouchTest, TheJoystickAndAHoldOnTheWorldWorkTogether) {
    // The stick held down (the player stays on the floor, so the finger on
    // the world keeps its cell) while another finger breaks the floor.
    down(1, {-25, 75});
    down_at(2, stick_centre() + Vector2{0, 100});
    frame(0.40);
    EXPECT_TRUE(me->is_down_pressed);
    EXPECT_NEAR(me->destroy_timer, 0.40, 1e-9);
    ASSERT_EQ(game->interface_state().touch_list.size(), 1u);
    EXPECT_EQ(game->interface_state().touch_list[0].finger, 0);
    EXPECT_EQ(game->interface_state().block_touch_index, 0);
    frames(5);
    EXPECT_TRUE(me->is_down_pressed);
    // The first frame on the new cell started its break from zero.
    EXPECT_GT(me->destroy_timer, 0.05);
    // Lifting the stick leaves the hold breaking.
    up_at(2, stick_centre() + Vector2{0, 100});
    frames(10);
    EXPECT_FALSE(me->is_down_pressed);
    EXPECT_GT(me->destroy_timer, 0.2);
    up(1, {-25, 75});
    frame();
}

// ---- touches as the mouse ----

TEST_F(TouchTest, TouchesActAsTheMouseExactlyWhileAScreenIsOpen) {
    EXPECT_FALSE(input.is_emulating_mouse_from_touch());
    key_down("E");
    key_up("E");
    frame();
    ASSERT_TRUE(game->interface_state().is_inventory);
    EXPECT_TRUE(input.is_emulating_mouse_from_touch());
    // A finger on the open screen is a left click there, not a world touch.
    down_at(3, {640, 360});
    frame();
    EXPECT_TRUE(input.is_mouse_button_pressed(MOUSE_BUTTON_LEFT));
    EXPECT_TRUE(game->interface_state().touch_list.empty());
    up_at(3, {640, 360});
    frame();
    key_down("E");
    key_up("E");
    frame();
    EXPECT_FALSE(game->interface_state().is_inventory);
    EXPECT_FALSE(input.is_emulating_mouse_from_touch());
    EXPECT_TRUE(ui->placed.empty());
}

}  // namespace
}  // namespace stratum::test
