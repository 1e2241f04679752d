// Start-up: reading the data files, the derived tables, the folders and the
// small services of StaticLoad.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "DataFixture.h"
#include "platform/io/Files.h"
#include "support/TempDir.h"

namespace stratum {
namespace {

// Whether text has the shape of `pattern`, where '9' stands for any digit.
bool has_shape(const std::string& text, const std::string& pattern) {
    // The sizes must match before the loop runs, since it indexes pattern with positions taken
    // from text.
    if (text.size() != pattern.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // A '9' accepts any digit and any other character must equal itself: "12:3" fits "99:9",
        // while "1a:3" fails at index 1.
        if (pattern[i] == '9' ? !digit : text[i] != pattern[i]) return false;
    }
    return true;
}

// The stream closes when the function returns, so the text is on disk before the loader opens the
// file. Truncating lets one path be reused for case after case.
void write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Collects what StaticLoad prints, so a test can compare the exact console lines, including that
// there are none.
class DataFile : public ::testing::Test {
protected:
    DataFile() {
        sl.console = [this](const std::string& line) { console.push_back(line); };
    }
    test::TempDir dir;
    StaticLoad sl;
    std::vector<std::string> console;
};

TEST_F(DataFile, MissingAndMalformedFilesGiveNothingWithTheirConsoleLine) {
    struct Case {
        const char* content;  // nullptr: no file
        const char* line;
    };
    // Valid JSON whose top level is no object, such as [1, 2] or a bare string, is reported just
    // like text that breaks off or is empty.
    for (const Case& c : {Case{nullptr, "文件未找到"}, Case{"[1, 2]", "读取出错"}, Case{"{\"a\": ", "读取出错"},
                          Case{"\"text\"", "读取出错"}, Case{"", "读取出错"}}) {
        // All cases share one fixture, so lines of the case before must go or the exact comparison
        // below would fail.
        console.clear();
        const auto path = dir / "f.json";
        std::filesystem::remove(path);
        // Only nullptr means no file. The empty string is a non-null pointer and leaves an
        // existing file of zero bytes, which gives the reading error instead.
        if (c.content) write(path, c.content);
        EXPECT_FALSE(sl.game_data().load_json_file(path.string()).has_value()) << (c.content ? c.content : "none");
        // Comparing the whole vector also proves that a failed load prints one line and not
        // several.
        EXPECT_EQ(console, (std::vector<std::string>{c.line})) << (c.content ? c.content : "none");
    }
}

TEST_F(DataFile, SectionsNamedIntBecomeWholeNumbers) {
    write(dir / "f.json", R"({"m": {"a": 12.7, "b": "12", "c": -3.9, "d": "x1.9", "e": 1e300},
                             "l": [12.7, "12", true],
                             "keep": {"a": 12.7}})");
    // The second argument maps a section name to the kind its values take. "text" leaves the
    // section as it was read.
    const auto doc = sl.game_data().load_json_file((dir / "f.json").string(), {{"m", "int"}, {"l", "int"}, {"keep", "text"}});
    ASSERT_TRUE(doc);
    // Reals are cut towards zero, so 12.7 gives 12 and -3.9 gives -3. "x1.9" still yields 1, and
    // 1e300 is clamped to the largest 64-bit value instead of overflowing.
    EXPECT_EQ((*doc)["m"], Value::parse(R"({"a": 12, "b": 12, "c": -3, "d": 1, "e": 9223372036854775807})"));
    // Lists are converted element by element, and true counts as 1.
    EXPECT_EQ((*doc)["l"], Value::parse("[12, 12, 1]"));
    EXPECT_EQ((*doc)["keep"]["a"], 12.7);

    // "all" is no section of the file but applies the kind to every section, so the 12.7 under
    // "keep" that stayed real above now reads 12.
    const auto all = sl.game_data().load_json_file((dir / "f.json").string(), {{"all", "int"}});
    ASSERT_TRUE(all);
    EXPECT_EQ((*all)["keep"]["a"], 12);
    EXPECT_TRUE(console.empty());
}

TEST_F(DataFile, MissingFilesLeaveEmptyTablesAndStartUpGoesOn) {
    std::filesystem::copy_file(std::filesystem::path(test::fixture_data_dir()) / "block_id.json",
                               dir / "block_id.json");
    // "commands" is a list on purpose, where the tables expect a map.
    write(dir / "game.json", R"({"block_types": {"LOG": "wood"}, "commands": ["not", "a", "map"]})");
    sl.load_data_tables(dir.path().string());
    // options.json and recipe.json are missing.
    EXPECT_EQ(console, (std::vector<std::string>{"文件未找到", "文件未找到"}));
    EXPECT_EQ(sl.get_block_id_by_name("LOG"), 3);
    EXPECT_EQ(sl.get_block_type_by_id(3), "wood");
    EXPECT_TRUE(sl.game_data().options.empty());
    EXPECT_TRUE(sl.game_data().crafting_recipe_dict.empty());
    EXPECT_TRUE(sl.game_data().commands.is_object() && sl.game_data().commands.empty());  // a section of the wrong kind reads as empty
    EXPECT_TRUE(sl.game_data().tools_type.empty());
    // This game.json gives no amounts, so 64 is the fallback.
    EXPECT_EQ(sl.get_max_amount_by_name("LOG"), 64);
    // With no drop rules loaded either, a block drops one of itself.
    EXPECT_EQ(sl.get_dropped_item_by_name("block", "LOG", "AIR"), (DropList{{"LOG", 1}}));
    // The stamp is set even without a file.
    EXPECT_TRUE(sl.game_data().world_level_infos.contains("last_modified"));
}

TEST(StartUp, FixtureTablesAndDerivedTables) {
    test::LoadedData data(test::fixture_data_dir());
    const StaticLoad& sl = *data.sl;
    EXPECT_TRUE(data.console.empty());

    EXPECT_EQ(sl.game_data().block_ids, sl.game_data().block_ids_0_2);
    EXPECT_EQ(sl.game_data().block_ids_initial, Value::parse(R"({"AIR": 0, "ROCK": 1})"));
    // ROCK is 1 in the initial table and 2 in this one, so a mix-up of the two would show.
    EXPECT_EQ(value_at(sl.game_data().block_ids_0_1, "ROCK"), 2);
    EXPECT_EQ(value_at(sl.game_data().crafting_recipe_dict, "STICK")[0][0], "1-4");
    EXPECT_EQ(value_at(sl.game_data().options, "version"), "9.8.7");

    // Only the three named sections of game.json become whole; others keep reals.
    EXPECT_EQ(sl.game_data().default_item_bar_amounts, Value::parse("[3, 2]"));
    EXPECT_EQ(value_at(sl.game_data().block_destroy_times, "stone"), 5.0);
    // The check of the type shows that the value is still held as a real and was not turned into a
    // whole 5.
    EXPECT_TRUE(value_at(sl.game_data().block_destroy_times, "stone").is_number_float());

    // "last_modified" is the stamp of now, with two blanks.
    const std::string stamp = value_string(value_at(sl.game_data().world_level_infos, "last_modified"));
    // The stamp depends on the clock, so only its shape can be compared.
    EXPECT_TRUE(has_shape(stamp, "9999/99/99  99:99:99")) << stamp;
    EXPECT_EQ(value_at(sl.game_data().world_level_infos, "seed"), "1234567890");

    EXPECT_EQ(sl.game_data().moon_phase_dict.size(), 2u);  // the malformed phase is left out
    EXPECT_EQ(sl.game_data().moon_phase_dict.at(3), (MoonPhase{76, 44, 0.5}));
    EXPECT_EQ(sl.game_data().moon_phase_dict.at(0), (MoonPhase{12, 12, 1.0}));

    // Each achievement gets its own map of conditions, all starting at false, even where two
    // achievements share a condition such as get_log.
    EXPECT_EQ(sl.game_data().default_achievement_progress_dict,
              Value::parse(R"({"FIRST": {"get_log": false}, "SECOND": {"get_log": false, "make_bread": false}})"));
}

TEST(StartUp, TimeTexts) {
    StaticLoad sl;
    EXPECT_TRUE(has_shape(sl.get_time_string(false), "99:99:99"));
    EXPECT_TRUE(has_shape(sl.get_time_string(), "9999/99/99 99:99:99"));
}

TEST(StartUp, SelectedWorldFolders) {
    test::TempDir dir;
    set_data_dir_override(dir.path().string());
    StaticLoad sl;
    // This call has to come before any selection, because a later call without a valid name keeps
    // the folders of the last one.
    sl.run().update_select_world_path();  // nothing selected: nothing set
    EXPECT_EQ(sl.run().world_path, "");

    // The blank in the name is carried into the path unchanged.
    sl.run().select_world = "new world";
    sl.run().update_select_world_path();
    EXPECT_EQ(sl.run().world_path, data_dir() + "/worlds/new world");
    EXPECT_EQ(sl.run().region_path, sl.run().world_path + "/regions");
    EXPECT_EQ(sl.run().player_path, sl.run().world_path + "/players");

    // With no world, or a name that leaves the worlds folder, the folders stay.
    for (auto name : {std::optional<std::string>(), std::optional<std::string>(".."),
                      std::optional<std::string>("a/../../b")}) {
        // In "a/../../b" the first ".." only cancels "a", but the second climbs out of the worlds
        // folder, so a check of the first part alone would miss it.
        sl.run().select_world = name;
        sl.run().update_select_world_path();
        EXPECT_EQ(sl.run().world_path, data_dir() + "/worlds/new world");
    }
    // The override outlives this test object, so it is reset or later tests in the process would
    // still look in this temporary folder.
    set_data_dir_override("");
}

TEST(StartUp, FixedTablesAndColours) {
    StaticLoad sl;
    EXPECT_EQ(sl.get_color("gold"), (Rgba{255, 215, 0, 255}));
    EXPECT_EQ(sl.get_color("light_sky_blue"), (Rgba{135, 206, 250, 255}));
    // "white" gets the same empty optional as a made-up name, so a caller has to handle a colour
    // that is not there.
    EXPECT_EQ(sl.get_color("white"), std::nullopt);
    EXPECT_EQ(sl.get_color("nope"), std::nullopt);
    EXPECT_EQ(sl.colors.size(), 12u);
    EXPECT_EQ(sl.game_data().default_effect_dict, Value::parse(R"({"hungry": 0})"));
    EXPECT_EQ(sl.CONFIG_PASSWORD.size(), 12u);
    // 3.36 and 0.05 have no exact binary form, hence the comparison that tolerates a few units in
    // the last place.
    EXPECT_DOUBLE_EQ(StaticLoad::MINI_MAP_SCALE_FACTOR, 3.36);
    EXPECT_DOUBLE_EQ(StaticLoad::spt, 0.05);
}

TEST(StartUp, PackagedStartUpAndScreenChanges) {
    StaticLoad sl;
    std::vector<std::string> console;
    sl.console = [&](const std::string& line) { console.push_back(line); };
    // The argument true is what is_dedicated_server reports below.
    sl.start_up(true);
    EXPECT_TRUE(console.empty());
    // The packaged tree holds every picture start-up names.
    EXPECT_EQ(sl.assets().missing_images, std::vector<std::string>{});
    EXPECT_FALSE(sl.assets().game_icon_image.empty());
    EXPECT_FALSE(sl.assets().default_icon_gray_image.empty());
    EXPECT_TRUE(sl.run().is_dedicated_server);
    EXPECT_EQ(sl.get_block_name_by_id(0), "AIR");
    EXPECT_EQ(sl.assets().entity_scene_dict.size(), 7u);
    EXPECT_EQ(sl.assets().entity_scene_dict.at("arrow"), "Arrow");
    EXPECT_EQ(sl.assets().destroy_light_textures.size(), 8u);
}

TEST(StartUp, MissingPicturesDoNotStopStartUp) {
    test::TempDir tree;
    // The tree gets the four data files and no Textures folder, so the tables can load while every
    // picture lookup in it fails.
    std::filesystem::create_directories(tree / "Data");
    for (const char* file : {"block_id.json", "options.json", "recipe.json", "game.json"})
        std::filesystem::copy_file(std::filesystem::path(test::fixture_data_dir()) / file, tree / "Data" / file);
    // Set before start_up, which resolves its files through this folder, and reset right after it.
    // The checks below therefore build paths from tree itself.
    set_assets_dir_override(tree.path().string());
    StaticLoad sl;
    std::vector<std::string> console;
    sl.console = [&](const std::string& line) { console.push_back(line); };
    sl.start_up();
    set_assets_dir_override("");

    // Missing pictures are recorded in missing_images and print nothing, unlike missing data
    // files.
    EXPECT_TRUE(console.empty());
    EXPECT_EQ(sl.get_block_id_by_name("LOG"), 3);  // the tables loaded all the same
    EXPECT_EQ(sl.game_data().moon_phase_dict.size(), 2u);
    EXPECT_TRUE(sl.assets().game_icon_image.empty());
    const auto& missing = sl.assets().missing_images;
    // The path members stay filled in even when their file is absent, which is why they can be
    // looked up in the list. Key 8 is valid though there are eight light textures, so the keys are
    // not positions counted from zero.
    for (const std::string& picture : {sl.assets().empty_heart_texture, sl.assets().button_normal, sl.assets().destroy_light_textures.at(8),
                                       tree.path().string() + "/Textures/GUI/icon.png"})
        EXPECT_NE(std::find(missing.begin(), missing.end(), picture), missing.end()) << picture;
}

}  // namespace
}  // namespace stratum
