// Chunk files: their names, writing through set_kst_value and save_chunk,
// reading back through get_kst_value, and what save_world writes.
#include <atomic>
#include <limits>

#include "WorldFixture.h"

namespace stratum {
namespace {

using test::WorldTest;

ChunkBlocks sample_layers() {
    ChunkBlocks b;
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 16; ++j) {
            // The values run from 0 to 42 and start again: cell [2][10] holds 42 and [2][11] holds
            // 0. Cell [0][1] is 1 but [1][0] is 16, so a grid stored with its axes swapped would
            // not compare equal.
            b.blocks[i][j] = (i * 16 + j) % 43;
            // A chequerboard, 0 where i + j is even and 14 where it is odd.
            b.no_reach_blocks[i][j] = (i + j) % 2 ? 14 : 0;
            // Indices 9 to 15 hold 1. Each layer has its own pattern, so two layers exchanged on
            // the way would be noticed.
            b.back_blocks[i][j] = i > 8 ? 1 : 0;
        }
    return b;
}

TEST(ChunkFileName, OnlyTheFormTheGameWritesNamesAChunk) {
    EXPECT_EQ(WorldFiles::chunk_file_name(-1, 0), "r.-1.0.kst");
    const auto pos = WorldFiles::parse_chunk_file_name("r.-12.345.kst");
    ASSERT_TRUE(pos);
    EXPECT_EQ((*pos)[0], -12);
    EXPECT_EQ((*pos)[1], 345);
    // "r.01.0.kst" and "r.-0.0.kst" would be second names for chunks that already have one. The
    // twenty-digit number does not fit 64 bits and must be refused, not wrapped. The names ending
    // in or holding ".tmp" are temporaries that must not be taken for chunks.
    for (const char* bad : {"r.01.0.kst", "r.-0.0.kst", "r.1.kst", "r.1.2.3.kst", "r..2.kst", "r.a.2.kst",
                            "r.1.2.kst.tmp", ".r.1.2.kst.tmp.5.0", "x.1.2.kst", "r.+1.2.kst",
                            "r.99999999999999999999.0.kst", "r.1.2.KST", "r. 1.2.kst"}) {
        EXPECT_FALSE(WorldFiles::parse_chunk_file_name(bad)) << bad;
    }
}

TEST_F(WorldTest, SetKstValueWritesTheTwelveKeysInOrderEmptyUnlessGiven) {
    ConfigFile f;
    // dirt_list is given alone and still lands in its fixed place as the fifth key. "extra" is not
    // one of the twelve, so it is kept but follows them.
    sl->world_store().set_kst_value(f, Value::object({{"dirt_list", Value::array({vec2i(1, 2)})}, {"extra", 5}}));
    EXPECT_EQ(f.get_section_keys("chunk"),
              (std::vector<std::string>{"blocks", "no_reach_blocks", "back_blocks", "entity_list", "dirt_list",
                                        "grass_block_list", "seed_list", "sapling_list", "leaves_list",
                                        "farm_land_list", "sugar_cane_list", "sign_dict", "extra"}));
    EXPECT_EQ(f.get_value("chunk", "blocks"), Value::array());
    EXPECT_EQ(f.get_value("chunk", "dirt_list"), Value::array({vec2i(1, 2)}));
}

TEST_F(WorldTest, AChunkWrittenWithOnlyItsLayersReadsBackWithEmptyListsSignsAndEntities) {
    ConfigFile f;
    const ChunkBlocks layers = sample_layers();
    sl->world_store().set_kst_value(f, Value::object({{"blocks", grid_to_value(layers.blocks)},
                                        {"no_reach_blocks", grid_to_value(layers.no_reach_blocks)},
                                        {"back_blocks", grid_to_value(layers.back_blocks)}}));
    // Written through ConfigFile and not save_chunk, so the reading side is tested on its own.
    ASSERT_TRUE(f.save_encrypted(chunk_path(-1, 0).string(), sl->CONFIG_PASSWORD));

    const KstValue got = sl->world_store().get_kst_value({-1, 0});
    ASSERT_TRUE(got.ok);
    EXPECT_EQ(got.layers, layers);
    EXPECT_TRUE(got.chunk.entity_list.empty());
    EXPECT_TRUE(got.chunk.dirt_list.empty());
    EXPECT_TRUE(got.chunk.sign_dict.empty());
    // The record keeps no entity section at all when none was written, so code using it has to ask
    // before reading.
    EXPECT_FALSE(got.record.has_section("entity"));
}

TEST_F(WorldTest, SaveChunkRoundTripsListsSignsAndEveryKindOfEntity) {
    Chunk& c = game.add_chunk(2, -3, sample_layers());
    c.dirt_list = {{1, 2}, {3, 4}};
    c.grass_block_list = {{0, 15}};
    c.seed_list = {{5, 5}};
    c.sapling_list = {{6, 6}};
    c.leaves_list = {{-2, 17}};  // leaves marked from the chunk beside
    c.farm_land_list = {{7, 7}};
    c.sugar_cane_list = {{8, 8}};
    // The key lies outside the chunk's own 0 to 15 and the text has a line break. The second sign
    // is empty and must still come back as an entry.
    c.set_sign({-3, -4}, "hello\nworld");
    c.set_sign({0, 0}, "");

    test::FakeEntity& item = game.add_entity(c, "u-item", "item");
    item.name = "COAL";
    item.amount = 12;
    // Halves and quarters are exact in binary, so the positions can be compared for equality after
    // the round trip.
    item.position = {1650.5, -2375.25};
    test::FakeEntity& arrow = game.add_entity(c, "u-arrow", "arrow");
    arrow.name = "u-arrow";
    arrow.position = {1700, -2300};
    // The two velocities differ, so writing one in place of the other would show.
    arrow.velocity = {0, 0};
    arrow.current_velocity = {1200.5, -3};
    arrow.shooter_type = "player";
    arrow.shooter_uuid = "u-player";
    arrow.shooter_name = "Alex";
    arrow.undead_damage = true;
    test::FakeEntity& pig = game.add_entity(c, "u-pig", "pig");
    pig.name = "Pinky";
    pig.position = {1610, -2350};
    pig.health = 7;

    ASSERT_TRUE(sl->world_store().save_chunk(game, {2, -3}));
    // Saving queues the bytes for the writer. After this wait the read below sees the finished
    // file.
    sl->world_store().wait_for_writes();
    const KstValue got = sl->world_store().get_kst_value({2, -3});
    ASSERT_TRUE(got.ok);
    EXPECT_EQ(got.layers, sample_layers());
    // The order of the list is kept, not only its members.
    EXPECT_EQ(got.chunk.entity_list, (std::vector<std::string>{"u-item", "u-arrow", "u-pig"}));
    EXPECT_EQ(got.chunk.dirt_list, c.dirt_list);
    EXPECT_EQ(got.chunk.grass_block_list, c.grass_block_list);
    EXPECT_EQ(got.chunk.seed_list, c.seed_list);
    EXPECT_EQ(got.chunk.sapling_list, c.sapling_list);
    EXPECT_EQ(got.chunk.leaves_list, c.leaves_list);
    EXPECT_EQ(got.chunk.farm_land_list, c.farm_land_list);
    EXPECT_EQ(got.chunk.sugar_cane_list, c.sugar_cane_list);
    EXPECT_EQ(got.chunk.sign_dict, c.sign_dict);

    // The layout of a record depends on the type. An item holds type, name, amount and position.
    EXPECT_EQ(got.record.get_value("entity", "u-item"), Value::parse(R"(["item", "COAL", 12, [1650.5, -2375.25]])"));
    // An arrow holds type, name, position, both velocities, the shooter's type, uuid and name, and
    // last the undead damage flag.
    EXPECT_EQ(got.record.get_value("entity", "u-arrow"),
              Value::parse(R"(["arrow", "u-arrow", [1700.0, -2300.0], [0.0, 0.0], [1200.5, -3.0], "player",
                               "u-player", "Alex", true])"));
    // A mob such as the pig holds type, name, position and health, with no amount.
    EXPECT_EQ(got.record.get_value("entity", "u-pig"), Value::parse(R"(["pig", "Pinky", [1610.0, -2350.0], 7])"));

    // Reading into the loaded record replaces the lists and signs, clears the
    // mark and leaves the entity list to the entities.
    Chunk loaded;
    // Filled with values the file does not have, so it is visible what apply_to replaces and what
    // it leaves.
    loaded.is_to_save = true;
    loaded.entity_list = {"someone"};
    loaded.dirt_list = {{9, 9}};
    got.apply_to(loaded);
    EXPECT_FALSE(loaded.is_to_save);
    EXPECT_EQ(loaded.dirt_list, c.dirt_list);
    EXPECT_EQ(loaded.sign_dict, c.sign_dict);
    EXPECT_EQ(loaded.entity_list, (std::vector<std::string>{"someone"}));
}

TEST_F(WorldTest, SaveChunkDropsUnknownUuidsAndListsWithoutRecordTheEntitiesNotSaved) {
    Chunk& c = game.add_chunk(0, 0);
    game.add_entity(c, "u-dead", "zombie").dead = true;
    test::FakeEntity& skeleton_arrow = game.add_entity(c, "u-sk-arrow", "arrow");
    // This arrow is neither dead nor freed. Its skeleton shooter alone keeps it from getting a
    // record.
    skeleton_arrow.shooter_type = "skeleton";
    game.add_entity(c, "u-freed", "item").freed = true;
    std::vector<std::string> listed = c.entity_list;
    // Puts a uuid with no entity behind it in second place: u-dead, u-gone, u-sk-arrow, u-freed.
    // From the middle, its removal also shows that the others keep their order.
    listed.insert(listed.begin() + 1, "u-gone");
    c.entity_list = listed;
    // Added after the list was assigned back, since add_entity appends to it and the assignment
    // would overwrite an earlier entry.
    game.add_entity(c, "u-cow", "cow");

    ASSERT_TRUE(sl->world_store().save_chunk(game, {0, 0}));
    sl->world_store().wait_for_writes();
    const std::vector<std::string> kept = {"u-dead", "u-sk-arrow", "u-freed", "u-cow"};
    // Saving tidies the list of the live chunk too, not just the copy in the file.
    EXPECT_EQ(c.entity_list, kept);
    const KstValue got = sl->world_store().get_kst_value({0, 0});
    ASSERT_TRUE(got.ok);
    EXPECT_EQ(got.chunk.entity_list, kept);
    // Three of the four listed uuids have no record, so a reader must expect listed entities
    // without data.
    EXPECT_EQ(got.record.get_section_keys("entity"), (std::vector<std::string>{"u-cow"}));
}

TEST_F(WorldTest, ChunkFilesThatDoNotLoadReadAsFalse) {
    EXPECT_FALSE(sl->world_store().get_kst_value({5, 5}).ok);  // missing

    ConfigFile f;
    sl->world_store().set_kst_value(f, Value::object());
    ASSERT_TRUE(f.save_encrypted(chunk_path(5, 5).string(), "AB1234567890"));
    EXPECT_FALSE(sl->world_store().get_kst_value({5, 5}).ok);  // another pass phrase

    ASSERT_TRUE(f.save_encrypted(chunk_path(5, 5).string(), sl->CONFIG_PASSWORD));
    // Proves that the file loads while intact, so the failures below come from the damage alone.
    ASSERT_TRUE(sl->world_store().get_kst_value({5, 5}).ok);
    const std::string bytes = test::read_bytes(chunk_path(5, 5));
    // One missing byte is enough to refuse the whole file; no part of it is used.
    test::write_bytes(chunk_path(5, 5), bytes.substr(0, bytes.size() - 1));
    EXPECT_FALSE(sl->world_store().get_kst_value({5, 5}).ok);  // truncated
    test::write_bytes(chunk_path(5, 5), "");
    EXPECT_FALSE(sl->world_store().get_kst_value({5, 5}).ok);

    sl->run().region_path.clear();  // no world selected
    EXPECT_FALSE(sl->world_store().get_kst_value({5, 5}).ok);
}

TEST_F(WorldTest, MalformedContentOfAnAuthenticFileReadsAsDefaults) {
    ConfigFile f;
    // Row 0 reads as 1, 2, 0, 0, 3 and then zeros: text and null become 0 and 3.7 is cut to 3. In
    // the last row the cell is itself a list, so it reads as 0 and not 5.
    f.set_value("chunk", "blocks", Value::parse(R"([[1, 2, "x", null, 3.7], "row", [], [[5]]])"));
    f.set_value("chunk", "back_blocks", "not a grid");
    // Only entries of exactly two numbers count as cells, so [3] and [4, 5, 6] are dropped whole
    // and not padded or cut.
    f.set_value("chunk", "dirt_list", Value::parse(R"([[1, 2], [3], "x", [4, 5, 6], [7, 8]])"));
    f.set_value("chunk", "sign_dict", Value::parse(R"([[[1, 2], "ok"], [[1], "bad"], "bad"])"));
    f.set_value("chunk", "entity_list", Value::parse(R"(["a", 5, null, "b"])"));
    ASSERT_TRUE(f.save_encrypted(chunk_path(1, 1).string(), sl->CONFIG_PASSWORD));

    const KstValue got = sl->world_store().get_kst_value({1, 1});
    // Bad content does not make the read fail. The flag tells whether the file could be opened and
    // decrypted, and each broken value falls back by itself.
    ASSERT_TRUE(got.ok);
    EXPECT_EQ(got.layers.blocks[0][0], 1);
    EXPECT_EQ(got.layers.blocks[0][2], 0);
    EXPECT_EQ(got.layers.blocks[0][4], 3);
    EXPECT_EQ(got.layers.blocks[3][0], 0);
    EXPECT_EQ(got.layers.back_blocks, BlockGrid{});
    EXPECT_EQ(got.layers.no_reach_blocks, BlockGrid{});
    EXPECT_EQ(got.chunk.dirt_list, (Chunk::CellList{{1, 2}, {7, 8}}));
    EXPECT_EQ(got.chunk.sign_dict.size(), 1u);
    EXPECT_EQ(got.chunk.entity_list, (std::vector<std::string>{"a", "b"}));
}

TEST_F(WorldTest, CellsOutsideTheChunksReachAreDroppedOnReading) {
    // The extreme values show that the range check does not wrap. The smallest one is written as
    // -big - 1 because big + 1 would overflow.
    constexpr std::int64_t big = std::numeric_limits<std::int64_t>::max();
    struct Case {
        const char* list;
        std::int64_t x, y;
        bool kept;
    };
    // Most lists accept 0 to 15 on both axes. Leaves reach two cells further each way, -2 to 17,
    // so (-2, 17) stays while (-3, 0) and (5, 18) go.
    const Case cases[] = {
        {"dirt_list", 0, 0, true},           {"dirt_list", 15, 15, true},
        {"dirt_list", 16, 0, false},         {"dirt_list", 0, -1, false},
        {"sugar_cane_list", big, 3, false},  {"seed_list", 3, -big - 1, false},
        {"leaves_list", -2, 17, true},       {"leaves_list", 17, -2, true},
        {"leaves_list", -3, 0, false},       {"leaves_list", 5, 18, false},
        {"grass_block_list", 7, 7, true},    {"farm_land_list", -1, 4, false},
        {"sapling_list", 2, 16, false},
    };
    ConfigFile f;
    for (const Case& c : cases) {
        // A list occurs in several cases, so each cell is added to what is already there.
        // dirt_list ends up with four cells, of which two survive the read.
        Value list = f.get_value("chunk", c.list, Value::array());
        list.push_back(vec2i(c.x, c.y));
        f.set_value("chunk", c.list, list);
    }
    ASSERT_TRUE(f.save_encrypted(chunk_path(2, 2).string(), sl->CONFIG_PASSWORD));

    const KstValue got = sl->world_store().get_kst_value({2, 2});
    ASSERT_TRUE(got.ok);
    for (const Case& c : cases) {
        const Chunk::CellList* list = got.chunk.cell_list(c.list);
        // Asserted, because the next line dereferences the pointer.
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(Chunk::has_cell(*list, {c.x, c.y}), c.kept) << c.list << " (" << c.x << ", " << c.y << ")";
    }
}

// The hook may count on the writer thread while the test body reads the result, hence atomics.
std::atomic<int> level_writes{0};
std::atomic<int> chunk_writes{0};
// Called with the temporary and the final path just before the rename. Returning true lets the
// write finish; false makes it fail.
bool count_writes(const std::string&, const std::string& final_path) {
    if (final_path.ends_with("/level.dat")) ++level_writes;
    if (final_path.ends_with(".kst")) ++chunk_writes;
    return true;
}

TEST_F(WorldTest, SaveWorldWritesEachMarkedChunkAndLevelDatOncePerChunkAndOnceMore) {
    // Marked for saving, unlike the chunk at (7, 7), which must get no file.
    for (int k = 0; k < 3; ++k) game.add_chunk(k, 0).is_to_save = true;
    game.add_chunk(7, 7);  // not marked
    game.info["seed"] = "31337";
    game.info["gamemode"] = "creative";
    game.ticks = 12000;
    game.day = 4;

    // The counters are global and keep their values when the test is repeated in one process.
    level_writes = 0;
    chunk_writes = 0;
    detail::before_rename_hook = &count_writes;
    const bool ok = sl->world_store().save_world(game);
    // The hook stays in place until the queue is empty, or late writes would go uncounted.
    sl->world_store().wait_for_writes();
    // Removed before the assertion, since a failing ASSERT leaves the test at once and the hook
    // would stay set for the next one.
    detail::before_rename_hook = nullptr;
    ASSERT_TRUE(ok);
    EXPECT_EQ(chunk_writes, 3);
    // One write with each of the three chunks and one at the end make four.
    EXPECT_EQ(level_writes, 4);
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(game.chunks[chunk_key(k, 0)].is_to_save);
    EXPECT_FALSE(std::filesystem::exists(chunk_path(7, 7)));

    const LevelDat level = sl->world_store().read_level_dat(world().string());
    ASSERT_TRUE(level.ok());
    EXPECT_EQ(level.world_info["seed"], "31337");
    EXPECT_EQ(level.world_info["gamemode"], "creative");
    // The counters are numbers in the game but text in level.dat.
    EXPECT_EQ(level.world_info["tick_timer"], "12000");
    EXPECT_EQ(level.world_info["world_day"], "4");
    EXPECT_EQ(level.world_info["version"], sl->game_data().world_level_infos["version"]);
    // The seed and game mode replace existing keys, so the section has as many keys as the default
    // settings.
    EXPECT_EQ(level.record.get_section_keys("world").size(), sl->game_data().world_level_infos.size());
}

TEST_F(WorldTest, AFailedWriteIsReportedAndTheChunkStaysMarked) {
    game.add_chunk(0, 0).is_to_save = true;
    // Puts a good file in place first, so there is something the failed write could damage.
    ASSERT_TRUE(sl->world_store().save_world(game));
    sl->world_store().wait_for_writes();
    const auto before = test::snapshot(world());

    game.chunks[chunk_key(0, 0)].is_to_save = true;
    // Makes the second version differ from the first in one cell: 0 on disk, 5 in the save that
    // fails.
    game.layers[chunk_key(0, 0)].blocks[0][0] = 5;
    // A crash between the written temporary and the rename.
    detail::before_rename_hook = [](const std::string&, const std::string& final_path) {
        // Only chunk files fail here; level.dat is still renamed into place.
        return !final_path.ends_with(".kst");
    };
    // Encoded and queued; the writer thread reports the failure afterwards.
    EXPECT_TRUE(sl->world_store().save_world(game));
    sl->world_store().wait_for_writes();
    detail::before_rename_hook = nullptr;
    EXPECT_EQ(sl->world_store().take_write_failures(), std::vector<std::string>{chunk_path(0, 0).string()});
    // The target changes only through the rename, so the earlier file is still whole.
    EXPECT_EQ(test::read_bytes(chunk_path(0, 0)), before.at("regions/r.0.0.kst"));
    // The failed bytes are held: read back, they are the chunk as it was saved.
    const KstValue held = sl->world_store().get_kst_value({0, 0});
    // unwritten tells that the data came from the held bytes and not from the file.
    EXPECT_TRUE(held.unwritten);
    EXPECT_EQ(held.layers.blocks[0][0], 5);
    // Once the held bytes are dropped, the next read falls back to the file and shows the old 0
    // again.
    sl->world_store().writer().forget(chunk_path(0, 0).string());
    EXPECT_EQ(sl->world_store().get_kst_value({0, 0}).layers.blocks[0][0], 0);
}

TEST_F(WorldTest, NothingIsWrittenWhereTheGameMayNotSave) {
    game.add_chunk(0, 0).is_to_save = true;
    // Gives save_player somebody to save, so that its refusal is not just for want of players.
    game.players[1].name = "Alex";
    game.may_save = false;  // a client, or a world whose level.dat did not load
    EXPECT_FALSE(sl->world_store().save_world(game));
    EXPECT_FALSE(sl->world_store().save_chunk(game, {0, 0}));
    EXPECT_FALSE(sl->world_store().save_player(game));
    EXPECT_TRUE(test::snapshot(world()).empty());

    // A chunk with no record, or whose blocks were never placed, would be
    // written as air over its file.
    game.may_save = true;
    // The record still exists but its blocks are not loaded. Chunk (4, 4) below has no record at
    // all, and both are refused.
    game.chunks[chunk_key(0, 0)].is_loaded = false;
    EXPECT_FALSE(sl->world_store().save_chunk(game, {0, 0}));
    EXPECT_FALSE(sl->world_store().save_chunk(game, {4, 4}));
    EXPECT_TRUE(test::snapshot(world()).empty());
}

}  // namespace
}  // namespace stratum
