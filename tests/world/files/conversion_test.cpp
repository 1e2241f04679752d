// Conversion of worlds saved with older id tables.
#include "WorldFixture.h"

namespace stratum {
namespace {

using test::WorldTest;

// A layer whose first row starts with the given ids, the rest 0.
BlockGrid row_of(std::initializer_list<std::int64_t> ids) {
    BlockGrid g{};
    int j = 0;
    // The ids go into row 0 without a bounds check, so at most sixteen may be given.
    for (auto id : ids) g[0][j++] = id;
    return g;
}

class Conversion : public WorldTest {
protected:
    // Fixes the game's version at 0.3.0, which makes the 0.1 and 0.2 worlds of these tests older
    // whatever the packaged options say.
    Conversion() { sl->edit_game_data().options["version"] = "0.3.0"; }

    void write_level(const std::string& version) {
        ConfigFile level;
        level.set_value("world", "version", version);
        level.set_value("world", "seed", "555");
        level.set_value("world", "gamemode", "creative");
        level.set_value("world", "last_modified", "2020/01/01  00:00:00");
        // In a helper, ASSERT returns only from the helper, so the calling test goes on with a
        // failure recorded.
        ASSERT_TRUE(level.save_encrypted((world() / "level.dat").string(), sl->CONFIG_PASSWORD));
    }
    void write_chunk(std::int64_t x, std::int64_t y, const ConfigFile& f) {
        ASSERT_TRUE(f.save_encrypted(chunk_path(x, y).string(), sl->CONFIG_PASSWORD));
    }
    // Puts the same ids in all three layers, so a test can check that none of them is skipped.
    void write_chunk(std::int64_t x, std::int64_t y, const BlockGrid& blocks) {
        ConfigFile f;
        f.set_value("chunk", "blocks", grid_to_value(blocks));
        f.set_value("chunk", "no_reach_blocks", grid_to_value(blocks));
        f.set_value("chunk", "back_blocks", grid_to_value(blocks));
        write_chunk(x, y, f);
    }
    ConfigFile read_chunk(std::int64_t x, std::int64_t y) {
        ConfigFile f;
        // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
        EXPECT_EQ(f.load_encrypted(chunk_path(x, y).string(), sl->CONFIG_PASSWORD), ConfigFile::LoadResult::ok);
        return f;
    }
    std::vector<std::int64_t> first_ids(std::int64_t x, std::int64_t y, const char* layer = "blocks") {
        const BlockGrid g = grid_from_value(read_chunk(x, y).get_value("chunk", layer));
        // Cells 0 to 2 of the first row, where row_of puts its ids.
        return {g[0][0], g[0][1], g[0][2]};
    }
    std::filesystem::path data() const { return dir.path(); }
};

TEST_F(WorldTest, ConvertBlocksVersionGoesThroughTheNamesAndTheirAlternatives) {
    struct Case {
        const char* table;
        std::int64_t old_id;
        std::int64_t new_id;
    };
    const Value custom = Value::parse(R"({"AIR": 0, "LOG": 3, "DIRT": 3, "MYSTERY": 50})");
    // An id is looked up as a name in the old table, and that name or an alternative from its
    // group gives the current id: 9 is LOG, which leads to LOG_OAK. When either step finds
    // nothing, the id stays as it is, even a negative one.
    const Case cases[] = {
        {"initial", 9, id("LOG_OAK")},        // LOG, by its group
        {"initial", 10, id("LEAVES")},        // LEAVES_OAK
        {"initial", 18, id("SAPLING_OAK")},   // SAPLING
        {"initial", 7, id("SAND")},           // same name, another number
        {"initial", 17, id("TORCH")},
        {"initial", 99, 99},                  // unknown to the old table
        {"0.1.x", 20, id("FARM_LAND")},       // FARMLAND
        {"0.1.x", 24, id("REEDS")},           // SUGAR_CANE
        {"0.1.x", 25, id("WHEAT_STAGE_0")},   // WHEAT_0
        {"0.1.x", 18, id("WOOL")},            // WOOL_WHITE
        {"0.2.x", 20, 20},
        {"custom", 3, id("LOG_OAK")},         // the first name of an id wins
        {"custom", 50, 50},                   // a name the current table and the groups lack
        {"custom", -4, -4},
    };
    for (const Case& c : cases) {
        const Value& table = std::string(c.table) == "initial" ? sl->game_data().block_ids_initial
                             : std::string(c.table) == "0.1.x" ? sl->game_data().block_ids_0_1
                             : std::string(c.table) == "0.2.x" ? sl->game_data().block_ids_0_2
                                                               : custom;
        // Filling the whole grid checks that every cell is converted, not just the first.
        BlockGrid g = filled_grid(c.old_id);
        BlockGrid& out = sl->world_store().convert_blocks_version(g, table);
        // The grid is changed in place and the result is a reference to it, so a caller who needs
        // the old ids must copy them first.
        EXPECT_EQ(&out, &g);
        EXPECT_EQ(g, filled_grid(c.new_id)) << c.table << " " << c.old_id;
    }
}

TEST_F(Conversion, AnOldWorldIsRewrittenInCurrentIdsKeepingEverythingElse) {
    write_level("0.1.0");
    // Layers under the misspelt section, with the rest of the record.
    ConfigFile old;
    // 9 and 10 have new ids, while 99 is unknown to the old table and must pass through.
    old.set_value("chunck", "blocks", grid_to_value(row_of({9, 10, 99})));
    old.set_value("chunck", "dirt_list", Value::array({vec2i(3, 4)}));
    old.set_value("chunck", "entity_list", Value::array({"u1"}));
    old.set_value("entity", "u1", Value::parse(R"(["pig", "p", [1.0, 2.0], 10])"));
    // A section the game has no use for, to show that conversion carries along what it does not
    // know.
    old.set_value("other", "k", "v");
    write_chunk(0, 0, old);
    // A 0.1 file that already used the right section name.
    ConfigFile right;
    right.set_value("chunk", "blocks", grid_to_value(row_of({18})));
    right.set_value("chunk", "back_blocks", grid_to_value(row_of({7})));
    right.set_value("chunk", "sign_dict", Value::parse(R"([[[0, -1], "hi"]])"));
    write_chunk(-1, 0, right);
    // No layer at all.
    ConfigFile bare;
    bare.set_value("chunk", "seed_list", Value::array());
    write_chunk(0, 1, bare);
    test::write_bytes(world() / "icon.png", "icon bytes");
    // These are not valid player data, so they only survive if the file is copied without being
    // read.
    test::write_bytes(world() / "players" / "alex.dat", "player bytes");

    ASSERT_EQ(sl->world_store().convert_world_version("my world", "0.1.0"), ConversionResult::converted);

    const ConfigFile a = read_chunk(0, 0);
    // The contents move to the right section name and the misspelt one is not kept beside it.
    EXPECT_FALSE(a.has_section("chunck"));
    EXPECT_EQ(first_ids(0, 0), (std::vector<std::int64_t>{id("LOG_OAK"), id("LEAVES"), 99}));
    // Reading with -1 as the filler shows that a full grid of AIR was really written. A layer
    // still absent from the file would give -1 here.
    EXPECT_EQ(grid_from_value(a.get_value("chunk", "no_reach_blocks"), -1), filled_grid(id("AIR")));
    EXPECT_EQ(a.get_value("chunk", "dirt_list"), Value::array({vec2i(3, 4)}));
    EXPECT_EQ(a.get_value("entity", "u1"), Value::parse(R"(["pig", "p", [1.0, 2.0], 10])"));
    EXPECT_EQ(a.get_value("other", "k"), "v");

    const KstValue b = sl->world_store().get_kst_value({-1, 0});
    ASSERT_TRUE(b.ok);
    // 18 was SAPLING in the initial table and becomes SAPLING_OAK. This file has the right section
    // name, so its layers are converted just the same.
    EXPECT_EQ(b.layers.blocks[0][0], id("SAPLING_OAK"));
    EXPECT_EQ(b.layers.back_blocks[0][0], id("SAND"));
    EXPECT_EQ(b.chunk.sign_dict.size(), 1u);

    const KstValue c = sl->world_store().get_kst_value({0, 1});
    ASSERT_TRUE(c.ok);
    EXPECT_EQ(c.layers.blocks, filled_grid(id("AIR")));
    // An empty list counts as content and keeps its key.
    EXPECT_TRUE(read_chunk(0, 1).has_section_key("chunk", "seed_list"));

    const LevelDat level = sl->world_store().read_level_dat(world().string());
    ASSERT_TRUE(level.ok());
    EXPECT_EQ(level.world_info["version"], "0.3.0");
    EXPECT_EQ(level.world_info["seed"], "555");
    EXPECT_EQ(level.world_info["gamemode"], "creative");
    // The stamp is renewed by the conversion, while the seed and game mode are carried over.
    EXPECT_NE(level.world_info["last_modified"], "2020/01/01  00:00:00");
    EXPECT_EQ(test::read_bytes(world() / "icon.png"), "icon bytes");
    EXPECT_EQ(test::read_bytes(world() / "players" / "alex.dat"), "player bytes");

    // The staging copy is gone and was never a world of the list.
    EXPECT_EQ(list_dir((data() / "worlds").string()), (std::vector<std::string>{"my world"}));
    EXPECT_TRUE(list_dir((data() / ".world_conversion").string()).empty());
}

TEST_F(Conversion, TheOldVersionChoosesTheOldTable) {
    struct Case {
        const char* version;
        std::vector<std::int64_t> expected;  // of old ids 9, 20, 7
    };
    const Case cases[] = {
        {"0.1.0", {13, 20, 8}},   {"0.1.0.0", {13, 20, 8}}, {"0.0.5", {13, 20, 8}}, {"nonsense", {13, 20, 8}},
        {"0.1.1", {9, 21, 7}},    {"0.1.9", {9, 21, 7}},    {"0.1.12.3", {9, 21, 7}},
        {"0.2.0", {9, 20, 7}},    {"0.2.7", {9, 20, 7}},
    };
    // The expected ids above are plain numbers, so these lines stop the test with a clear cause if
    // the current table ever changes.
    ASSERT_EQ(id("LOG_OAK"), 13);
    ASSERT_EQ(id("FARM_LAND"), 21);
    ASSERT_EQ(id("SAND"), 8);
    for (const Case& c : cases) {
        // Each round leaves the world at 0.3.0 in current ids, so both files are written anew.
        // level.dat says 0.1.0 throughout, which shows that the argument picks the table.
        write_level("0.1.0");
        write_chunk(3, -2, row_of({9, 20, 7}));
        ASSERT_EQ(sl->world_store().convert_world_version("my world", c.version), ConversionResult::converted) << c.version;
        EXPECT_EQ(first_ids(3, -2), c.expected) << c.version;
        EXPECT_EQ(first_ids(3, -2, "back_blocks"), c.expected) << c.version;
    }
}

TEST_F(Conversion, AWorldWithoutChunkFilesIsLeftAsItWas) {
    write_level("0.1.0");
    // The folder is not empty, but a temporary's name does not parse as a chunk file and so does
    // not count as one.
    test::write_bytes(world() / "regions" / ".r.0.0.kst.tmp.1.2", "a temporary");
    const auto before = test::snapshot(world());
    EXPECT_EQ(sl->world_store().convert_world_version("my world", "0.1.0"), ConversionResult::no_chunk_files);
    EXPECT_EQ(test::snapshot(world()), before);
}

TEST_F(Conversion, AnUnreadableChunkFileLeavesTheWholeWorldAsItWasAndARetryConvertsOnce) {
    write_level("0.1.0");
    write_chunk(-5, 0, row_of({9}));  // listed first
    // The chunk before this one converts without trouble, so writing straight into the world would
    // leave it half converted.
    test::write_bytes(chunk_path(7, 0), "damaged");
    const auto before = test::snapshot(world());

    EXPECT_EQ(sl->world_store().convert_world_version("my world", "0.1.0"), ConversionResult::failed);
    EXPECT_EQ(test::snapshot(world()), before);
    // The version must stay old too, or the next attempt would skip the world.
    EXPECT_EQ(sl->world_store().read_level_dat(world().string()).world_info["version"], "0.1.0");

    // Mended, the next attempt starts from the untouched original: LOG (9)
    // becomes LOG_OAK (13) once; a second pass would read 13 as IRON_ORE.
    write_chunk(7, 0, row_of({10}));
    ASSERT_EQ(sl->world_store().convert_world_version("my world", "0.1.0"), ConversionResult::converted);
    EXPECT_EQ(first_ids(-5, 0)[0], id("LOG_OAK"));
    EXPECT_EQ(first_ids(7, 0)[0], id("LEAVES"));

    // Converted, the world is at the game's version and never converted again.
    const auto after = test::snapshot(world());
    // The argument still says 0.1.0, but level.dat now holds 0.3.0 and that decides, so ids are
    // not converted twice.
    EXPECT_EQ(sl->world_store().convert_world_version("my world", "0.1.0"), ConversionResult::not_older);
    EXPECT_EQ(test::snapshot(world()), after);
}

TEST_F(Conversion, AWorldWhoseSettingsCannotBeReadIsNeverRewritten) {
    write_level("0.1.0");
    write_chunk(0, 0, row_of({9}));
    const std::string level = test::read_bytes(world() / "level.dat");
    // Three bytes short, level.dat no longer decrypts, though the chunk itself is fine.
    test::write_bytes(world() / "level.dat", level.substr(0, level.size() - 3));
    const auto before = test::snapshot(world());
    EXPECT_EQ(sl->world_store().convert_world_version("my world", "0.1.0"), ConversionResult::failed);
    EXPECT_EQ(test::snapshot(world()), before);

    // A name that leaves the worlds folder is refused even though it would resolve to nothing
    // valid, and a world that does not exist fails in the same way.
    EXPECT_EQ(sl->world_store().convert_world_version("../my world", "0.1.0"), ConversionResult::failed);
    EXPECT_EQ(sl->world_store().convert_world_version("no such world", "0.1.0"), ConversionResult::failed);
}

TEST_F(Conversion, ACopyLeftByAnInterruptedConversionIsDropped) {
    write_level("0.1.0");
    write_chunk(0, 0, row_of({9}));
    make_dirs((data() / ".world_conversion" / "my world" / "regions").string());
    // A chunk the real world lacks. Reusing the old copy would either fail on its damaged bytes or
    // bring r.9.9.kst into the world.
    test::write_bytes(data() / ".world_conversion" / "my world" / "regions" / "r.9.9.kst", "stale");

    ASSERT_EQ(sl->world_store().convert_world_version("my world", "0.1.0"), ConversionResult::converted);
    EXPECT_FALSE(std::filesystem::exists(chunk_path(9, 9)));
    // The result comes from a new copy of the world, with 9 converted as usual.
    EXPECT_EQ(first_ids(0, 0)[0], id("LOG_OAK"));
}

}  // namespace
}  // namespace stratum
