// Block placement: clearing and setting cells, the support and occupancy
// rules, the sounds, the mini-map copies and the block bytes the light reads.
#include "BlocksFixture.h"

namespace stratum::test {
namespace {

// Adds nothing to BlocksTest; the tests share its game, its sounds list and its put, at and id
// helpers. A block laid with put leaves no entry in sounds, so what the list holds comes from the
// set_block calls alone.
class SetBlockTest : public BlocksTest {};

TEST_F(SetBlockTest, ClearingAnEmptyCellFailsSilently) {
    // Block id 0 asks for a clear. With nothing there to remove, the call reports false and plays
    // nothing.
    EXPECT_FALSE(game->set_block({3, 3}, 0, BlockLayer::solid));
    EXPECT_TRUE(sounds.empty());
}

TEST_F(SetBlockTest, ClearingPlaysTheRemovedBlocksTypeAndEmptiesTheMiniMap) {
    put({3, 3}, "DIRT");
    put({3, 2}, "TORCH");  // standing on it makes no difference to a clear
    ASSERT_TRUE(game->set_block({3, 3}, 0, BlockLayer::solid));
    EXPECT_EQ(at({3, 3}), "AIR");
    // The mini-map keeps its own copy of each layer, so a cleared cell has to be checked there as
    // well as through at().
    EXPECT_EQ(game->blocks().mini_map_layer(BlockLayer::solid).get_cell(3, 3), 0);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].type, "dig");
    EXPECT_EQ(sounds[0].sub_type, "grass");
    // The sound comes from the middle of the cell in pixels: with 50-pixel cells, 3 * 50 + 25 =
    // 175 on both axes.
    EXPECT_EQ(sounds[0].position, (Vector2{175, 175}));
    EXPECT_EQ(sounds[0].pitch, 1.0);
}

TEST_F(SetBlockTest, SettingPlaysTheDigTypeOfTheNewBlock) {
    put({0, 1}, "STONE");
    // The glass type digs with the stone sounds (dig_types); wood has no entry and plays itself.
    ASSERT_TRUE(game->set_block({0, 0}, id("GLASS"), BlockLayer::solid));
    ASSERT_TRUE(game->set_block({1, 0}, id("PLANKS_OAK"), BlockLayer::solid));
    // An ASSERT rather than an EXPECT, because the lines after it index the list and must not run
    // on a shorter one.
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].sub_type, "stone");
    EXPECT_EQ(sounds[1].sub_type, "wood");
    EXPECT_EQ(game->blocks().mini_map_layer(BlockLayer::solid).get_cell(0, 0), id("GLASS"));
}

TEST_F(SetBlockTest, AFilledCellRefusesEvenTheSameBlockUnlessPreLoaded) {
    put({2, 2}, "STONE");
    EXPECT_FALSE(game->set_block({2, 2}, id("STONE"), BlockLayer::solid));
    EXPECT_FALSE(game->set_block({2, 2}, id("DIRT"), BlockLayer::solid));
    EXPECT_TRUE(sounds.empty());
    // The fourth argument marks a pre-load write, which skips the occupancy rule. Both refusals
    // above left STONE in place, so this call really does replace a different block.
    EXPECT_TRUE(game->set_block({2, 2}, id("DIRT"), BlockLayer::solid, true));
    EXPECT_EQ(at({2, 2}), "DIRT");
    EXPECT_TRUE(sounds.empty()) << "a pre-load write is silent";
}

TEST_F(SetBlockTest, FarmLandTillsGrassAndDirtInPlaceOnly) {
    for (const char* soil : {"GRASS_BLOCK", "DIRT"}) {
        put({4, 4}, soil);
        EXPECT_TRUE(game->set_block({4, 4}, id("FARM_LAND"), BlockLayer::solid)) << soil;
        EXPECT_EQ(at({4, 4}), "FARM_LAND");
        // Emptied by a pre-load clear, so the second soil is laid in an empty cell and not over
        // the FARM_LAND of the first round.
        game->set_block({4, 4}, 0, BlockLayer::solid, true);
    }
    put({4, 4}, "SAND");
    // SAND is no soil for tilling, so the ordinary rule holds again and the filled cell refuses
    // the block.
    EXPECT_FALSE(game->set_block({4, 4}, id("FARM_LAND"), BlockLayer::solid));
}

TEST_F(SetBlockTest, SupportRulesOfClingingBlocks) {
    struct Case {
        const char* block;
        const char* below;  // solid block under the cell, "" for none
        bool back_wall;     // a back-layer block at the cell
        bool allowed;
    };
    // Each row is tried at cell (5, 5). Rows grow downwards, so the block below is at (5, 6),
    // while the wall shares the cell itself on the back layer.
    const Case cases[] = {
        {"TORCH", "STONE", false, true},         // rule "all": the block below...
        {"TORCH", "", true, true},               // ...or the wall behind
        {"TORCH", "", false, false},
        {"TORCH", "TORCH", false, false},        // never on another clinging block
        {"LADDER", "STONE", false, false},       // rule "back": the wall only
        {"LADDER", "", true, true},
        {"SAPLING_OAK", "DIRT", false, true},    // rule "bottom" with its soils
        {"SAPLING_OAK", "GRASS_BLOCK", false, true},
        {"SAPLING_OAK", "SAND", false, false},
        {"SAPLING_OAK", "DIRT", true, true},
        {"ROSE", "", true, false},               // a wall holds up no flower
        {"ROSE", "STONE", false, true},
        {"WHEAT_STAGE_0", "FARM_LAND", false, true},
        {"WHEAT_STAGE_3", "DIRT", false, false},
        {"REEDS", "SAND", false, true},
        {"REEDS", "GRASS_BLOCK", false, true},
        {"REEDS", "STONE", false, false},
        {"REEDS", "REEDS", false, false},        // supported, but no soil under it
        {"STONE", "", false, true},              // a block that clings to nothing
    };
    for (const Case& c : cases) {
        // All rows fail on the same EXPECT line, so the trace names the row, for example "LADDER
        // over STONE".
        SCOPED_TRACE(std::string(c.block) + " over " + c.below + (c.back_wall ? " with a wall" : ""));
        // Without this wipe, the block, soil or wall of one row would still be there to support or
        // block the next.
        game->blocks().clear();
        // An empty string starts with its terminating zero, so the test is false and nothing is
        // laid below.
        if (*c.below) put({5, 6}, c.below);
        if (c.back_wall) put({5, 5}, "PLANKS_OAK", BlockLayer::back);
        EXPECT_EQ(game->set_block({5, 5}, id(c.block), BlockLayer::solid), c.allowed);
    }
}

TEST_F(SetBlockTest, ReedsOnReedsCountAsSupported) {
    put({0, 9}, "SAND");
    put({0, 8}, "REEDS");
    // This call answers for support alone and not for soil. That is why it says true here, though
    // set_block refuses REEDS over REEDS in the table above.
    EXPECT_TRUE(game->check_has_nearby_solid_block({0, 7}, id("REEDS")));
    put({1, 8}, "REEDS", BlockLayer::no_reach);
    EXPECT_TRUE(game->check_has_nearby_solid_block({1, 7}, id("REEDS")));
    // The same reeds hold up no ROSE: the exception depends on the block that asks, not only on
    // the one below.
    EXPECT_FALSE(game->check_has_nearby_solid_block({0, 7}, id("ROSE")));
}

TEST_F(SetBlockTest, NothingClingsOverAChunkThatIsNotLoaded) {
    // Row 31 is the bottom of chunk row 1; row 32 lies in chunk row 2, not loaded.
    game->blocks().set({0, 32}, BlockLayer::solid, static_cast<int>(id("FARM_LAND")), true);
    // The FARM_LAND written at (0, 32) would satisfy the wheat's soil rule, so the refusal comes
    // from the chunk below not being loaded.
    EXPECT_FALSE(game->set_block({0, 31}, id("WHEAT_STAGE_0"), BlockLayer::solid));
    EXPECT_FALSE(game->set_block({0, 31}, id("TORCH"), BlockLayer::solid));
    EXPECT_TRUE(game->set_block({0, 31}, id("WHEAT_STAGE_0"), BlockLayer::solid, true)) << "pre-load knows no rules";
}

TEST_F(SetBlockTest, LayerNamesChooseTheLayerAndAnyOtherNameIsSolid) {
    // Occupancy is judged per layer: three blocks go into the same cell, and none stands in the
    // way of another.
    EXPECT_TRUE(game->set_block({1, 1}, id("STONE"), BlockLayer::back));
    EXPECT_TRUE(game->set_block({1, 1}, id("LEAVES"), BlockLayer::no_reach));
    EXPECT_TRUE(game->set_block({1, 1}, id("DIRT"), block_layer_or_solid("front")));
    EXPECT_EQ(at({1, 1}, BlockLayer::back), "STONE");
    EXPECT_EQ(at({1, 1}, BlockLayer::no_reach), "LEAVES");
    EXPECT_EQ(at({1, 1}, BlockLayer::solid), "DIRT");
    EXPECT_EQ(game->blocks().mini_map_layer(BlockLayer::back).get_cell(1, 1), id("STONE"));
    EXPECT_EQ(game->blocks().mini_map_layer(BlockLayer::no_reach).get_cell(1, 1), id("LEAVES"));
}

TEST_F(SetBlockTest, BlockBytesFollowTheSolidLayerThenTheNoReachLayer) {
    // Finds a cell's byte, row by row, within its chunk. floor_mod keeps negative cells in 0..15,
    // so x = -3 gives 13 and y = -2 gives 14, where the % operator would give a negative index.
    auto byte = [&](GridPos c) {
        return game->chunks().make_bytes(chunk_of_cell(c))
                                                    [static_cast<std::size_t>(floor_mod(c.y, 16) * 16 + floor_mod(c.x, 16))];
    };
    const GridPos cell{-3, -2};  // chunk (-1, -1), index 14 * 16 + 13
    put(cell, "STONE");
    put(cell, "LEAVES", BlockLayer::no_reach);
    EXPECT_EQ(byte(cell), id("STONE"));
    ASSERT_TRUE(game->set_block(cell, 0, BlockLayer::no_reach));
    EXPECT_EQ(byte(cell), id("STONE")) << "clearing one layer keeps the other's block";
    put(cell, "LEAVES", BlockLayer::no_reach);
    ASSERT_TRUE(game->set_block(cell, 0, BlockLayer::solid));
    EXPECT_EQ(byte(cell), id("LEAVES"));
    put(cell, "PLANKS_OAK", BlockLayer::back);
    EXPECT_EQ(byte(cell), id("LEAVES")) << "the back layer never touches the bytes";
    ASSERT_TRUE(game->set_block(cell, 0, BlockLayer::no_reach));
    // PLANKS_OAK is still on the back layer here, yet the byte falls to 0 once the solid and
    // no-reach blocks are both gone.
    EXPECT_EQ(byte(cell), 0);
}

TEST_F(SetBlockTest, ALoadedChunkPacksItsBytesByTheSameRule) {
    // Chunk (2, 0): cells 0..2 of its top row, then one change through set_block.
    ChunkBlocks blocks;
    // The first index is the row and the second the column, so [0][1] ends up in byte 1.
    blocks.blocks[0][0] = id("STONE");
    blocks.no_reach_blocks[0][0] = id("LEAVES");
    blocks.no_reach_blocks[0][1] = id("LOG_OAK");
    blocks.back_blocks[0][2] = id("PLANKS_OAK");
    game->set_chunk({2, 0}, blocks);
    // Kept as a reference on purpose: the last check reads the change made by set_block through
    // it, without asking for the bytes again.
    const auto& bytes = game->chunks().make_bytes(GridPos{2, 0});
    EXPECT_EQ(bytes[0], id("STONE")) << "the solid block first, as set_block has it";
    EXPECT_EQ(bytes[1], id("LOG_OAK"));
    EXPECT_EQ(bytes[2], 0) << "the back layer never counts";
    // Cell (32, 0) is 2 * 16 + 0, the first cell of chunk (2, 0), and so byte 0. With the solid
    // block gone, the leaves beneath it in rank show.
    ASSERT_TRUE(game->set_block({32, 0}, 0, BlockLayer::solid));
    EXPECT_EQ(bytes[0], id("LEAVES"));
}

TEST_F(SetBlockTest, TheDedicatedServerKeepsBlockBytesButNoMiniMap) {
    static_load().run().is_dedicated_server = true;
    ASSERT_TRUE(game->set_block({2, 3}, id("STONE"), BlockLayer::solid));
    EXPECT_EQ(game->blocks().mini_map_layer(BlockLayer::solid).get_cell(2, 3), 0);
    // Row 3, column 2 of chunk (0, 0) is byte 3 * 16 + 2 = 50.
    EXPECT_EQ(game->chunks().make_bytes(GridPos{0, 0})[3 * 16 + 2], id("STONE"));
}

TEST_F(SetBlockTest, IdsOutsideTheTableAreRefusedEvenSilently) {
    for (std::int64_t bad : {std::int64_t{-1}, std::int64_t{9999}, std::int64_t{70000}}) {
        EXPECT_FALSE(game->set_block({0, 0}, bad, BlockLayer::solid)) << bad;
        // Pre-load skips the support and occupancy rules, but the id must still be one the block
        // table has.
        EXPECT_FALSE(game->set_block({0, 0}, bad, BlockLayer::solid, true)) << bad;
    }
    // A false result alone would not show that nothing was written; the empty layer does.
    EXPECT_EQ(game->blocks().layer(BlockLayer::solid).cell_count(), 0u);
    // Cells no walk can reach are refused too: their neighbours would overflow.
    EXPECT_FALSE(game->set_block({INT64_MAX, 0}, id("STONE"), BlockLayer::solid, true));
    EXPECT_FALSE(game->set_block({0, INT64_MIN}, id("STONE"), BlockLayer::solid));
}

}  // namespace
}  // namespace stratum::test
