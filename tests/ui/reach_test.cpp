// The reach walk, the selected cell and its box, the occupancy test of
// placing, the bare-hand punch's targets, and the details panel's lines.
#include "UiFixture.h"
#include "platform/i18n/Translation.h"
#include "ui/BlockSelection.h"
#include "ui/BlockSelectionBox.h"
#include "ui/DetailsPanel.h"
#include "ui/Hud.h"
#include "ui/MouseActions.h"

namespace stratum::test {
namespace {

// Where it can, a test hands its points straight to the functions of BlockSelection, so the walk
// is checked without pointer events or a player who has to stand in the right place. The tests of
// the box, the punch and the selected cell go through `ui` and frames instead.
class ReachTest : public UiFixture {
protected:
    // Fills the column x from y0 to y1, both included. Smaller y is higher, so y0 is the top, and
    // a y0 above y1 in value places nothing.
    void wall(std::int64_t x, std::int64_t y0, std::int64_t y1, const char* block = "STONE",
              BlockLayer layer = BlockLayer::solid) {
        const std::int64_t id = static_load().get_block_id_by_name(block);
        for (std::int64_t y = y0; y <= y1; ++y) game->set_block({x, y}, id, layer, true);
    }
    // The walk starts at the head, 60 units above the feet: feet at (25, 50) look from (25, -10).
    // The result is the cell of the point where the walk ends.
    GridPos reach(Vector2 feet, Vector2 target) {
        return BlockSelection::cell_of(BlockSelection::restricted_point(*game, feet, target));
    }
};

TEST_F(ReachTest, TheWalkStopsInTheFirstSolidBlockOrJustPastTheReach) {
    struct Case {
        const char* name;
        Vector2 feet, target;
        GridPos expected;
    };
    // Feet on the floor at y = 50: the head is at y = -10, the body's centre at 26.
    wall(3, -3, 0);
    wall(-4, -3, 0);
    // Row -1 covers y from -50 to 0 and so holds the line of sight at y = -10. Leaves in cell 6
    // with stone right behind them in cell 7 let two targets tell the cases apart: x = 390 reaches
    // the stone, x = 320 ends on the leaves.
    wall(6, -1, -1, "LEAVES", BlockLayer::no_reach);
    wall(7, -1, -1);
    wall(-7, -1, -1, "TORCH");
    // In the open-air case the body's centre is 36 units below the head, so 250 units from it
    // allow sqrt(250² - 36²), about 247, across: x is about 272, cell 5. In the first case 150 - 1
    // is the last unit before the wall in cell 3.
    const std::vector<Case> cases = {
        {"open air 125 px away is the pointer's cell", {25, 50}, {150 - 1, -10}, {2, -1}},
        {"a wall stops the walk in its first cell", {25, 50}, {400, -10}, {3, -1}},
        {"the same to the left, at negative cells", {-25, 50}, {-400, -10}, {-4, -1}},
        {"400 px of open air: just beyond 250 px from the body", {25, -300}, {425, -360}, {5, -8}},
        {"leaves in front of stone: the stone", {275, 50}, {390, -10}, {7, -1}},
        {"on the leaves with nothing solid before them: the leaves", {275, 50}, {320, -10}, {6, -1}},
        {"an untouchable block does not stop the walk", {-275, 50}, {-420, -10}, {-9, -1}},
        {"the pointer on the player's own head", {25, 50}, {25, -10}, {0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reach(c.feet, c.target), c.expected);
    }
}

TEST_F(ReachTest, ALineThroughTheCornerOfTwoBlocksIsStoppedByOne) {
    // Two blocks meeting at the corner (100, -50); the line from the head
    // (28, -10) crosses that corner between two of its centre points.
    wall(2, -1, -1);
    wall(1, -2, -2);
    const Vector2 head{28, -10};
    // The target is (172, -90), which puts the corner exactly halfway. A walk that slipped through
    // would go from cell (1, -1) to (2, -2) and end in (3, -2); either block may stop it, so both
    // are accepted.
    const Vector2 target{head.x + 2 * 72.0, head.y + 2 * -40.0};
    const GridPos got = reach({28, 50}, target);
    EXPECT_TRUE(got == (GridPos{2, -1}) || got == (GridPos{1, -2})) << got.x << "," << got.y;
}

TEST_F(ReachTest, CellsAreTakenTowardMinusInfinity) {
    EXPECT_EQ(BlockSelection::cell_of({0, 0}), (GridPos{0, 0}));
    EXPECT_EQ(BlockSelection::cell_of({-50, -0.5}), (GridPos{-1, -1}));
    // Rounding toward zero would put -0.001 into cell 0 and make the cells on both sides of the
    // origin share a number.
    EXPECT_EQ(BlockSelection::cell_of({-0.001, 49.999}), (GridPos{-1, 0}));
    EXPECT_EQ(Game::get_chunk_position({-1, -16}), (GridPos{-1, -1}));
    // A chunk is 16 cells wide. C++ integer division would give -17 / 16 = -1, but the cell lies
    // in chunk -2; an exact edge such as -16 belongs to chunk -1.
    EXPECT_EQ(Game::get_chunk_position({-17, 16}), (GridPos{-2, 1}));
}

TEST_F(ReachTest, CreativeAimsAtThePointerThroughWalls) {
    wall(3, -3, 0);
    me->position = {25, 50};
    me->gamemode = "creative";
    EXPECT_EQ(BlockSelection::cell_of(BlockSelection::aimed_point(*game, {2000, -10})), (GridPos{40, -1}));
    me->gamemode = "survival";
    EXPECT_EQ(BlockSelection::cell_of(BlockSelection::aimed_point(*game, {2000, -10})), (GridPos{3, -1}));
}

TEST_F(ReachTest, TheBoxFadesByItsMode) {
    struct Case {
        std::string mode;
        double timer;
        bool frozen;
        double opacity;
    };
    // A screen hides the box in show_when_changing but not in always_show, and a timer near its
    // end gives a partial opacity. A mode that is not known keeps the opacity handed in, here
    // 0.25.
    for (const Case& c : {Case{"show_when_changing", 3.0, false, 1.0}, Case{"show_when_changing", 0.1, false, 0.5},
                         Case{"show_when_changing", 0.0, false, 0.0}, Case{"show_when_changing", 3.0, true, 0.0},
                         Case{"always_show", 0.0, true, 1.0}, Case{"never_show", 3.0, false, 0.0},
                         Case{"odd", 3.0, false, 0.25}}) {
        double t = c.timer;
        EXPECT_DOUBLE_EQ(BlockSelectionBox::opacity_for(c.mode, t, c.frozen, 0.01, 0.25), c.opacity) << c.mode << c.timer;
    }
    // A motion of the pointer shows the box for its three seconds; a screen hides it at once.
    game->block_selection_box = "show_when_changing";
    point_at({100, -10});
    frame();
    frame();
    EXPECT_DOUBLE_EQ(ui->selection_box(*game).opacity, 1.0);
    tap("E");
    frame();
    EXPECT_DOUBLE_EQ(ui->selection_box(*game).opacity, 0.0);
}

TEST_F(ReachTest, MovingThePointerSelectsTheReachLimitedCell) {
    // The walk starts at the head, so the player has to have landed before the expected cell can
    // be relied on.
    frames(30);
    wall(3, -3, 0);
    point_at({400, -10});
    frames(2);
    EXPECT_EQ(me->selected_block_pos, (GridPos{3, -1}));
    EXPECT_EQ(ui->selection_box(*game).cell(), (GridPos{3, -1}));
}

TEST_F(ReachTest, PlacingIsRefusedWhereBeingsStand) {
    frames(60);  // Mira stands on the floor of row 1, in cell (0, 0)
    add_being("pig", {125, 50});
    add_being("sheep", {225, 50});
    add_being("zombie", {325, 50});
    add_being("chicken", {425, 50});
    add_being("item", {525, 50});
    const std::int64_t dirt = static_load().get_block_id_by_name("DIRT");
    const std::int64_t torch = static_load().get_block_id_by_name("TORCH");
    struct Case {
        GridPos cell;
        std::int64_t id;
        BlockLayer layer;
        bool allowed;
    };
    // The beings stand in cells 2, 4, 6, 8 and 10 of row 0. Pig and chicken block one cell, while
    // sheep, zombie and the player block two. The item blocks none, and neither a torch nor the
    // back layer is refused where the player stands.
    const std::vector<Case> cases = {
        {{0, 0}, dirt, BlockLayer::solid, false},  {{0, -1}, dirt, BlockLayer::solid, false},
        {{0, -2}, dirt, BlockLayer::solid, true},  {{0, 0}, dirt, BlockLayer::back, true},
        {{0, 0}, torch, BlockLayer::solid, true},  {{2, 0}, dirt, BlockLayer::solid, false},
        {{2, -1}, dirt, BlockLayer::solid, true},  {{4, 0}, dirt, BlockLayer::solid, false},
        {{4, -1}, dirt, BlockLayer::solid, false}, {{6, 0}, dirt, BlockLayer::solid, false},
        {{6, -1}, dirt, BlockLayer::solid, false}, {{8, 0}, dirt, BlockLayer::solid, false},
        {{8, -1}, dirt, BlockLayer::solid, true},  {{10, 0}, dirt, BlockLayer::solid, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game->check_place_block_state(c.cell, c.id, c.layer), c.allowed)
            << c.cell.x << "," << c.cell.y;
}

TEST_F(ReachTest, TheBareHandHitsTheFirstBeingInTheCellOncePerSecond) {
    frames(60);
    add_being("pig", {125, 50});
    StandingBeing* zombie = add_being("zombie", {225, 50});
    MouseActions& mouse = ui->mouse_actions();
    // A pig one cell below the aimed cell is not hit; a zombie's upper cell is.
    EXPECT_FALSE(mouse.bare_hand_punch(*game, {2, -1}));
    EXPECT_FALSE(me->is_punching);
    // This hit comes straight after a miss, so a miss must not start the one-second wait.
    EXPECT_TRUE(mouse.bare_hand_punch(*game, {4, -1}));
    ASSERT_EQ(ui->punched.size(), 1u);
    EXPECT_EQ(ui->punched[0], Value::array({"entity", zombie->uuid}));
    EXPECT_DOUBLE_EQ(me->punch_timer, 1.0);
    // The zombie does stand in cell (4, 0), so the refusal comes from the timer that the hit has
    // just set to 1.0. Seventy frames later the pig can be hit.
    EXPECT_FALSE(mouse.bare_hand_punch(*game, {4, 0}));
    frames(70);
    EXPECT_TRUE(mouse.bare_hand_punch(*game, {2, 0}));
    EXPECT_EQ(ui->punched.size(), 2u);
}

TEST_F(ReachTest, DetailsShowUpAsPositive) {
    // In the world y grows downward, and the panel turns the sign for the reader: cell y = -5 is
    // shown as 5, and chunk y = -1 as 1.
    EXPECT_EQ(DetailsPanel::position_line("POSITON", {3, -5}), tr("POSITON") + " : x=3, y=5");
    EXPECT_EQ(DetailsPanel::position_line("CHUNK", Game::get_chunk_position({-1, -1})), tr("CHUNK") + " : x=-1, y=1");
    me->position = {-30, 60};
    DetailsPanel& d = ui->hud(*game).details();
    d.update(*game, true, kFrame);
    EXPECT_EQ(d.player_name_line, tr("PLAYER_NAME") + " : Mira");
    EXPECT_NE(d.position_line_text.find("x=-1, y="), std::string::npos);
    // The feet at y = 60 are in cell 1 and so in chunk 0, and the turned zero must be printed
    // without a minus sign.
    EXPECT_NE(d.chunk_line.find("x=-1, y=0"), std::string::npos);
}

}  // namespace
}  // namespace stratum::test
