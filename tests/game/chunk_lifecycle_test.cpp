// Chunks coming and going around a walking player, their saving on expiry,
// and beings crossing chunk borders.
#include "GameFixture.h"

namespace stratum::test {
namespace {

// A single-player game with render distance 1 whose start has finished:
// the player stands in chunk (0, -1) with its 3 x 3 square loaded.
class ChunkLifecycle : public GameFixture {
protected:
    PlayerEntity* player = nullptr;

    void SetUp() override {
        GameFixture::SetUp();
        write_options(Value::object({{"render_chunk", "1"}}));
        make_world();
        start_game();
        // The pre-load pass, then the loading screen's second.
        run(5 * Game::CHUNK_STEP_FRAMES + 70);
        player = game->get_local_player();
        ASSERT_NE(player, nullptr);
        ASSERT_EQ(game->chunks().size(), 9u);
        ASSERT_FALSE(game->is_game_frozen);
    }

    bool loaded(std::int64_t x, std::int64_t y) const {
        const Chunk* record = game->chunks().record({x, y});
        return record && record->is_loaded;
    }

    FakeItem* drop_item(Vector2 at) {
        Entity* e = game->create_entity(Value::array({"item", "DIRT", vec2(at.x, at.y), 3, 0, 2, random_uuid_v4()}));
        return dynamic_cast<FakeItem*>(e);
    }
};

TEST(ChunkPosition, NegativeCellsBelongToTheChunkBelowZero) {
    struct Case {
        std::int64_t cell;
        std::int64_t chunk;
    };
    for (const Case c : {Case{0, 0}, {15, 0}, {16, 1}, {-1, -1}, {-16, -1}, {-17, -2}, {-32, -2}, {-33, -3}}) {
        EXPECT_EQ(Game::get_chunk_position({c.cell, c.cell}), (GridPos{c.chunk, c.chunk})) << c.cell;
        // A point in pixels goes through the cell under it.
        EXPECT_EQ(chunk_of_point(c.cell * 50.0, c.cell * 50.0 + 49.0), (GridPos{c.chunk, c.chunk})) << c.cell;
    }
}

TEST_F(ChunkLifecycle, StandingStillStartsNoPassAndAStepRightLoadsTheNewColumn) {
    run(120);
    EXPECT_EQ(game->chunks().size(), 9u);
    EXPECT_EQ(game->player_last_chunk, (GridPos{0, -1}));

    player->position = {800 + 25, -21};  // chunk (1, -1)
    game->update_chunk_timer = 0;       // the next nearby-chunk check is due
    run(1);
    EXPECT_TRUE(loaded(2, -2));
    EXPECT_FALSE(loaded(2, -1));
    EXPECT_FALSE(loaded(2, 0));
    run(90);
    EXPECT_TRUE(loaded(2, -1));
    EXPECT_TRUE(loaded(2, 0));
    EXPECT_EQ(game->player_last_chunk, (GridPos{1, -1}));

    // The column left behind expires 5 s after it left the range, then goes
    // one chunk every 30 frames, each saved before it is freed.
    const std::string file = chunk_file(-1, -2);
    std::filesystem::remove(file);
    run_seconds(3.0);
    EXPECT_TRUE(game->chunks().contains(GridPos{-1, -2}));
    run_seconds(2.5);
    EXPECT_FALSE(game->chunks().contains(GridPos{-1, -2}));
    EXPECT_FALSE(game->chunks().contains(GridPos{-1, -1}));
    EXPECT_FALSE(game->chunks().contains(GridPos{-1, 0}));
    EXPECT_FALSE(game->chunks().find(GridPos{-1, -2}) && game->chunks().find(GridPos{-1, -2})->expiry);
    EXPECT_FALSE(game->chunks().bytes(GridPos{-1, -2}));
    EXPECT_FALSE(game->blocks().layer(BlockLayer::solid).has_chunk(-1, 0));
    flush_writes();
    EXPECT_TRUE(file_exists(file));
    EXPECT_EQ(game->loaded_chunk_num, 9);
    for (std::int64_t x = 0; x <= 2; ++x)
        for (std::int64_t y = -2; y <= 0; ++y) EXPECT_TRUE(loaded(x, y)) << x << "," << y;
}

TEST_F(ChunkLifecycle, ExpiredChunkIsSavedWithItsBeingsThenFreedWithThem) {
    FakeItem* item = drop_item({-800 + 100, -700});  // chunk (-1, -1)
    ASSERT_NE(item, nullptr);
    const std::string uuid = item->uuid;
    EXPECT_EQ(game->chunks().record(GridPos{-1, -1})->entity_list, std::vector<std::string>{uuid});
    const NodeHandle<Entity> handle(item);

    player->position = {2 * 800 + 25, -21};  // far enough that column -1 leaves
    run_seconds(5.0 + 2.0);
    EXPECT_FALSE(game->chunks().contains(GridPos{-1, -1}));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(game->entities().find(uuid));

    flush_writes();
    ConfigFile saved;
    ASSERT_EQ(saved.load_encrypted(chunk_file(-1, -1), static_load().CONFIG_PASSWORD), ConfigFile::LoadResult::ok);
    EXPECT_EQ(saved.get_value("chunk", "entity_list"), Value::array({uuid}));
    const Value record = saved.get_value("entity", uuid);
    ASSERT_TRUE(record.is_array());
    EXPECT_EQ(record[0], "item");
    EXPECT_EQ(record[1], "DIRT");
    EXPECT_EQ(record[2], 3);

    // Walking back brings it in again, with its item.
    player->position = {25, -21};
    run(10 * Game::CHUNK_STEP_FRAMES);
    EXPECT_TRUE(loaded(-1, -1));
    Entity* back = game->get_entity(uuid);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->get_entity_name(), "DIRT");
}

// Beings that leave a chunk (destroyed, or gone to a neighbour) leave its
// list; the rest keep the order they came in, which is the order its file
// writes, and one that moves within its chunk keeps its place.
TEST_F(ChunkLifecycle, AChunksListKeepsItsOrderThroughRemovals) {
    std::vector<FakeItem*> items;
    for (int i = 0; i < 8; ++i) items.push_back(drop_item({100.0 + 60.0 * i, -300}));  // chunk (0, -1)
    std::vector<std::string> expected;
    for (FakeItem* item : items) {
        ASSERT_NE(item, nullptr);
        expected.push_back(item->uuid);
    }
    const Chunk* record = game->chunks().record(GridPos{0, -1});
    ASSERT_EQ(record->entity_list, expected);

    items[5]->destroy_entity(Value::array());
    items[0]->destroy_entity(Value::array());
    items[3]->position = {810, -300};  // into (1, -1)
    items[6]->position = {160, -310};  // within (0, -1)
    run(1);
    expected = {expected[1], expected[2], expected[4], expected[6], expected[7]};
    EXPECT_EQ(record->entity_list, expected);
    EXPECT_EQ(game->chunks().record(GridPos{1, -1})->entity_list, std::vector<std::string>{items[3]->uuid});

    game->save_chunk(GridPos{0, -1});
    flush_writes();
    ConfigFile saved;
    ASSERT_EQ(saved.load_encrypted(chunk_file(0, -1), static_load().CONFIG_PASSWORD), ConfigFile::LoadResult::ok);
    Value listed = Value::array();
    for (const auto& uuid : expected) listed.push_back(uuid);
    EXPECT_EQ(saved.get_value("chunk", "entity_list"), listed);
}

TEST_F(ChunkLifecycle, ChunkBackInRangeDuringItsWaitIsKept) {
    // Away just long enough for the left column to expire ...
    player->position = {800 + 25, -21};
    run_seconds(5.0 + 0.1);
    ASSERT_TRUE(game->chunks().contains(GridPos{-1, -2}));
    // ... and back (a teleport) while the first of them waits its 30 frames.
    player->position = {25, -21};
    run(Game::CHUNK_STEP_FRAMES + 5);
    EXPECT_TRUE(loaded(-1, -2));
    EXPECT_TRUE(loaded(-1, -1));
    EXPECT_TRUE(loaded(-1, 0));
    run_seconds(8.0);
    for (const GridPos chunk : {GridPos{-1, -2}, GridPos{-1, -1}, GridPos{-1, 0}})
        EXPECT_GT(game->chunks().find(chunk)->expiry.value_or(0), 0.0) << chunk_key(chunk);
    EXPECT_TRUE(loaded(-1, -2));
    EXPECT_FALSE(player->is_frozen);
}

TEST_F(ChunkLifecycle, BeingsMoveBetweenChunkListsOrWaitAtTheBorderOfAChunkNotReady) {
    FakeItem* item = drop_item({700, -300});  // chunk (0, -1)
    ASSERT_NE(item, nullptr);
    const std::string uuid = item->uuid;
    for (auto& [pos, chunk] : game->chunks()) chunk.record.is_to_save = false;

    // Into the loaded neighbour (1, -1): its list gains it, the old one loses
    // it, and both are marked to save.
    item->position = {810, -300};
    run(1);
    EXPECT_EQ(item->chunk_pos, (GridPos{1, -1}));
    EXPECT_EQ(game->chunks().record(GridPos{1, -1})->entity_list, std::vector<std::string>{uuid});
    EXPECT_TRUE(game->chunks().record(GridPos{0, -1})->entity_list.empty());
    EXPECT_TRUE(game->chunks().record(GridPos{1, -1})->is_to_save);
    EXPECT_TRUE(game->chunks().record(GridPos{0, -1})->is_to_save);

    // Into (2, -1), which is not loaded: frozen back at its last place inside
    // its own chunk, until that chunk is set.
    item->position = {1590, -300};
    run(1);
    item->position = {1610, -300};
    run(1);
    EXPECT_TRUE(item->is_frozen);
    EXPECT_EQ(item->position, Vector2(1590, -300));
    EXPECT_EQ(item->chunk_pos, (GridPos{1, -1}));
    ASSERT_NE(game->entities().waiting_for(GridPos{2, -1}), nullptr);
    EXPECT_EQ(*game->entities().waiting_for(GridPos{2, -1}), std::vector<std::string>{uuid});

    game->set_chunk({2, -1}, static_load().world_store().generate_chunk({2, -1}, "1", "flat"));
    EXPECT_FALSE(item->is_frozen);
    EXPECT_EQ(game->entities().waiting_for(GridPos{2, -1}), nullptr);
    item->position = {1610, -300};
    run(1);
    EXPECT_EQ(item->chunk_pos, (GridPos{2, -1}));
}

// Beings that cross in the same frame join the lists in uuid order, whatever
// order they came in and however removals reshuffled the scene's own list of
// beings; the removed ones are found no more, the others still are.
TEST_F(ChunkLifecycle, BeingsCrossingTogetherJoinInUuidOrder) {
    auto drop_as = [&](const std::string& uuid, Vector2 at) {
        return game->create_entity(Value::array({"item", "DIRT", vec2(at.x, at.y), 3, 0, 2, uuid}));
    };
    const std::vector<std::string> left = {"f0", "e0", "d0", "c0", "b0", "a0"};   // in chunk (0, -1)
    const std::vector<std::string> right = {"z1", "y1", "x1", "w1"};             // in chunk (1, -1)
    std::vector<Entity*> made;
    for (std::size_t i = 0; i < left.size(); ++i) made.push_back(drop_as(left[i], {100.0 + 60.0 * i, -300}));
    for (std::size_t i = 0; i < right.size(); ++i) made.push_back(drop_as(right[i], {900.0 + 60.0 * i, -300}));
    for (Entity* e : made) ASSERT_NE(e, nullptr);
    run(1);
    made[0]->destroy_entity(Value::array());  // "f0"
    made[7]->destroy_entity(Value::array());  // "y1"
    EXPECT_EQ(game->get_entity("f0"), nullptr);
    EXPECT_EQ(game->get_entity("y1"), nullptr);
    for (const char* kept : {"e0", "d0", "c0", "b0", "a0", "z1", "x1", "w1"})
        EXPECT_NE(game->get_entity(kept), nullptr) << kept;

    // Into the loaded (1, -1) and the unloaded (2, -1), all in one frame.
    for (std::size_t i = 1; i < left.size(); ++i) made[i]->position = {810.0 + 10.0 * i, -300};
    for (std::size_t i : {6u, 8u, 9u}) made[i]->position = {1610.0 + 10.0 * i, -300};
    run(1);
    EXPECT_TRUE(game->chunks().record(GridPos{0, -1})->entity_list.empty());
    EXPECT_EQ(game->chunks().record(GridPos{1, -1})->entity_list,
              (std::vector<std::string>{"z1", "x1", "w1", "a0", "b0", "c0", "d0", "e0"}));
    ASSERT_NE(game->entities().waiting_for(GridPos{2, -1}), nullptr);
    EXPECT_EQ(*game->entities().waiting_for(GridPos{2, -1}), (std::vector<std::string>{"w1", "x1", "z1"}));
}

TEST_F(ChunkLifecycle, SetChunkAndFreeChunkKeepLayersBytesAndCountersInStep) {
    const GridPos pos{5, 5};
    ChunkBlocks blocks;
    const std::int64_t stone = static_load().get_block_id_by_name("STONE");
    const std::int64_t leaves = static_load().get_block_id_by_name("LEAVES");
    blocks.blocks[2][3] = stone;     // cell (83, 82)
    blocks.no_reach_blocks[2][3] = leaves;
    blocks.blocks[0][0] = stone;
    blocks.back_blocks[15][15] = stone;
    game->set_chunk(pos, blocks);
    EXPECT_EQ(game->blocks().layer(BlockLayer::solid).get_cell(83, 82), stone);
    EXPECT_EQ(game->blocks().layer(BlockLayer::no_reach).get_cell(83, 82), leaves);
    EXPECT_EQ(game->blocks().layer(BlockLayer::back).get_cell(95, 95), stone);
    EXPECT_EQ(game->blocks().mini_map_layer(BlockLayer::solid).get_cell(80, 80), stone);
    const auto& bytes = game->chunks().bytes(GridPos{5, 5})[0];
    EXPECT_EQ(bytes[2 * 16 + 3], stone);   // the solid block first, as set_block has it
    EXPECT_EQ(bytes[0], stone);
    EXPECT_EQ(bytes[15 * 16 + 15], 0);     // the wall behind has no byte
    EXPECT_TRUE(game->chunks().record(GridPos{5, 5})->is_loaded);

    const std::int64_t before = game->loaded_chunk_num;
    game->free_chunk(pos);
    EXPECT_EQ(game->loaded_chunk_num, before - 1);
    EXPECT_EQ(game->blocks().layer(BlockLayer::solid).get_cell(83, 82), 0);
    EXPECT_EQ(game->blocks().mini_map_layer(BlockLayer::back).get_cell(95, 95), 0);
    EXPECT_FALSE(game->chunks().bytes(GridPos{5, 5}));
    const Chunk* freed = game->chunks().record(GridPos{5, 5});
    EXPECT_FALSE(freed && freed->is_loaded);

    // A chunk that came with no solid layer gets its bytes only.
    game->set_chunk({6, 6}, blocks, false);
    EXPECT_TRUE(game->chunks().bytes(GridPos{6, 6}));
    EXPECT_FALSE(game->chunks().contains(GridPos{6, 6}));
    EXPECT_EQ(game->blocks().layer(BlockLayer::solid).get_cell(96, 96), 0);
}

// On a host a freed chunk's beings go on every peer, not on the host alone.
class HostChunks : public GameFixture {};

TEST_F(HostChunks, FreeingAChunkDestroysItsBeingsOnEveryPeer) {
    write_options(Value::object({{"render_chunk", "1"}}));
    make_world();
    static_load().run().is_muti_mode = true;
    auto net = std::make_unique<RecordingNetwork>(1);
    RecordingNetwork* relay = net.get();
    start_game(nullptr, std::move(net));
    run(5 * Game::CHUNK_STEP_FRAMES + 70);
    Entity* item = game->create_entity(Value::array({"item", "DIRT", vec2(-800 + 100, -700), 3, 0, 2, "host-item"}));
    ASSERT_NE(item, nullptr);
    relay->relayed.clear();
    game->free_chunk({-1, -1});
    EXPECT_TRUE(item->get_is_freed());
    ASSERT_EQ(relay->relayed.size(), 1u);
    EXPECT_EQ(relay->relayed[0].uuid, "host-item");
    EXPECT_EQ(relay->relayed[0].name, "destroy_entity");
}

}  // namespace
}  // namespace stratum::test
