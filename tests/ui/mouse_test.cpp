// The mouse buttons held over the world, through the input layer: breaking
// by timer and in creative, the sword, eating, the bow, placing every frame,
// and what both buttons together do.
#include "UiFixture.h"
#include "ui/BlockSelection.h"

namespace stratum::test {
namespace {

// The tests send button presses through hold and release, let frames run, and then read the
// outcome from the player `me`, from the blocks of the game, or from the lists that `ui` keeps of
// placed, destroyed and punched targets. A press is only input, so a check made before the next
// frame would still see the old state.
class MouseTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        frames(30);  // Mira stands on the floor, feet at y = 50
        dirt = static_load().get_block_id_by_name("DIRT");
    }
    void hold(int which) { button(which, true); }
    void release(int which) { button(which, false); }
    std::int64_t dirt = 0;
};

TEST_F(MouseTest, HoldingTheLeftButtonBreaksADirtBlockAfterItsTime) {
    // A cell is 50 units wide, so (1, 1) covers x and y from 50 to 100 and the pointer at (75, 75)
    // is at its centre. The dirt takes a place in the floor row.
    game->set_block({1, 1}, dirt, BlockLayer::solid, true);
    point_at({75, 75});
    frame();
    EXPECT_EQ(me->selected_block_pos, (GridPos{1, 1}));
    hold(MOUSE_BUTTON_LEFT);
    frames(10);
    EXPECT_GT(me->destroy_timer, 0.1);
    // Letting go starts again from zero.
    release(MOUSE_BUTTON_LEFT);
    frame();
    EXPECT_DOUBLE_EQ(me->destroy_timer, 0.0);
    hold(MOUSE_BUTTON_LEFT);
    const double total = game->get_block_break_time(dirt, me->in_hand_item_name);
    ASSERT_GT(total, 0.0);
    // The wait is bounded, so a block that never breaks fails the check below instead of hanging
    // the test. The ten extra turns leave room for rounding and for the start of the break: a time
    // of 1 s with frames of 0.02 s would give 50 + 10 = 60 turns.
    for (int i = 0; i < static_cast<int>(total / kFrame) + 10 && game->get_block_id({1, 1}, BlockLayer::solid) != 0; ++i) {
        frame();
        // The loop condition reads the cell again right after this pass, so a removal that the
        // pass carries out ends the loop in the same turn.
        game->process_set_block_pass();
    }
    EXPECT_EQ(game->get_block_id({1, 1}, BlockLayer::solid), 0);
    release(MOUSE_BUTTON_LEFT);
    frame();
}

TEST_F(MouseTest, MovingToAnotherCellRestartsTheBreak) {
    game->set_block({1, 1}, dirt, BlockLayer::solid, true);
    point_at({75, 75});
    frame();
    hold(MOUSE_BUTTON_LEFT);
    frames(10);
    ASSERT_GT(me->destroy_timer, 0.1);
    // The button stays down while the pointer goes to cell (-1, 1), so the change of cell is the
    // only thing that can reset the timer.
    point_at({-25, 75});
    frame();
    // A small value is allowed rather than exactly zero, because the frame that sees the new cell
    // may already count its own time towards it.
    EXPECT_LT(me->destroy_timer, 0.05);
    release(MOUSE_BUTTON_LEFT);
}

TEST_F(MouseTest, CreativeBreaksUnderThePointerEveryFrameAtAnyDistance) {
    me->gamemode = "creative";
    game->set_block({20, 1}, dirt, BlockLayer::solid, true);
    point_at({1025, 75});
    frame();
    hold(MOUSE_BUTTON_LEFT);
    frames(3);
    release(MOUSE_BUTTON_LEFT);
    frame();
    // One dirt block gives three entries: the list counts one break per held frame, not blocks
    // that are gone. The exact count also shows that the frame after the release adds none.
    ASSERT_EQ(ui->destroyed.size(), 3u);
    EXPECT_EQ(ui->destroyed[0], (GridPos{20, 1}));
}

TEST_F(MouseTest, ASwordSwingsAndNeverBreaks) {
    put_in_slot(0, "DIAMOND_SWORD", 100);
    me->attack_timer = 0.0;
    // In creative a held button breaks in the first frame, so an empty list after one frame is due
    // to the sword and not to a timer that needs longer.
    me->gamemode = "creative";
    point_at({75, 75});
    frame();
    hold(MOUSE_BUTTON_LEFT);
    frame();
    EXPECT_TRUE(ui->destroyed.empty());
    EXPECT_DOUBLE_EQ(me->destroy_timer, 0.0);
    release(MOUSE_BUTTON_LEFT);
}

TEST_F(MouseTest, TheBackLayerNeverPunches) {
    tap("L");
    // The pig stands in cell (2, 0), the very cell under the pointer at (125, 25). A bare hand on
    // the solid layer would hit it there, so only the switch made with L can explain the empty
    // list.
    add_being("pig", {125, 50});
    point_at({125, 25});
    frame();
    hold(MOUSE_BUTTON_LEFT);
    frames(3);
    release(MOUSE_BUTTON_LEFT);
    EXPECT_TRUE(ui->punched.empty());
}

TEST_F(MouseTest, TheRightButtonPlacesEveryFrameAlongThePointersPath) {
    put_in_slot(0, "DIRT", 64);
    frame();
    point_at({75, 25});
    frame();
    hold(MOUSE_BUTTON_RIGHT);
    frame();
    point_at({125, 25});
    frame();
    release(MOUSE_BUTTON_RIGHT);
    frame();
    // The path between two pointer positions may name a cell more than once, so only its ends are
    // fixed: (75, 25) is cell (1, 0) and (125, 25) is cell (2, 0).
    ASSERT_GE(ui->placed.size(), 2u);
    EXPECT_EQ(ui->placed.front(), (GridPos{1, 0}));
    EXPECT_EQ(ui->placed.back(), (GridPos{2, 0}));
}

TEST_F(MouseTest, AClickShorterThanAFramePlacesOnce) {
    put_in_slot(0, "DIRT", 64);
    frame();
    point_at({75, 25});
    frame();
    // Both events arrive before a frame runs, so a look at the button's state in that frame would
    // find it up. The press itself has to be remembered, and the three frames show that it is
    // spent after one placement.
    hold(MOUSE_BUTTON_RIGHT);
    release(MOUSE_BUTTON_RIGHT);
    frames(3);
    EXPECT_EQ(ui->placed, (std::vector<GridPos>{{1, 0}}));
}

TEST_F(MouseTest, EatingStartsBelowFullHungerOutsideCreativeAndStopsOnRelease) {
    put_in_slot(0, "APPLE", 3);
    frame();
    hold(MOUSE_BUTTON_RIGHT);
    frame();
    EXPECT_FALSE(me->is_eating);  // full hunger
    release(MOUSE_BUTTON_RIGHT);
    frame();
    me->hunger = 12;
    hold(MOUSE_BUTTON_RIGHT);
    frame();
    EXPECT_TRUE(me->is_eating);
    release(MOUSE_BUTTON_RIGHT);
    frame();
    EXPECT_FALSE(me->is_eating);
    me->gamemode = "creative";
    hold(MOUSE_BUTTON_RIGHT);
    frame();
    EXPECT_FALSE(me->is_eating);
    release(MOUSE_BUTTON_RIGHT);
}

TEST_F(MouseTest, TheBowDrawsOnlyWithAnArrowInSurvivalAndFiresOnRelease) {
    put_in_slot(0, "BOW", 300);
    frame();
    hold(MOUSE_BUTTON_RIGHT);
    frame();
    EXPECT_FALSE(me->is_pulling);
    release(MOUSE_BUTTON_RIGHT);
    frame();
    // The arrows lie in slot 20 while the bow is in slot 0, so the draw has to find them outside
    // the hand.
    put_in_slot(20, "ARROW", 5);
    hold(MOUSE_BUTTON_RIGHT);
    frames(20);
    EXPECT_TRUE(me->is_pulling);
    // The maximum only ever raises the timer, so the shot does not depend on how far twenty frames
    // have drawn the bow.
    me->shoot_timer = std::max(me->shoot_timer, 0.3);
    release(MOUSE_BUTTON_RIGHT);
    frame();
    EXPECT_FALSE(me->is_pulling);
    EXPECT_EQ(ui->shots, 1);
}

TEST_F(MouseTest, BothButtonsTogetherDoNothing) {
    put_in_slot(0, "DIRT", 64);
    game->set_block({1, 1}, dirt, BlockLayer::solid, true);
    point_at({75, 25});
    frame();
    // Both presses come before the frames, so neither button gets a frame alone in which it could
    // act.
    hold(MOUSE_BUTTON_LEFT);
    hold(MOUSE_BUTTON_RIGHT);
    frames(5);
    EXPECT_TRUE(ui->placed.empty());
    EXPECT_TRUE(ui->punched.empty());
    release(MOUSE_BUTTON_LEFT);
    release(MOUSE_BUTTON_RIGHT);
}

TEST_F(MouseTest, ACraftingTableOpensOnTheRightPressEvenWithAnEggInHand) {
    game->set_block({1, 0}, static_load().get_block_id_by_name("CRAFTING_TABLE"), BlockLayer::solid, true);
    put_in_slot(0, "PIG_SPAWN_EGG", 2);
    frame();
    point_at({75, 25});
    frame();
    hold(MOUSE_BUTTON_RIGHT);
    frame();
    release(MOUSE_BUTTON_RIGHT);
    EXPECT_TRUE(game->interface_state().is_crafting);
    EXPECT_EQ(me->item_bar_amounts[0], 2);
}

TEST_F(MouseTest, ASpawnEggNeedsABlockBesideItInSurvivalAndIsUsedUp) {
    // The calls go straight to the action with a world point and its cell, which must agree: (175,
    // -60) is cell (3, -2), because -60 / 50 = -1.2 is rounded down.
    put_in_slot(0, "PIG_SPAWN_EGG", 2);
    frame();
    // In the air two cells above the floor with nothing beside it: refused.
    EXPECT_FALSE(ui->actions().use_spawn_egg(*game, {175, -60}, {3, -2}));
    EXPECT_EQ(me->item_bar_amounts[0], 2);
    // Into the floor itself (an opaque block): refused.
    EXPECT_FALSE(ui->actions().use_spawn_egg(*game, {175, 60}, {3, 1}));
    // On the floor: used, and the player swings.
    EXPECT_TRUE(ui->actions().use_spawn_egg(*game, {175, 40}, {3, 0}));
    EXPECT_EQ(me->item_bar_amounts[0], 1);
    EXPECT_TRUE(me->is_punching);
    EXPECT_EQ(me->face_state, 1);
}

TEST_F(MouseTest, AClickThatClosesAScreenWithinAFrameDoesNotReachTheWorld) {
    put_in_slot(0, "DIAMOND_SWORD", 100);
    frame();
    // Without a screen a click shorter than a frame swings.
    button(MOUSE_BUTTON_LEFT, true);
    button(MOUSE_BUTTON_LEFT, false);
    frame();
    EXPECT_GT(me->attack_timer, 0.0);
    frames(90);
    // A swing still counting down would make the last checks fail for the wrong reason, so the
    // test stops here unless it has run out.
    ASSERT_LE(me->attack_timer, 0.0);
    // One that began on the inventory is the inventory's, though the
    // screen is gone when the frame acts (a quick tap on its close button).
    tap("E");
    ASSERT_TRUE(game->interface_state().is_inventory);
    button(MOUSE_BUTTON_LEFT, true);
    button(MOUSE_BUTTON_LEFT, false);
    key_down("E");
    key_up("E");
    frame();
    ASSERT_FALSE(game->interface_state().is_inventory);
    EXPECT_LE(me->attack_timer, 0.0);
    EXPECT_FALSE(me->is_punching);
}

}  // namespace
}  // namespace stratum::test
