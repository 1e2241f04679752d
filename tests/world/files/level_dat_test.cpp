// level.dat: filling its section from the defaults, reading it back with its
// status, and comparing version texts.
#include "WorldFixture.h"

namespace stratum {
namespace {

using test::WorldTest;

// The keys come in the order the file holds them, so comparing the result checks order as well as
// content.
std::vector<std::string> keys_of(const ConfigFile& f) { return f.get_section_keys("world"); }

TEST_F(WorldTest, SaveLevelDatFillsEveryDefaultInTableOrderThenAppliesChanges) {
    ConfigFile empty;
    sl->world_store().save_level_dat(empty, Value::object({{"seed", "77"}, {"extra", "kept"}}));
    // The expected list is built from the table itself, so adding a default needs no change here.
    // A key the table does not know goes after the defaults.
    std::vector<std::string> expected;
    for (const auto& [k, v] : sl->game_data().world_level_infos.items()) expected.push_back(k);
    expected.push_back("extra");
    EXPECT_EQ(keys_of(empty), expected);
    EXPECT_EQ(empty.get_value("world", "seed"), "77");
    EXPECT_EQ(empty.get_value("world", "world_type"), sl->game_data().world_level_infos["world_type"]);

    // An existing world keeps its own settings where no change names them.
    ConfigFile loaded;
    // Settings already in the file win over the defaults, which fill the gaps; the value passed in
    // the call is then applied.
    loaded.set_value("world", "gamemode", "creative");
    loaded.set_value("world", "seed", "123");
    sl->world_store().save_level_dat(loaded, Value::object({{"allow_cheat", "on"}}));
    EXPECT_EQ(loaded.get_value("world", "gamemode"), "creative");
    EXPECT_EQ(loaded.get_value("world", "seed"), "123");
    EXPECT_EQ(loaded.get_value("world", "allow_cheat"), "on");
    EXPECT_EQ(loaded.get_value("world", "achievement"), sl->game_data().world_level_infos["achievement"]);
    // The two keys set beforehand are among the defaults, so the total stays at the table's size:
    // filling must not add them twice.
    EXPECT_EQ(keys_of(loaded).size(), sl->game_data().world_level_infos.size());
}

TEST_F(WorldTest, ReadLevelDatTellsAWorldThatDidNotLoadFromOneThatDid) {
    ConfigFile f;
    f.set_value("world", "seed", "99");
    f.set_value("world", "tick_timer", "12000");
    ASSERT_TRUE(f.save_encrypted((world() / "level.dat").string(), sl->CONFIG_PASSWORD));

    LevelDat good = sl->world_store().read_level_dat(world().string());
    EXPECT_TRUE(good.ok());
    EXPECT_EQ(good.world_info["seed"], "99");
    EXPECT_EQ(good.world_info["tick_timer"], "12000");
    // Keys the file lacks come from the defaults; every default key is there.
    EXPECT_EQ(good.world_info["world_type"], sl->game_data().world_level_infos["world_type"]);
    EXPECT_EQ(good.world_info.size(), sl->game_data().world_level_infos.size());

    EXPECT_EQ(sl->world_store().read_level_dat((dir / "nowhere").string()).status, ConfigFile::LoadResult::missing);

    // The same content under another password: the file is there but cannot be read, which must be
    // told apart from a missing one. The values then fall back to the defaults, so the seed is not
    // "99".
    ASSERT_TRUE(f.save_encrypted((world() / "level.dat").string(), "AB0000000000"));
    LevelDat other = sl->world_store().read_level_dat(world().string());
    EXPECT_EQ(other.status, ConfigFile::LoadResult::unreadable);
    EXPECT_EQ(other.world_info["seed"], sl->game_data().world_level_infos["seed"]);

    // Saved again with the right password first, so that the cut below is the one reason left for
    // the read to fail.
    ASSERT_TRUE(f.save_encrypted((world() / "level.dat").string(), sl->CONFIG_PASSWORD));
    const std::string bytes = test::read_bytes(world() / "level.dat");
    test::write_bytes(world() / "level.dat", bytes.substr(0, bytes.size() / 2));
    EXPECT_EQ(sl->world_store().read_level_dat(world().string()).status, ConfigFile::LoadResult::unreadable);
}

TEST(CompareVersion, ComparesThreePartsAsNumbersAndReadsAnyText) {
    struct Case {
        const char* a;
        const char* b;
        // How a stands to b: higher means that a is the newer version.
        VersionOrder result;
    };
    using enum VersionOrder;
    // Parts compare as numbers: 0.10.0 is above 0.9.0 because 10 > 9, though as text it would sort
    // below. A part that is not all digits counts as 0, so "0.2.1-beta" equals 0.2.0 and "-1.0.0"
    // equals 0.0.0. A fourth part is ignored, a missing one is 0, and a number too large for 64
    // bits stops at the maximum. "unknown" stands for 0.1.0.
    const Case cases[] = {
        {"0.2.1", "0.1.9", higher},  {"0.2.1", "unknown", higher}, {"0.1.0", "unknown", equal},
        {"0.1.9", "0.2.0", lower},   {"0.10.0", "0.9.0", higher},  {"0.1.0.0", "0.1.0", equal},
        {"0.1.0.7", "0.1.0.1", equal}, {"1", "1.0.0", equal},      {"1.2", "1.2.1", lower},
        {"", "0.0.0", equal},        {"x.y.z", "0.0.0", equal},    {"0.a.1", "0.0.1", equal},
        {"...", "0", equal},         {"0.2.1-beta", "0.2.0", equal},
        {"99999999999999999999999.0.0", "9223372036854775807.0.0", equal},
        {"-1.0.0", "0.0.0", equal},  {"2.0.0", "1.99.99", higher},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StaticLoad::compare_version(c.a, c.b), c.result) << c.a << " vs " << c.b;
    }
}

TEST(VersionText, KeepsTheFirstThreePartsAndWhichOfThemAreWrittenAsDigits) {
    struct Case {
        const char* text;
        std::array<std::int64_t, 3> parts;
        // Tells a 0 that was written from a 0 that stands in for a missing or unreadable part.
        std::array<bool, 3> written;
    };
    // In "0..2" the middle part is empty: it reads as 0 and is not marked as written, while the 2
    // keeps its place as the third part. An oversized number is still marked as written, although
    // its value is capped.
    const Case cases[] = {
        {"0.2.1", {0, 2, 1}, {true, true, true}},
        {"0.1.12.3", {0, 1, 12}, {true, true, true}},
        {"1", {1, 0, 0}, {true, false, false}},
        {"0.a.7", {0, 0, 7}, {true, false, true}},
        {"0..2", {0, 0, 2}, {true, false, true}},
        {"unknown", {0, 1, 0}, {false, false, false}},  // compares as 0.1.0, writes no number
        {"", {0, 0, 0}, {false, false, false}},
        {"99999999999999999999999.1", {INT64_MAX, 1, 0}, {true, true, false}},
    };
    for (const Case& c : cases) {
        const Version v = Version::parse(c.text);
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(v.part(k), c.parts[k]) << c.text << " part " << k;
            EXPECT_EQ(v.is_written_number(k), c.written[k]) << c.text << " part " << k;
        }
        EXPECT_EQ(v.part(3), 0) << c.text;
    }
}

}  // namespace
}  // namespace stratum
