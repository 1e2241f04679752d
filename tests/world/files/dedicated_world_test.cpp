// The dedicated server's world and server files.
#include "WorldFixture.h"

namespace stratum {
namespace {

// Each test gets its own temporary tree, and both overrides point into it. Members are initialised
// before the constructor body runs, so dir exists when the overrides are set, and real_assets
// still holds the path from before them. Reading it after the override would risk looking for the
// tables in the temporary tree.
class DedicatedServer : public ::testing::Test {
protected:
    DedicatedServer() {
        set_data_dir_override((dir / "data").string());
        make_dirs((dir / "assets" / "Textures" / "GUI").string());
        set_assets_dir_override((dir / "assets").string());
        sl->console = [](const std::string&) {};
        // The tables come from the real assets, because the temporary assets folder starts with
        // nothing but an empty Textures/GUI.
        sl->load_data_tables((std::filesystem::path(real_assets) / "Data").string());
    }
    ~DedicatedServer() override {
        // A destructor body runs before the members are destroyed, so the overrides change while
        // the directory they name is still held.
        set_data_dir_override("");
        set_assets_dir_override("");
    }
    std::filesystem::path data() const { return dir / "data"; }

    test::TempDir dir;
    const std::string real_assets = assets_dir();
    std::unique_ptr<StaticLoad> sl = std::make_unique<StaticLoad>();
};

TEST_F(DedicatedServer, CreatesTheWorldWithItsIconSettingsAndFourFirstChunks) {
    test::write_bytes(dir / "assets" / "Textures" / "GUI" / "default_icon.png", "\x89PNG fake icon");
    ASSERT_TRUE(sl->world_store().dedicated_server_create_world());

    const auto world = data() / "worlds" / "world";
    EXPECT_EQ(sl->run().world_path, world.string());
    EXPECT_TRUE(std::filesystem::is_directory(world / "players"));
    EXPECT_EQ(test::read_bytes(world / "icon.png"), "\x89PNG fake icon");

    const LevelDat level = sl->world_store().read_level_dat(world.string());
    ASSERT_TRUE(level.ok());
    EXPECT_EQ(level.world_info["seed"], StaticLoad::DEFAULT_WORLD_SEED);
    EXPECT_EQ(std::string(StaticLoad::DEFAULT_WORLD_SEED).size(), 10u);
    EXPECT_EQ(level.world_info["world_type"], "default");
    EXPECT_EQ(level.world_info["gamemode"], "survival");
    EXPECT_EQ(level.world_info["version"], sl->game_data().options["version"]);
    // The number of written keys must match the defaults table, so a dropped or stray key shows up
    // here.
    EXPECT_EQ(level.record.get_section_keys("world").size(), sl->game_data().world_level_infos.size());

    // Order counts in this comparison. It is the byte order of the names: '-' (45) sorts before
    // '0' (48), so the files of -1 come before those of 0.
    EXPECT_EQ(list_dir((world / "regions").string()),
              (std::vector<std::string>{"r.-1.-1.kst", "r.-1.0.kst", "r.0.-1.kst", "r.0.0.kst"}));
    for (const auto& pos : {std::array<std::int64_t, 2>{-1, -1}, {-1, 0}, {0, -1}, {0, 0}}) {
        const KstValue got = sl->world_store().get_kst_value(pos);
        ASSERT_TRUE(got.ok);
        // A stored chunk must equal one generated now from the same seed and type. That checks the
        // seed used at creation and the trip through the file together.
        EXPECT_EQ(got.layers, sl->world_store().generate_chunk(pos, std::string_view(StaticLoad::DEFAULT_WORLD_SEED), "default"));
        EXPECT_TRUE(got.chunk.entity_list.empty());
    }
}

TEST_F(DedicatedServer, PreparesMissingFilesOnceAndLeavesExistingOnes) {
    EXPECT_TRUE(sl->world_store().prepare_dedicated_server());
    EXPECT_EQ(sl->run().select_world, "world");
    EXPECT_TRUE(std::filesystem::is_directory(data() / "local_server" / "logs"));
    // No packaged icon in this tree: the world is made all the same.
    EXPECT_TRUE(std::filesystem::exists(data() / "worlds" / "world" / "level.dat"));
    EXPECT_FALSE(std::filesystem::exists(data() / "worlds" / "world" / "icon.png"));

    ConfigFile props;
    ASSERT_EQ(props.load((data() / "local_server" / "server.properties").string()), ConfigFile::LoadResult::ok);
    EXPECT_EQ(props.get_value("server", "spawn_protection_x_size"), "16");
    EXPECT_EQ(props.get_value("server", "spawn_protection_y_size"), "-1");
    EXPECT_EQ(test::read_bytes(data() / "local_server" / "ops.txt"), "");

    // Both files now differ from what the first start wrote (an empty ops.txt and a size of 16),
    // so writing them again would change the snapshot.
    test::write_bytes(data() / "local_server" / "ops.txt", "Alex\n");
    test::write_bytes(data() / "local_server" / "server.properties", "[server]\nspawn_protection_x_size=\"4\"\n");
    const auto before = test::snapshot(data());
    // With the choice cleared, the check below proves that a start which creates nothing still
    // selects the world.
    sl->run().select_world.reset();
    EXPECT_FALSE(sl->world_store().prepare_dedicated_server());
    EXPECT_EQ(sl->run().select_world, "world");
    EXPECT_EQ(test::snapshot(data()), before);
}

// The file whose write the hook below stops, as a full disk would.
std::string failing_file;
// Returning false stops the write; other files go through. The names given to it begin with a
// slash so that the whole file name has to match. An empty name matches any path, so failing_file
// is set before the hook is installed.
bool fail_one_file(const std::string&, const std::string& final_path) { return !final_path.ends_with(failing_file); }

TEST_F(DedicatedServer, AWorldThatCouldNotBeWrittenIsNotTakenAsMadeAndIsMadeAtTheNextStart) {
    test::write_bytes(dir / "assets" / "Textures" / "GUI" / "default_icon.png", "\x89PNG fake icon");
    std::vector<std::string> lines;
    sl->console = [&](const std::string& line) { lines.push_back(line); };
    const auto world = data() / "worlds" / "world";
    for (const char* file : {"/level.dat", "/icon.png", "/r.0.-1.kst"}) {
        failing_file = file;
        detail::before_rename_hook = &fail_one_file;
        const bool created = sl->world_store().prepare_dedicated_server();
        // The hook is shared state: left in place, it would also stop the retry below and the
        // writes of later tests.
        detail::before_rename_hook = nullptr;
        EXPECT_FALSE(created) << file;
        EXPECT_FALSE(std::filesystem::exists(world)) << file << ": a half-made world would block every later start";
        // One failure gives one line, whichever file failed. The list is cleared before the retry
        // but not after it, so from the second round on this count also requires the successful
        // start before it to have printed nothing.
        EXPECT_EQ(lines.size(), 1u) << file;
        lines.clear();

        ASSERT_TRUE(sl->world_store().prepare_dedicated_server()) << file;
        EXPECT_TRUE(sl->world_store().read_level_dat(world.string()).ok()) << file;
        EXPECT_EQ(list_dir((world / "regions").string()).size(), 4u) << file;
        // Without the world, the next round starts from creation again; the other server files
        // stay from the first round.
        std::filesystem::remove_all(world);
    }
}

// A kill during the first start leaves the world half made in the staging
// folder only: worlds/ never holds it, and the next start clears the staging
// folder and makes the world whole. A shell left by an older build (a folder
// without level.dat or chunks) is made again; one with terrain is kept.
TEST_F(DedicatedServer, AWorldIsMadeWholeOrNotAtAll) {
    std::vector<std::string> lines;
    sl->console = [&](const std::string& line) { lines.push_back(line); };
    const auto world = data() / "worlds" / "world";
    const auto staging = std::filesystem::path(WorldStore::world_staging_dir());

    // Cut off after level.dat, as a kill would: the temporary stays behind.
    failing_file = "/r.-1.0.kst";
    detail::before_rename_hook = &fail_one_file;
    EXPECT_FALSE(sl->world_store().prepare_dedicated_server());
    detail::before_rename_hook = nullptr;
    EXPECT_FALSE(std::filesystem::exists(world));
    bool said_why = false;
    // The reason may stand in any of the printed lines, so the results are joined with or.
    for (const auto& l : lines) said_why = said_why || l.find("could not write r.-1.0.kst") != std::string::npos;
    EXPECT_TRUE(said_why);

    // What a kill leaves: a staging folder of a process that is gone.
    const auto left = staging / "world.999999999";
    std::filesystem::create_directories(left / "regions");
    // This text is no valid level.dat. If the leftover folder were taken over instead of cleared,
    // the read below would not be ok.
    test::write_bytes(left / "level.dat", "half");
    ASSERT_TRUE(sl->world_store().prepare_dedicated_server());
    EXPECT_FALSE(std::filesystem::exists(left));
    EXPECT_FALSE(std::filesystem::exists(staging));
    EXPECT_TRUE(sl->world_store().read_level_dat(world.string()).ok());
    EXPECT_EQ(list_dir((world / "regions").string()).size(), 4u);

    // The shell of an older build is made again; terrain without level.dat
    // stays for a person to look at (the start then refuses it).
    std::filesystem::remove_all(world);
    // An empty regions folder alone does not count as a world, so the call returns true and fills
    // it.
    std::filesystem::create_directories(world / "regions");
    EXPECT_TRUE(sl->world_store().prepare_dedicated_server());
    EXPECT_TRUE(sl->world_store().read_level_dat(world.string()).ok());
    std::filesystem::remove(world / "level.dat");
    // False here means that no world was made. The four region files left in place show that the
    // terrain was not touched.
    EXPECT_FALSE(sl->world_store().prepare_dedicated_server());
    EXPECT_EQ(list_dir((world / "regions").string()).size(), 4u);
}

TEST_F(DedicatedServer, CreationRefusesANameThatStandsOrIsNoFolderName) {
    ASSERT_TRUE(sl->world_store().create_world("a", "1", "flat").ok);
    // The second call uses another seed, so reading back "1" below proves that the first world was
    // not overwritten.
    const WorldCreation again = sl->world_store().create_world("a", "2", "flat");
    EXPECT_FALSE(again.ok);
    EXPECT_NE(again.error.find("already"), std::string::npos);
    EXPECT_EQ(sl->world_store().read_level_dat((data() / "worlds" / "a").string()).world_info["seed"], "1");
    for (const char* bad : {"", "..", "a/b", ".hidden"}) EXPECT_FALSE(sl->world_store().create_world(bad, "1", "flat").ok) << bad;
    // Neither a finished creation nor a refused one may leave the staging folder behind.
    EXPECT_FALSE(std::filesystem::exists(WorldStore::world_staging_dir()));
}

}  // namespace
}  // namespace stratum
