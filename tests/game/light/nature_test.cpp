// Nature growth on small grids, with a draw that always succeeds or never
// does: a whole tree, crops to their last stage, cane to three, leaves that
// decay, grass that spreads only where the dirt is open to the sky, and the
// entries that no longer hold their block.
#include <gtest/gtest.h>

#include "game/SetBlockRequest.h"
#include "game/light/LightFixture.h"
#include "platform/util/ScriptedRandomSource.h"

namespace stratum::test {
namespace {

constexpr double kSuccess = 0.9995;
constexpr double kFailure = 0.0;

class NatureTest : public LightFixture {
protected:
    void SetUp() override {
        LightFixture::SetUp();
        put_chunk({0, 0}, {});
    }

    Chunk& record(GridPos chunk = {0, 0}) { return game->chunks().record(chunk)[0]; }
    void list(Chunk::CellList Chunk::*cells, ChunkCell cell, GridPos chunk = {0, 0}) {
        Chunk::add_cell(record(chunk).*cells, cell);
    }
    // One pass, started as the clock starts it.
    void grow() { loop->start_task(game->update_nature_growth()); }

    std::string solid(GridPos cell) { return static_load().get_block_name_by_id(game->blocks().layer(BlockLayer::solid).get_cell(cell.x, cell.y)); }
    std::string front(GridPos cell) {
        return static_load().get_block_name_by_id(game->blocks().layer(BlockLayer::no_reach).get_cell(cell.x, cell.y));
    }
};

TEST_F(NatureTest, SaplingGrowsIntoAWholeOakAndTheClientsHearOfEveryCell) {
    play_as_peer(1);
    put_block({7, 10}, "SAPLING_OAK");
    put_block({7, 11}, "DIRT");
    put_block({8, 7}, "LOG_OAK", BlockLayer::no_reach);  // a trunk already in the crown stays
    list(&Chunk::sapling_list, {7, 10});
    record().is_to_save = false;

    ScriptedRandomSource luck({kSuccess});
    grow();
    EXPECT_EQ(luck.real_draws(), 1u);
    EXPECT_EQ(solid({7, 10}), "AIR");  // the sapling is gone
    for (int y : {10, 9, 8}) EXPECT_EQ(front({7, y}), "LOG_OAK") << y;
    for (int x = 5; x <= 9; ++x) EXPECT_EQ(front({x, 7}), x == 8 ? "LOG_OAK" : "LEAVES") << x;
    for (int x = 6; x <= 8; ++x) EXPECT_EQ(front({x, 6}), "LEAVES") << x;
    EXPECT_EQ(front({4, 7}), "AIR");
    EXPECT_EQ(front({9, 6}), "AIR");
    EXPECT_TRUE(record().sapling_list.empty());
    // Marked, so the tree survives closing the game with the chunk loaded.
    EXPECT_TRUE(record().is_to_save);
    // Trunk, sapling and seven leaves: the kept log sends nothing.
    ASSERT_EQ(network->set_blocks.size(), 11u);
    for (const auto& sent : network->set_blocks) EXPECT_TRUE(sent.is_pre_load);

    // The light is asked for one frame later.
    EXPECT_TRUE(game->light().jobs().empty());
    EXPECT_TRUE(network->relit_chunks.empty());
    run(1);
    EXPECT_TRUE(game->light().jobs().contains(GridPos{0, 0}));
    EXPECT_EQ(network->relit_chunks, (std::vector<GridPos>{{0, 0}}));
}

TEST_F(NatureTest, SaplingsWithoutRoomOrWithoutTheirSaplingLeaveTheListUngrown) {
    struct Case {
        const char* what;
        ChunkCell at;
        const char* blocker;  // a solid block put into the tree's cells, or nullptr
        bool sapling_there;
        bool grows;
    };
    const Case cases[] = {
        {"leftmost room", {2, 5}, nullptr, true, true},
        {"rightmost room", {13, 5}, nullptr, true, true},
        {"crown past the left edge", {1, 5}, nullptr, true, false},
        {"crown past the right edge", {14, 5}, nullptr, true, false},
        {"crown past the top", {2, 4}, nullptr, true, false},
        {"stone in the crown", {7, 10}, "STONE", true, false},
        {"another sapling in the crown", {7, 10}, "SAPLING_OAK", true, true},
        {"sapling broken meanwhile", {7, 10}, nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put_chunk({0, 0}, {});
        record().sapling_list.clear();
        const GridPos cell{c.at.x, c.at.y};
        if (c.sapling_there) put_block(cell, "SAPLING_OAK");
        put_block({cell.x, cell.y + 1}, "DIRT");
        if (c.blocker) put_block({cell.x + 1, cell.y - 3}, c.blocker);
        list(&Chunk::sapling_list, c.at);

        ScriptedRandomSource luck({kSuccess});
        grow();
        run(1);
        EXPECT_EQ(front(cell) == "LOG_OAK", c.grows);
        EXPECT_EQ(luck.real_draws(), c.grows ? 1u : 0u);
        EXPECT_TRUE(record().sapling_list.empty());
    }
}

TEST_F(NatureTest, CropClimbsAStageASuccessAndLeavesTheListAtSeven) {
    put_block({4, 10}, "WHEAT_STAGE_0");
    put_block({4, 11}, "FARM_LAND");
    list(&Chunk::seed_list, {4, 10});
    {
        ScriptedRandomSource no_luck({kFailure});
        grow();
        EXPECT_EQ(solid({4, 10}), "WHEAT_STAGE_0");
        EXPECT_EQ(record().seed_list.size(), 1u);
    }
    ScriptedRandomSource luck({kSuccess});
    for (int stage = 1; stage <= 7; ++stage) {
        grow();
        EXPECT_EQ(solid({4, 10}), "WHEAT_STAGE_" + std::to_string(stage));
        EXPECT_EQ(record().seed_list.empty(), stage == 7);
    }
    EXPECT_TRUE(record().is_to_save);

    // A stage 7 still listed leaves unchanged at its next success; anything
    // but a crop leaves at once, without a draw.
    list(&Chunk::seed_list, {4, 10});
    put_block({6, 10}, "DIRT");
    list(&Chunk::seed_list, {6, 10});
    const std::size_t draws = luck.real_draws();
    grow();
    EXPECT_EQ(luck.real_draws(), draws + 1);
    EXPECT_EQ(solid({4, 10}), "WHEAT_STAGE_7");
    EXPECT_EQ(solid({6, 10}), "DIRT");
    EXPECT_TRUE(record().seed_list.empty());
}

TEST_F(NatureTest, SugarCaneGrowsToThreeHighAtMost) {
    struct Case {
        const char* what;
        int height;
        const char* above;  // the solid block over the free cells, or nullptr
        int grown;
        std::size_t draws;
    };
    const Case cases[] = {
        {"one high, two free cells", 1, nullptr, 3, 1},
        {"one high, one free cell", 1, "STONE", 2, 1},
        {"two high: the cell above it is taken", 2, nullptr, 2, 1},
        {"three high", 3, nullptr, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put_chunk({0, 0}, {});
        record().sugar_cane_list.clear();
        put_block({5, 12}, "SAND");
        for (int i = 0; i < c.height; ++i) put_block({5, 11 - i}, "REEDS");
        if (c.above) put_block({5, 9}, c.above);
        list(&Chunk::sugar_cane_list, {5, 11});

        ScriptedRandomSource luck({kSuccess});
        grow();
        int height = 0;
        while (height < 5 && solid({5, 11 - height}) == "REEDS") ++height;
        EXPECT_EQ(height, c.grown);
        EXPECT_EQ(luck.real_draws(), c.draws);
        EXPECT_EQ(record().sugar_cane_list.size(), 1u);  // the foot stays listed
    }
}

TEST_F(NatureTest, LooseLeavesDecayThroughTheSetBlockQueueAndAskForLightAtOnce) {
    put_block({3, 3}, "LEAVES", BlockLayer::no_reach);
    list(&Chunk::leaves_list, {3, 3});
    list(&Chunk::leaves_list, {9, 3});  // broken meanwhile: dropped without a draw

    ScriptedRandomSource luck({kSuccess});
    grow();
    EXPECT_EQ(luck.real_draws(), 1u);
    EXPECT_TRUE(record().leaves_list.empty());
    ASSERT_EQ(game->set_block_queue().pending().size(), 1u);
    const std::optional<SetBlockRequest> request = game->set_block_queue().pending()[0];
    ASSERT_TRUE(request);
    EXPECT_TRUE(request->is_destroy());
    EXPECT_EQ(request->block_id, 0);
    EXPECT_EQ(request->cell, (GridPos{3, 3}));
    EXPECT_EQ(request->layer, BlockLayer::no_reach);
    // The leaves go when the queue runs; the light is asked for now.
    EXPECT_EQ(front({3, 3}), "LEAVES");
    EXPECT_TRUE(game->light().jobs().contains(GridPos{0, 0}));
}

TEST_F(NatureTest, GrassSpreadsOntoDirtOnlyUnderOpenOrTransparentCells) {
    struct Case {
        const char* what;
        GridPos grass;
        const char* above;  // over the dirt at (5, 8), or nullptr for air
        bool turns;
    };
    const Case cases[] = {
        {"grass above left", {4, 7}, nullptr, true},
        {"grass level right", {6, 8}, nullptr, true},
        {"grass below right", {6, 9}, nullptr, true},
        {"grass two columns away", {7, 8}, nullptr, false},
        {"under glass", {4, 8}, "GLASS", true},
        {"under stone", {4, 8}, "STONE", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put_chunk({0, 0}, {});
        record().dirt_list.clear();
        put_block({5, 8}, "DIRT");
        put_block(c.grass, "GRASS_BLOCK");
        if (c.above) put_block({5, 7}, c.above);
        list(&Chunk::dirt_list, {5, 8});

        ScriptedRandomSource luck({kSuccess});
        grow();
        EXPECT_EQ(solid({5, 8}), c.turns ? "GRASS_BLOCK" : "DIRT");
        EXPECT_EQ(record().dirt_list.empty(), c.turns);  // a dirt that cannot turn stays listed
        EXPECT_EQ(luck.real_draws(), c.turns ? 1u : 0u);
    }
}

TEST_F(NatureTest, DirtAtTheChunkEdgeTakesGrassOnlyFromAChunkWithARecord) {
    put_block({0, 8}, "DIRT");
    put_block({-1, 8}, "GRASS_BLOCK");  // on the layer, but its chunk has no record
    list(&Chunk::dirt_list, {0, 8});
    ScriptedRandomSource luck({kSuccess});
    grow();
    EXPECT_EQ(solid({0, 8}), "DIRT");

    auto rows = std::vector<std::string>(16, "................");
    rows[8] = "...............G";
    put_chunk({-1, 0}, rows);
    grow();
    EXPECT_EQ(solid({0, 8}), "GRASS_BLOCK");
}

TEST_F(NatureTest, CoveredGrassAndFarmLandTurnToDirtButTilledGrassIsLeftAlone) {
    put_block({2, 8}, "GRASS_BLOCK");
    put_block({2, 7}, "STONE");
    put_block({4, 8}, "GRASS_BLOCK");  // open to the sky
    put_block({6, 8}, "FARM_LAND");
    put_block({6, 7}, "STONE");
    put_block({8, 8}, "FARM_LAND");  // was listed as grass, then tilled
    for (const ChunkCell c : {ChunkCell{2, 8}, ChunkCell{4, 8}, ChunkCell{8, 8}}) list(&Chunk::grass_block_list, c);
    list(&Chunk::farm_land_list, {6, 8});

    ScriptedRandomSource luck({kSuccess});
    grow();
    EXPECT_EQ(solid({2, 8}), "DIRT");
    EXPECT_EQ(solid({4, 8}), "GRASS_BLOCK");
    EXPECT_EQ(solid({6, 8}), "DIRT");
    EXPECT_EQ(solid({8, 8}), "FARM_LAND");
    EXPECT_EQ(luck.real_draws(), 2u);  // only the two covered blocks draw
    EXPECT_EQ(record().grass_block_list, (Chunk::CellList{{4, 8}}));
    EXPECT_TRUE(record().farm_land_list.empty());
    // The new dirt waits for the neighbour rules to list it.
    EXPECT_TRUE(record().dirt_list.empty());
}

TEST_F(NatureTest, NothingGrowsOnAClientOrWithoutLuck) {
    put_block({4, 10}, "WHEAT_STAGE_0");
    put_block({4, 11}, "FARM_LAND");
    list(&Chunk::seed_list, {4, 10});
    put_block({3, 3}, "LEAVES", BlockLayer::no_reach);
    list(&Chunk::leaves_list, {3, 3});
    const Chunk before = record();

    {
        ScriptedRandomSource no_luck({kFailure});
        grow();
        EXPECT_EQ(no_luck.real_draws(), 2u);
    }
    play_as_peer(2);
    ScriptedRandomSource luck({kSuccess});
    grow();
    EXPECT_EQ(luck.real_draws(), 0u);

    EXPECT_EQ(solid({4, 10}), "WHEAT_STAGE_0");
    EXPECT_EQ(record().seed_list, before.seed_list);
    EXPECT_EQ(record().leaves_list, before.leaves_list);
    EXPECT_TRUE(game->set_block_queue().empty());
    EXPECT_FALSE(record().is_to_save);
}

}  // namespace
}  // namespace stratum::test
