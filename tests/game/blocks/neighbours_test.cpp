// Neighbour rules on small grids: reeds, soil lists, crops, clinging blocks,
// loose leaves and sign texts, driven through the set-block queue of a single
// player as the game drives them.
#include "BlocksFixture.h"

namespace stratum::test {
namespace {

class NeighboursTest : public BlocksTest {
protected:
    FakePlayer* me = nullptr;
    void SetUp() override {
        BlocksTest::SetUp();
        me = &add_player(1, "Me", true);
    }
    Chunk& record(GridPos chunk) { return game->chunks().add(chunk).record; }
    static bool has(const Chunk::CellList& list, ChunkCell c) { return Chunk::has_cell(list, c); }
};

TEST_F(NeighboursTest, BreakingTheFootOfAReedColumnFellsItWithDrops) {
    put({2, 10}, "SAND");
    for (int y : {9, 8, 7}) put({2, y}, "REEDS");
    for (int y : {9, 8, 7}) Chunk::add_cell(record({0, 0}).sugar_cane_list, {2, y});
    request(*me, 0, {2, 9});
    EXPECT_EQ(drain(), 2) << "the fall comes in the batch after the break";
    for (int y : {9, 8, 7}) EXPECT_EQ(at({2, y}), "AIR") << y;
    EXPECT_TRUE(record({0, 0}).sugar_cane_list.empty());
    // One stack for the player's break, one from the world for each fallen reed.
    ASSERT_EQ(drops.drops.size(), 3u);
    EXPECT_EQ(drops.drops[0][0], "Me");
    EXPECT_EQ(drops.drops[1], Value::parse(R"(["world", "REEDS", 1, [125.0, 450.0]])"));
    EXPECT_EQ(drops.drops[2], Value::parse(R"(["world", "REEDS", 1, [125.0, 400.0]])"));
}

TEST_F(NeighboursTest, AChangeOfTheWallBehindAReedFellsItToo) {
    put({4, 10}, "DIRT");
    put({4, 9}, "REEDS");
    request(*me, id("PLANKS_OAK"), {4, 9}, BlockLayer::back);
    drain();
    EXPECT_EQ(at({4, 9}, BlockLayer::back), "PLANKS_OAK");
    EXPECT_EQ(at({4, 9}), "AIR");
}

TEST_F(NeighboursTest, SoilListsFollowWhatCoversThem) {
    put({1, 5}, "GRASS_BLOCK");
    put({2, 5}, "DIRT");
    put({3, 5}, "FARM_LAND");
    hold(*me, "STONE", 10);
    request(*me, id("STONE"), {1, 4});
    request(*me, id("GLASS"), {2, 4});
    request(*me, id("STONE"), {3, 4});
    drain();
    Chunk& c = record({0, 0});
    EXPECT_TRUE(has(c.grass_block_list, {1, 5})) << "covered grass will die";
    EXPECT_TRUE(has(c.dirt_list, {2, 5})) << "glass lets the light through";
    EXPECT_TRUE(has(c.farm_land_list, {3, 5}));
    request(*me, 0, {1, 4});
    request(*me, 0, {3, 4});
    drain();
    EXPECT_FALSE(has(c.grass_block_list, {1, 5}));
    EXPECT_FALSE(has(c.farm_land_list, {3, 5}));
    EXPECT_TRUE(has(c.dirt_list, {2, 5}));
}

TEST_F(NeighboursTest, ACropWithoutFarmLandGoesAtOnceWithoutDrops) {
    as_host();
    put({6, 6}, "FARM_LAND");
    put({6, 5}, "WHEAT_STAGE_7");
    Chunk::add_cell(record({0, 0}).seed_list, {6, 5});
    request(*me, 0, {6, 6});
    game->process_set_block_pass();
    EXPECT_EQ(at({6, 5}), "AIR");
    EXPECT_FALSE(has(record({0, 0}).seed_list, {6, 5}));
    EXPECT_TRUE(game->set_block_queue().empty()) << "removed in place, no destroy request";
    ASSERT_EQ(drops.drops.size(), 1u) << "only the farm land's own drop";
    EXPECT_EQ(drops.drops[0][1], "DIRT");
    EXPECT_EQ(net.set_block_calls.back(), Value::parse(R"([[6, 5], 0, "solid", false])"));
    EXPECT_EQ(net.light_calls.size(), 2u) << "the crop's chunk and the change's own";
}

TEST_F(NeighboursTest, ACropOnFarmLandJoinsTheSeedList) {
    put({7, 8}, "FARM_LAND");
    hold(*me, "SEEDS_WHEAT", 3);
    request(*me, id("WHEAT_STAGE_0"), {7, 7});
    drain();
    EXPECT_TRUE(has(record({0, 0}).seed_list, {7, 7}));
}

TEST_F(NeighboursTest, ASaplingThatLosesItsDirtIsListedThenFelled) {
    put({8, 3}, "DIRT");
    put({8, 2}, "SAPLING_OAK");
    request(*me, 0, {8, 3});
    game->process_set_block_pass();
    EXPECT_TRUE(has(record({0, 0}).sapling_list, {8, 2}));
    ASSERT_EQ(game->set_block_queue().pending().size(), 1u);
    const std::optional<SetBlockRequest> fall = game->set_block_queue().pending()[0];
    ASSERT_TRUE(fall);
    EXPECT_TRUE(fall->is_destroy());
    EXPECT_EQ(fall->cell, (GridPos{8, 2}));
    game->process_set_block_pass();
    EXPECT_EQ(at({8, 2}), "AIR");
    EXPECT_TRUE(has(record({0, 0}).sapling_list, {8, 2})) << "a destroy runs no pass";
    EXPECT_EQ(drops.drops.back()[0], "world");
}

TEST_F(NeighboursTest, CuttingATrunkMarksLooseLeavesAcrossTheChunkBorder) {
    // A trunk at column 15 (the right edge of chunk 0) with a crown over both chunks.
    for (int y : {10, 9, 8}) put({15, y}, "LOG_OAK", BlockLayer::no_reach);
    for (int x : {13, 14, 15, 16, 17}) put({x, 7}, "LEAVES", BlockLayer::no_reach);
    put({13, 8}, "LEAVES", BlockLayer::no_reach);
    request(*me, 0, {15, 8}, BlockLayer::no_reach);
    drain();
    const auto& leaves = record({0, 0}).leaves_list;
    for (int x : {14, 15, 16, 17}) EXPECT_TRUE(has(leaves, {x, 7})) << x;
    // A leaf over another leaf looks two rows down, where the trunk still stands.
    EXPECT_FALSE(has(leaves, {13, 8}));
    EXPECT_FALSE(has(leaves, {13, 7}));
    EXPECT_TRUE(record({1, 0}).leaves_list.empty()) << "kept in the start cell's chunk";

    // From the neighbouring chunk's side the relative columns run below 0.
    put({16, 8}, "STONE");
    request(*me, 0, {16, 8});
    drain();
    const auto& side = record({1, 0}).leaves_list;
    EXPECT_TRUE(has(side, {-2, 7})) << "the leaf at column 14";
    EXPECT_TRUE(has(side, {-1, 7})) << "the leaf at column 15";
    EXPECT_TRUE(has(side, {1, 7})) << "the leaf at column 17";
}

TEST_F(NeighboursTest, AnUnloadedNeighbourIsSkipped) {
    // Chunk (-2, 0) is not loaded: a torch hanging there in the air is left alone.
    put({-16, 5}, "DIRT");
    game->blocks().set({-17, 5}, BlockLayer::solid, static_cast<int>(id("TORCH")), true);
    request(*me, 0, {-16, 5});
    game->process_set_block_pass();
    EXPECT_TRUE(game->set_block_queue().empty());
    EXPECT_EQ(game->blocks().layer(BlockLayer::solid).get_cell(-17, 5), id("TORCH"));
    // Dirt under an unloaded chunk keeps its list as it was.
    put({0, -16}, "DIRT");
    put({1, -16}, "STONE");
    request(*me, 0, {1, -16});
    drain();
    EXPECT_TRUE(record({0, -1}).dirt_list.empty());
}

TEST_F(NeighboursTest, ASignsTextGoesOnlyWithTheSign) {
    put({3, 13}, "STONE");
    put({3, 12}, "SIGN");
    Chunk& c = record({0, 0});
    c.set_sign(Game::sign_key({3, 12}), "hello");
    // A wall put up behind the sign leaves the text.
    request(*me, id("PLANKS_OAK"), {3, 12}, BlockLayer::back);
    drain();
    ASSERT_TRUE(c.get_sign({-3, -12}));
    EXPECT_EQ(*c.get_sign({-3, -12}), "hello");
    // So does a refused change: the cell is taken.
    request(*me, id("STONE"), {3, 12});
    drain();
    ASSERT_TRUE(c.get_sign({-3, -12}));
    // Breaking the sign takes its text.
    request(*me, 0, {3, 12});
    drain();
    EXPECT_FALSE(c.get_sign({-3, -12}));
}

TEST_F(NeighboursTest, AFallenSignTakesItsTextAlong) {
    put({5, 13}, "STONE");
    put({5, 12}, "SIGN");
    record({0, 0}).set_sign(Game::sign_key({5, 12}), "note");
    request(*me, 0, {5, 13});
    drain();
    EXPECT_EQ(at({5, 12}), "AIR");
    EXPECT_FALSE(record({0, 0}).get_sign(Game::sign_key({5, 12})));
}

TEST_F(NeighboursTest, ANewSignGetsAnEmptyText) {
    put({9, 10}, "STONE");
    hold(*me, "SIGN", 1);
    request(*me, id("SIGN"), {9, 9});
    drain();
    const std::string* text = record({0, 0}).get_sign({-9, -9});
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "");
    ASSERT_EQ(me->signs_placed.size(), 1u);
    EXPECT_EQ(me->signs_placed[0], Value::parse("[[9, 9]]"));
}

}  // namespace
}  // namespace stratum::test
