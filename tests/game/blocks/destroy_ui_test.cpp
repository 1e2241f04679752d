// The break overlay on a fake clock: the frame time is added to the player's
// destroy_timer as the input does, and update_destroy_ui runs once a frame.
#include "BlocksFixture.h"

namespace stratum::test {
namespace {

// The main loop is not stepped here, so time passes only through destroy_timer. The local player
// has peer id 1, the id overlay() asks for.
class DestroyUiTest : public BlocksTest {
protected:
    static constexpr double DT = 1.0 / 60.0;
    FakePlayer* me = nullptr;

    // The base makes the scene that add_player puts the player into, so it has to run first.
    void SetUp() override {
        BlocksTest::SetUp();
        me = &add_player(1, "Me", true);
    }
    // Holds the break on a cell for `frames` frames, as the input would.
    void hold_break(GridPos cell, int frames) {
        // This is the cell aimed at; destroying_block_pos is the cell being counted. Tests set the
        // latter beforehand, because a frame in which the two differ restarts the timer instead of
        // counting.
        me->selected_block_pos = cell;
        for (int i = 0; i < frames; ++i) {
            me->destroy_timer += DT;
            game->update_destroy_ui();
        }
    }
    // Null until a breaking frame has made the overlay, so tests assert it before use.
    DestroyLight* overlay() const { return game->get_destroy_light(1); }
};

// The stage is the whole part of timer / total * 8, plus 1. For 0.8 s that is a step each 0.1 s:
// 25 frames are 0.417 s, giving 4 + 1 = 5, and 47 frames are 0.783 s, giving 7 + 1 = 8.
TEST_F(DestroyUiTest, StagesCountUpAndTheBreakComesWhenTheTimeHasPassed) {
    put({2, 2}, "DIRT");  // 0.8 s by hand
    me->destroying_block_pos = {2, 2};
    hold_break({2, 2}, 1);
    ASSERT_TRUE(overlay()) << "made on the first breaking frame";
    EXPECT_EQ(overlay()->shown_stage(), 0) << "without an image at first";
    EXPECT_EQ(overlay()->get_name(), "1");
    EXPECT_EQ(overlay()->get_parent(), game->lights);
    hold_break({2, 2}, 1);
    EXPECT_EQ(overlay()->shown_stage(), 1);
    EXPECT_EQ(overlay()->texture_path(), "Assets/Textures/GUI/destroy1.png");
    EXPECT_EQ(overlay()->position, (Vector2{100, 100}));
    EXPECT_TRUE(me->is_punching);
    hold_break({2, 2}, 23);  // 25 frames: just past half the time
    EXPECT_EQ(overlay()->shown_stage(), 5);
    hold_break({2, 2}, 22);  // 0.783 s
    EXPECT_EQ(overlay()->shown_stage(), 8);
    EXPECT_TRUE(me->destroy_calls.empty());
    // Frame 48 lands on 0.8 s, where the rounding of the summed steps decides whether the break
    // comes then or a frame later. Stopping at the first call also keeps the list at one entry.
    for (int i = 0; i < 10 && me->destroy_calls.empty(); ++i) hold_break({2, 2}, 1);
    EXPECT_EQ(me->destroy_calls, (std::vector<GridPos>{{2, 2}}));
    EXPECT_NEAR(me->destroy_timer, 0.8, DT);
}

TEST_F(DestroyUiTest, AimingAtAnotherCellRestartsTheCount) {
    put({2, 2}, "DIRT");
    put({3, 2}, "DIRT");
    me->destroying_block_pos = {2, 2};
    hold_break({2, 2}, 30);
    ASSERT_EQ(overlay()->shown_stage(), 5);
    // The helper adds a frame to the timer first, so the zero checked below shows that
    // update_destroy_ui reset it.
    hold_break({3, 2}, 1);
    EXPECT_EQ(me->destroy_timer, 0.0);
    EXPECT_EQ(me->destroying_block_pos, (GridPos{3, 2}));
    EXPECT_EQ(overlay()->block_pos, (GridPos{3, 2}));
    EXPECT_EQ(overlay()->shown_stage(), 0) << "the first frame on the new cell shows nothing";
    // One counted frame is enough here because the overlay already exists; a new one spends its
    // first frame without a picture.
    hold_break({3, 2}, 1);
    EXPECT_EQ(overlay()->shown_stage(), 1);
}

TEST_F(DestroyUiTest, TheToolInHandSetsThePace) {
    put({0, 0}, "STONE");  // 6 s by hand, 6 / efficiency with a pickaxe
    me->destroying_block_pos = {0, 0};
    // One second of 6 s gives 1 / 6 * 8 = 1.33, so stage 2.
    hold_break({0, 0}, 60);
    const int by_hand = overlay()->shown_stage();
    EXPECT_EQ(by_hand, 2);
    // A pass with the timer at 0 ends the first hold, so the pickaxe starts from nothing.
    me->destroy_timer = 0;
    game->update_destroy_ui();
    hold(*me, "DIAMOND_PICKAXE", 100);
    hold_break({0, 0}, 60);
    EXPECT_GT(overlay()->shown_stage(), by_hand);
}

TEST_F(DestroyUiTest, UnbreakableAndInstantBlocks) {
    put({0, 0}, "BEDROCK");  // a special time below 0
    put({1, 0}, "STONE");
    put({1, -1}, "TORCH");   // a special time of 0
    me->destroying_block_pos = {0, 0};
    // Ten seconds of holding: with a negative total the stage stays 0 however large the timer
    // gets.
    hold_break({0, 0}, 600);
    EXPECT_FALSE(overlay()) << "no crack ever shows";
    EXPECT_TRUE(me->destroy_calls.empty());
    // Drops the ten seconds already counted. Setting the counted cell as well keeps the single
    // frame below from being spent on a change of aim.
    me->destroy_timer = 0;
    me->destroying_block_pos = {1, -1};
    hold_break({1, -1}, 1);
    EXPECT_EQ(me->destroy_calls, (std::vector<GridPos>{{1, -1}})) << "broken on the first held frame";
}

TEST_F(DestroyUiTest, DigSoundsEveryQuarterSecond) {
    put({4, 4}, "LOG_OAK", BlockLayer::no_reach);  // the no_reach block behind an empty solid cell
    me->destroying_block_pos = {4, 4};
    // The sound windows are about 0.02 s wide and 0.25 s, or 15 frames, apart. Frames 5, 20, 35
    // and 50 (0.083, 0.333, 0.583 and 0.833 s) each hit one, and their neighbours miss.
    hold_break({4, 4}, 59);              // just under 1 s of a 3 s block
    for (const auto& s : sounds) {
        EXPECT_EQ(s.sub_type, "wood");
        EXPECT_EQ(s.pitch, 0.7);
        // The middle of the cell: 4 * 50 + 25 = 225.
        EXPECT_EQ(s.position, (Vector2{225, 225}));
    }
    // Also guards the loop above, which would pass with no sounds at all.
    EXPECT_EQ(sounds.size(), 4u) << "near 0.08, 0.33, 0.58 and 0.83 s";
}

TEST_F(DestroyUiTest, NothingHappensOverAnEmptyCellOrWithoutAHold) {
    put({1, 1}, "DIRT");
    me->destroying_block_pos = {1, 1};
    hold_break({1, 1}, 20);
    ASSERT_TRUE(overlay());
    const int stage = overlay()->shown_stage();
    // Counted on the dirt, five more frames would go from 0.33 s to 0.42 s and raise the stage
    // from 4 to 5, so an unchanged stage means something.
    hold_break({5, 5}, 5);  // empty: the overlay stays as it was
    EXPECT_EQ(overlay()->shown_stage(), stage);
    EXPECT_EQ(overlay()->block_pos, (GridPos{1, 1}));
    me->selected_block_pos = {1, 1};
    me->destroy_timer = 0;
    game->update_destroy_ui();
    EXPECT_EQ(overlay()->shown_stage(), 0) << "letting go clears the crack";
}

TEST_F(DestroyUiTest, TheBackLayerIsBrokenWhenChosen) {
    put({6, 6}, "PLANKS_OAK", BlockLayer::back);
    me->current_set_layer = BlockLayer::back;
    me->destroying_block_pos = {6, 6};
    // Two frames, as the first only makes the overlay.
    hold_break({6, 6}, 2);
    ASSERT_TRUE(overlay());
    EXPECT_EQ(overlay()->shown_stage(), 1);
    me->current_set_layer = BlockLayer::solid;
    const int sounds_before = static_cast<int>(sounds.size());
    // Over a block, going from 0.03 s to 0.53 s would pass the sound windows near 0.08 and 0.33 s.
    hold_break({6, 6}, 30);
    EXPECT_EQ(static_cast<int>(sounds.size()), sounds_before) << "the solid layer is empty there";
}

// Both players start facing away from their cells, so each has to flip: column 2 towards 8 gives
// 1, column 10 towards 2 gives -1.
TEST_F(DestroyUiTest, EveryPlayerHasItsOwnOverlayAndTurnsToItsCell) {
    FakePlayer& other = add_player(7, "Other", false);
    put({8, 3}, "DIRT");
    put({2, 3}, "DIRT");
    me->position = {100, 150};  // column 2
    me->face_state = -1;
    me->destroying_block_pos = {8, 3};
    other.position = {500, 150};  // column 10
    other.face_state = 1;
    other.selected_block_pos = {2, 3};
    other.destroying_block_pos = {2, 3};
    // The turn belongs to the first hundredth of a second of a hold.
    other.destroy_timer = 0.005;
    me->selected_block_pos = {8, 3};
    me->destroy_timer = 0.005;
    // Called directly because hold_break would add 0.017 s and pass the 0.01 s limit for turning.
    // This one pass serves both players.
    game->update_destroy_ui();
    EXPECT_EQ(me->face_state, 1);
    EXPECT_EQ(other.face_state, -1);
    ASSERT_TRUE(game->get_destroy_light(7));
    EXPECT_EQ(game->get_destroy_light(7)->block_pos, (GridPos{2, 3}));
    EXPECT_NE(game->get_destroy_light(7), overlay());
}

TEST_F(DestroyUiTest, ASuccessfulBreakClearsTheOverlay) {
    put({3, 3}, "DIRT");
    me->destroying_block_pos = {3, 3};
    // Half a second is short of the 0.8 s, so the crack shows but the break has not come yet.
    hold_break({3, 3}, 30);
    ASSERT_GT(overlay()->shown_stage(), 0);
    request(*me, 0, {3, 3});
    // FakePlayer resets nothing when it breaks a block, so the cleared timer and crack come from
    // the queue handling this player's request.
    game->process_set_block_pass();
    EXPECT_EQ(me->destroy_timer, 0.0);
    EXPECT_EQ(overlay()->shown_stage(), 0);
}

}  // namespace
}  // namespace stratum::test
