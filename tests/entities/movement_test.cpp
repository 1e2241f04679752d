// The player's movement through a small world of tiles: impulses, gravity and
// the speed cap, ladders, flight, sneaking at an edge, the stuck rule,
// auto-jump, the freeze at a chunk not loaded and the multiplayer pause.
#include <cmath>

#include "TileWorld.h"
#include "entities/PlayerBody.h"

namespace stratum::test {
namespace {

// Each value is squared with its sign kept, the two are added, and the root takes the sign of the
// sum. For 100 and -550 that is 10000 - 302500 = -292500, giving -540.83. For -300 and 400 it is
// -90000 + 160000 = 70000, giving 264.58. Equal and opposite values cancel to 0.
TEST(AddVelocity, SquaresAddWithTheirSigns) {
    struct Case {
        double v, d, expected;
    };
    const Case cases[] = {
        {0, -550, -550},  {100, -550, -540.83}, {300, 400, 500},   {-300, 400, 264.58},
        {300, -300, 0},   {200, 500, 538.52},   {-400, 0, -400},   {0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v << " + " << c.d);
        EXPECT_NEAR(Player::add_by_signed_squares(c.v, c.d), c.expected, 0.01);
    }
}

class Movement : public TileWorld {};

TEST_F(Movement, AnImpulseLeavesAnAxisWithoutDeltaAlone) {
    Player& p = spawn({25, -400});
    p.velocity = {200, 123};
    // The knock-back of a hit from the left.
    p.add_velocity({500, 0});
    EXPECT_NEAR(p.velocity.x, 538.52, 0.01);
    // Compared exactly: an axis with no delta must not pass through the square and the root, which
    // could round it.
    EXPECT_EQ(p.velocity.y, 123);
}

TEST_F(Movement, AFallFromFourBlocksLandsAboveTheFallDamageSpeedAndFromThreeBelowIt) {
    struct Case {
        int blocks;
        bool above_1000;
    };
    for (const Case c : {Case{3, false}, Case{4, true}}) {
        SCOPED_TRACE(c.blocks);
        // A block is 50 px and y grows downwards. Row 0 has its top at y = 0, so a player standing
        // on it has position.y 0 and one spawned at -50 * blocks falls that many blocks.
        build({"##########"}, -5, 0);
        Player& p = spawn({25, -50.0 * c.blocks});
        double fastest = 0;
        for (int i = 0; i < 120; ++i) {
            frames(1);
            // The landing takes the speed away, so the highest value is kept over all frames and
            // not read at the end.
            fastest = std::max(fastest, p.current_velocity.y);
        }
        EXPECT_EQ(p.position.y, 0.0);
        EXPECT_TRUE(p.is_on_floor());
        EXPECT_EQ(fastest > 1000.0, c.above_1000) << fastest;
        // The old player is removed before the next round spawns its own into the same world.
        p.queue_free();
        frames(1);
    }
}

TEST_F(Movement, AJumpClearsOneBlockAndNotTwo) {
    // build returns the place of the P cell, here row -1 right above the block in row 0. The wider
    // floor is laid over the same row afterwards.
    const Vector2 feet = build({"P", "#"}, 0, -1);
    build({"##########"}, -5, 0);
    Player& p = spawn(feet);
    // The body has to find its floor first, since a jump is taken only from there.
    frames(2);
    p.is_jump_pressed = true;
    frames(1);
    p.is_jump_pressed = false;
    double highest = 0;
    for (int i = 0; i < 90; ++i) {
        frames(1);
        // Up is negative, so the height is -y. The bounds below are one block, 50 px, and two
        // blocks, 100 px.
        highest = std::max(highest, -p.position.y);
    }
    EXPECT_GT(highest, 50.0);
    EXPECT_LT(highest, 100.0);
    EXPECT_EQ(p.position.y, 0.0);
}

TEST_F(Movement, TheSpeedCapHoldsOnlyRightAndDown) {
    Player& p = spawn({25, -400});
    // Flight keeps gravity out of the speeds, which are compared exactly.
    p.is_flying = true;
    p.velocity = {2500, 2500};
    frames(1);
    EXPECT_EQ(p.current_velocity, Vector2(2000, 2000));
    p.velocity = {-2500, -2500};
    frames(1);
    EXPECT_EQ(p.current_velocity, Vector2(-2500, -2500));
}

TEST_F(Movement, OnALadderTheJumpClimbsNothingHangsAndDownDescends) {
    // Four ladder cells in rows -5 to -2 with the player's start below them. With the cell added
    // next, the ladder is 250 px high, more than the 0.3 s climb at 200 px/s (60 px) needs, so the
    // player does not leave it at the top.
    const Vector2 feet = build({
                                   "H",
                                   "H",
                                   "H",
                                   "H",
                                   "P",
                                   "#",
                               },
                               0, -5);
    // The feet stand in the lowest ladder cell.
    build({"H"}, 0, -1);
    build({"##########"}, -5, 0);
    Player& p = spawn(feet);
    frames(2);
    EXPECT_TRUE(p.is_on_ladder);
    p.is_jump_pressed = true;
    seconds(0.3);
    EXPECT_NEAR(p.velocity.y, -200.0, 1e-6);
    EXPECT_LT(p.position.y, -40.0);
    p.is_jump_pressed = false;
    // A few frames for the climb to end before the height to hold is taken.
    frames(6);
    const double hang = p.position.y;
    seconds(0.5);
    EXPECT_NEAR(p.position.y, hang, 1e-6);
    // With both held, down wins.
    p.is_jump_pressed = true;
    p.is_down_pressed = true;
    seconds(0.1);
    EXPECT_NEAR(p.velocity.y, 200.0, 1e-6);
    // Down at 200 px/s for over a second would be more than 200 px, far beyond the height climbed,
    // so it is the floor that ends the descent at 0.
    seconds(1.0);
    EXPECT_EQ(p.position.y, 0.0);
}

TEST_F(Movement, FlyingClimbsDescendsWithDownWinningAndStopsWhenJumpIsLetGo) {
    Player& p = spawn({25, -400});
    p.is_flying = true;
    struct Step {
        bool jump, down;
        double vy;
    };
    // The steps run on one player without a reset, so each starts with the speed of the one
    // before. The third brings the climb back, so that letting go is tested from -385 and not from
    // a descent.
    for (const Step s : {Step{true, false, -385}, Step{true, true, 385}, Step{true, false, -385}, Step{false, false, 0}}) {
        SCOPED_TRACE(testing::Message() << s.jump << s.down);
        p.is_jump_pressed = s.jump;
        p.is_down_pressed = s.down;
        seconds(0.3);
        EXPECT_NEAR(p.velocity.y, s.vy, 1e-6);
    }
}

TEST_F(Movement, ASneakingWalkerStopsAtTheEdgeAndAWalkerFallsOff) {
    for (const bool sneaking : {true, false}) {
        SCOPED_TRACE(sneaking);
        const Vector2 feet = build({"P..", "###"}, 0, -1);
        Player& p = spawn(feet);
        // The animation step sets is_sneaking from the input each time it runs, so the interface
        // flag is needed to keep the player's own flag up over the frames.
        game->interface_state().is_mobile_sneaking = sneaking;
        p.is_sneaking = sneaking;
        p.face_state = 1;
        p.move_state = "walk";
        seconds(4.0);
        if (sneaking) {
            EXPECT_EQ(p.position.y, 0.0);
            EXPECT_GT(p.position.x, 140.0);
            // The floor ends at x = 150 and position.x is the middle of the body. Past 150 + WIDTH
            // / 2 no part of it would be over the floor, so the walker may lean out but not that
            // far.
            EXPECT_LT(p.position.x, 150.0 + PlayerBody::WIDTH / 2);
        } else {
            EXPECT_GT(p.position.y, 50.0);
        }
        p.queue_free();
        frames(1);
    }
}

TEST_F(Movement, ABlockInTheHeadOrFeetCellHoldsThePlayerStillEvenInTheAir) {
    for (const char* rows : {"#.", ".#"}) {
        SCOPED_TRACE(rows);
        // Column 0, rows -4 (head) and -3 (feet): the player floats at -101.
        const std::string head(1, rows[0]), feet(1, rows[1]);
        build({head, feet}, 0, -4);
        Player& p = spawn({25, -101});
        // Speed on both axes, so that the zero after one frame shows it was taken away and gravity
        // added nothing.
        p.velocity = {150, 40};
        frames(1);
        EXPECT_EQ(p.velocity, Vector2(0, 0));
        const Vector2 held = p.position;
        frames(10);
        EXPECT_EQ(p.velocity, Vector2(0, 0));
        EXPECT_EQ(p.position, held);
        p.queue_free();
        frames(1);
        // Both cells are emptied, so the next round has only its own block in place.
        game->blocks().set({0, -4}, BlockLayer::solid, 0, false);
        game->blocks().set({0, -3}, BlockLayer::solid, 0, false);
    }
}

TEST_F(Movement, AutoJumpTakesAOneBlockStepOnlyWithRoomAboveAndTheOptionOn) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool option;
        bool on_step;
    };
    // The rows run from -4 to 0, so the P row is -1 and the wall stands at column 3, x = 150. The
    // blocked case puts a block in row -3, which leaves just one free cell on top of the step. The
    // first step is nine columns long, so two seconds of walking do not carry the player off its
    // far end.
    const Case cases[] = {
        {"step", {"", "", "", "P..#########", "############"}, true, true},
        {"wall of two", {"", "", "...#", "P..#", "####"}, true, false},
        {"head room blocked", {"", "...#", "", "P..#", "####"}, true, false},
        {"option off", {"", "", "", "P..#", "####"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Blocks of the case before, such as the long step, must not stand in this one.
        for (std::int64_t x = 0; x < 12; ++x)
            for (std::int64_t y = -4; y <= 0; ++y) game->blocks().set({x, y}, BlockLayer::solid, 0, false);
        const Vector2 feet = build(c.rows, 0, -4);
        Player& p = spawn(feet);
        p.is_auto_jump = c.option;
        p.face_state = 1;
        p.move_state = "walk";
        seconds(2.0);
        if (c.on_step) {
            EXPECT_EQ(p.position.y, -50.0);
            EXPECT_GT(p.position.x, 150.0);
        } else {
            EXPECT_EQ(p.position.y, 0.0);
            // Stopped by the wall: the right side of the body touches x = 150, so its middle is
            // half a width before it.
            EXPECT_NEAR(p.position.x, 150.0 - PlayerBody::WIDTH / 2, 1e-6);
        }
        p.queue_free();
        frames(1);
    }
}

// A new player starts with its feet at (0, -21), on the border of columns -1
// and 0 and inside row -1. Where hilly ground puts a one-block step there, the
// body began inside the step: its own cell held a block, so it turned but
// never walked. It starts on top of the ground instead and walks both ways.
TEST_F(Movement, ANewPlayerStartingInAStepStandsOnItAndWalksBothWays) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;  // columns -3..3, rows -3..0
        double start_y;                 // where the body settles
    };
    const Case cases[] = {
        {"step right of the start", {".......", ".......", "...####", "#######"}, -50.0},
        {"step left of the start", {".......", ".......", "###....", "#######"}, -50.0},
        {"two blocks over the start", {".......", "...#...", "...#...", "#######"}, -100.0},
        {"flat", {".......", ".......", ".......", "#######"}, 0.0},
    };
    for (const Case& c : cases) {
        // Both directions are tried, since a body caught in a step could turn but not walk either
        // way.
        for (const int face : {-1, 1}) {
            SCOPED_TRACE(testing::Message() << c.name << " facing " << face);
            for (std::int64_t x = -6; x <= 6; ++x)
                for (std::int64_t y = -6; y <= 0; ++y) game->blocks().set({x, y}, BlockLayer::solid, 0, false);
            build({"#############"}, -6, 0);
            build(c.rows, -3, -3);
            Player& p = spawn({0, 0});
            // The start rule looks at the blocks around the start, so the ground is laid before
            // this call.
            p.init_local(1);
            frames(30);
            EXPECT_FALSE(p.is_solid_cell(p.feet_cell()));
            EXPECT_NEAR(p.position.y, c.start_y, 1e-6);
            // Without auto-jump, only plain walking can bring the player the 10 px asked for
            // below.
            p.is_auto_jump = false;
            p.face_state = face;
            p.move_state = "walk";
            frames(20);
            // Multiplying by the facing makes a step to either side count as positive.
            EXPECT_GT(face * p.position.x, 10.0);
            p.queue_free();
            frames(1);
        }
    }
}

TEST_F(Movement, WalkingIntoAChunkNotLoadedFreezesUntilTheLoaderSetsIt) {
    // The test stands in for the chunk loader.
    game->update_chunk_timer = 1e9;
    // Chunks are 16 columns wide, so chunk 1 begins at column 16, x = 800. The one with the ground
    // and the one above it, where the body would be, are both taken away.
    game->chunks().erase({1, 0});
    game->chunks().erase({1, -1});
    // Ground is laid on both sides of the border, so the player is not stopped by a gap in the
    // floor.
    build({std::string(8, '#')}, 12, 0);
    build({std::string(8, '#')}, 16, 0);
    Player& p = spawn({775, 0});
    p.face_state = 1;
    p.move_state = "walk";
    seconds(1.0);
    // It waits at the border, outside the chunk, so the blocks that arrive
    // cannot close over it.
    EXPECT_TRUE(p.is_frozen);
    EXPECT_LT(p.position.x, 800.0);
    EXPECT_GT(p.position.x, 790.0);
    // The position is still left of 800, in chunk 0. chunk_pos already names the chunk that is
    // waited for.
    EXPECT_EQ(p.chunk_pos, (GridPos{1, 0}));
    const Vector2 held = p.position;
    seconds(0.5);
    EXPECT_EQ(p.position, held);
    EXPECT_TRUE(p.is_frozen);
    ChunkBlocks ground;
    ground.blocks[0] = filled_grid(id_of("STONE"))[0];
    game->set_chunk({1, 0}, ground);
    // Checked before any frame runs: set_chunk itself lifts the freeze. The walk then goes on
    // without the move state being set again.
    EXPECT_FALSE(p.is_frozen);
    seconds(0.5);
    EXPECT_GT(p.position.x, held.x + 50.0);
}

TEST_F(Movement, AFallIntoAChunkNotLoadedWaitsAboveItAndLandsOnItsBlocks) {
    game->update_chunk_timer = 1e9;
    game->chunks().erase({0, 0});
    Player& p = spawn({25, -21});
    seconds(1.0);
    EXPECT_TRUE(p.is_frozen);
    // The wait ends above y = 0, the top of the chunk to come, so its blocks cannot arrive around
    // the body.
    EXPECT_LT(p.position.y, 0.0);
    ChunkBlocks ground;
    ground.blocks[0] = filled_grid(id_of("STONE"))[0];
    game->set_chunk({0, 0}, ground);
    seconds(1.0);
    EXPECT_EQ(p.position.y, 0.0);
    // Standing on the blocks, not inside them: it walks.
    p.face_state = 1;
    p.move_state = "walk";
    seconds(0.5);
    EXPECT_GT(p.position.x, 100.0);
}

TEST_F(Movement, InMultiplayerGravityWaitsWhereTheChunkUnderTheFeetHasNoRecord) {
    static_load().run().is_muti_mode = true;
    Player& p = spawn({25, -100});
    // One frame with the chunk still present, so that the pause can only come from the chunk taken
    // away below.
    frames(1);
    p.velocity = {0, 300};
    game->chunks().erase({0, -1});
    frames(1);
    EXPECT_TRUE(p.is_pause);
    EXPECT_EQ(p.velocity, Vector2(0, -0.01));
    const double waiting = p.position.y;
    seconds(0.5);
    // At -0.01 px/s half a second moves the player 0.005 px, which is within the tolerance.
    EXPECT_NEAR(p.position.y, waiting, 0.01);
    game->chunks().add({0, -1}).record.is_loaded = true;
    frames(1);
    EXPECT_FALSE(p.is_pause);
    // The falling speed from before the pause is kept and given back, with gravity adding to it
    // from there.
    EXPECT_GE(p.velocity.y, 300.0);
}

TEST(PlayerBodyWalls, NoSpeedPassesThroughAOneBlockWall) {
    // A wall one block thick at column 3, rows -3 to 0; the body flies at it
    // from either side.
    auto wall = [](std::int64_t x, std::int64_t y) { return x == 3 && y >= -3 && y <= 0; };
    // At 10000 px/s and dt 0.25 one call covers 2500 px, fifty times the thickness of the wall, so
    // a check of the end position alone would miss it. The slowest case still makes 333 px in its
    // 200 calls, enough to reach the wall from either start.
    for (const double speed : {100.0, 1000.0, 2000.0, 5000.0, 10000.0}) {
        for (const double dt : {1.0 / 60.0, 0.25}) {
            for (const double side : {1.0, -1.0}) {
                SCOPED_TRACE(testing::Message() << speed << " px/s, dt " << dt << ", side " << side);
                PlayerBody body(wall, nullptr);
                Vector2 at = side > 0 ? Vector2(25, 0) : Vector2(325, 0);
                for (int i = 0; i < 200; ++i) body.move_and_slide(at, {side * speed, 0}, dt);
                if (side > 0) {
                    // The wall spans x 150 to 200. The body must rest exactly against the side it
                    // came from, half a width away.
                    EXPECT_EQ(at.x, 150.0 - PlayerBody::WIDTH / 2);
                } else {
                    EXPECT_EQ(at.x, 200.0 + PlayerBody::WIDTH / 2);
                }
            }
        }
    }
}

}  // namespace
}  // namespace stratum::test
