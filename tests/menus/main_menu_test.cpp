// The main menu's start sequence, its buttons and quitting after the click.
#include "menus/MenuFixture.h"
#include "menus/MenuStartup.h"
#include "platform/audio/AudioGain.h"
#include "platform/widgets/Button.h"

namespace stratum::test {

namespace {

// One starting state of the options file and what the first menu must do with it.
struct FirstStartCase {
    const char* name;
    // What stands on disk before the menu starts.
    enum class File { none, same_version, new_version, missing_key, unreadable } file;
    bool note_shown;
    // Whether the built-in server entry can be read afterwards. In these cases it goes together
    // with the note.
    bool entry_written;
};

// Joins the menu environment with the case parameter, so SetUp and TearDown run afresh for each
// case and no files carry over.
class FirstStart : public MenuFixture, public ::testing::WithParamInterface<FirstStartCase> {};

}  // namespace

TEST_P(FirstStart, ShowsTheNoteOncePerVersionAndWritesTheBuiltInEntryWithIt) {
    const FirstStartCase& c = GetParam();
    OptionsStore& options = static_load().options_store();
    using File = FirstStartCase::File;
    // Three of the cases begin from a complete file of the current version whose note was already
    // seen. The two steps below then change a single thing, so a different outcome can come from
    // that change alone.
    if (c.file != File::none && c.file != File::unreadable) {
        options.generate_options(Value::object());
        options.save_options(Value::object({{"updated", "true"}, {"version", game_version()}, {"language", "en"}}));
    }
    // An older version than the packaged one makes the note due again, although "updated" is still
    // "true".
    if (c.file == File::new_version) options.save_options(Value::object({{"version", "0.1.9"}}));
    if (c.file == File::missing_key) {
        ConfigFile file;
        ASSERT_EQ(file.load(options_path()), ConfigFile::LoadResult::ok);
        // The version still matches; one absent key is enough to have the file regenerated and the
        // note shown.
        file.erase_section_key("options", "mini_map");
        ASSERT_TRUE(file.save(options_path()));
    }
    // A folder standing at the file's path makes reading fail while the path exists, which sets
    // this case apart from a missing file.
    if (c.file == File::unreadable) std::filesystem::create_directories(options_path());

    auto* menu = enter<MainMenu>(MenuScene::main_menu);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->release_note_shown(), c.note_shown);
    // The menu's own flag is not enough; the notice must really be open under the menu.
    EXPECT_EQ(open_dialogs<Notice>(*menu).size(), c.note_shown ? 1u : 0u);

    const std::string entry = data_dir() + "/servers/" + MenuStartup::BUILTIN_SERVER_FILE;
    ConfigFile server;
    const auto read = server.load_encrypted(entry, static_load().CONFIG_PASSWORD);
    // The data folder starts out empty, so this equality also proves that no entry was written in
    // the cases that expect none.
    EXPECT_EQ(read == ConfigFile::LoadResult::ok, c.entry_written);
    if (c.entry_written) {
        EXPECT_EQ(value_text(server.get_value("server", "port")), "12419");
        EXPECT_EQ(value_text(server.get_value("server", "ip")), MenuStartup::builtin_server_host());
        std::string icon;
        ASSERT_TRUE(read_file(asset_path("Textures/GUI/icon.png"), icon));
        const Value stored = server.get_value("server", "icon");
        ASSERT_TRUE(stored.is_binary());
        // The icon is kept as binary data and must match the packaged file byte for byte.
        EXPECT_EQ(std::string(stored.get_binary().begin(), stored.get_binary().end()), icon);
    }
    // The folders later screens expect are there in every case.
    for (const char* folder : {"screenshots", "servers", "local_server/logs"})
        EXPECT_TRUE(dir_exists(data_dir() + "/" + folder)) << folder;

    // A folder still stands at the options path, so there is no file whose contents could be
    // checked.
    if (c.file == File::unreadable) return;
    ConfigFile file;
    ASSERT_EQ(file.load(options_path()), ConfigFile::LoadResult::ok);
    // Marks the note as seen; together with the version below it keeps the next start quiet.
    EXPECT_EQ(value_text(file.get_value("options", "updated")), "true");
    EXPECT_EQ(value_text(file.get_value("options", "version")), game_version());
    // Every packaged key is there again after a regeneration.
    for (const auto& [key, def] : static_load().game_data().options.items())
        EXPECT_TRUE(file.has_section_key("options", key)) << key;

    // The next start shows nothing.
    auto* again = enter<MainMenu>(MenuScene::main_menu);
    run(1);
    EXPECT_FALSE(again->release_note_shown());
}

// The last argument names each case after its name field. GoogleTest needs these names to be
// unique and made of letters, digits or underscores, so keep spaces and dashes out of new ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstStart,
    ::testing::Values(FirstStartCase{"NoFile", FirstStartCase::File::none, true, true},
                      FirstStartCase{"SameVersion", FirstStartCase::File::same_version, false, false},
                      FirstStartCase{"NewVersion", FirstStartCase::File::new_version, true, true},
                      FirstStartCase{"MissingKey", FirstStartCase::File::missing_key, true, true},
                      FirstStartCase{"Unreadable", FirstStartCase::File::unreadable, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuFixture, StartAppliesTheStoredWindowVolumesAndMusicChoiceAndClearsTheSelection) {
    OptionsStore& options = static_load().options_store();
    options.generate_options(Value::object());
    // The values are chosen to differ from the state before the menu starts, so that applying each
    // one can be seen.
    options.save_options(Value::object({{"full_screen", "on"},
                                        {"v_sync", "off"},
                                        {"sound_volume", "100"},
                                        {"bgm_volume", "0"},
                                        {"new_music", "maybe"}}));
    // Leftovers of an earlier visit to the lists, which the menu has to drop.
    static_load().run().select_world = "left over";
    static_load().run().select_server = "left over";
    // Switched on first; otherwise the stored "off" could not be told from a setting that was
    // never applied.
    window.set_vsync(true);
    enter<MainMenu>(MenuScene::main_menu);
    EXPECT_TRUE(window.is_fullscreen());
    EXPECT_FALSE(window.is_vsync());
    // A stored 100 doubles the amplitude: 20 * log10(2) is about 6.0206 dB.
    EXPECT_NEAR(click.volume_db, 6.0206, 1e-3);
    EXPECT_EQ(music.volume_db, volume_to_db(0));
    // Neither "on" nor "off": the flag keeps what it was.
    EXPECT_TRUE(static_load().run().is_new_music_on);
    EXPECT_FALSE(static_load().run().select_world);
    EXPECT_FALSE(static_load().run().select_server);
}

TEST_F(MenuFixture, InfoShowsTheNoteWithCloseAndChangesNothingAndMultiplayerOnlySaysItIsLater) {
    auto* menu = enter<MainMenu>(MenuScene::main_menu);
    run(1);
    // The first start on an empty data folder opens the release note by itself. It is closed here
    // so that the single notice counted below is the one the info button opened.
    for (Notice* n : open_dialogs<Notice>(*menu)) n->close();
    run(1);
    // The whole file is compared as text, so any rewrite that alters a byte is noticed, not just a
    // change of the version or the seen mark.
    std::string before;
    ASSERT_TRUE(read_file(options_path(), before));
    menu->_on_menu_info_button_pressed();
    auto notes = open_dialogs<Notice>(*menu);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0]->close_button()->text, tr("CLOSE"));
    std::string after;
    ASSERT_TRUE(read_file(options_path(), after));
    EXPECT_EQ(after, before);

    notes[0]->close();
    run(1);
    const int clicks = click.clicks;
    menu->_on_menu_button_2_pressed();
    EXPECT_EQ(click.clicks, clicks + 1);
    EXPECT_EQ(notice_texts(*menu), std::vector<std::string>{"SERVER_LIST_LATER"});
    // No scene is waiting to take over, so the button did nothing beyond its notice.
    EXPECT_EQ(loop->scenes().incoming(), nullptr);
}

TEST_F(MenuFixture, ClearSkinWritesNullAndAnUnloadableChosenSkinFallsBackToThePackDefault) {
    auto* menu = enter<MainMenu>(MenuScene::main_menu);
    run(1);
    const std::string bogus = (dir.path() / "not_a_picture.png").string();
    // The file exists but holds no image, so a check for existence alone would accept it.
    ASSERT_TRUE(write_file_atomic(bogus, "no picture"));
    // Calls the handler of the file dialog directly with the path a user would have picked.
    menu->_on_change_skin_file_dialog_file_selected(bogus);
    run(2);
    ConfigFile file;
    ASSERT_EQ(file.load(options_path()), ConfigFile::LoadResult::ok);
    // The choice is stored as made. The fallback happens when the skin to show is worked out, so
    // the setting itself is not overwritten.
    EXPECT_EQ(value_text(file.get_value("options", "skin_path")), bogus);
    EXPECT_EQ(MainMenu::skin_to_show(), static_load().options_store().default_skin_path);

    menu->_on_menu_clear_skin_button_pressed();
    run(3);
    ASSERT_EQ(file.load(options_path()), ConfigFile::LoadResult::ok);
    // Clearing stores the text "null" and keeps the key. Were the key removed, the next start
    // would count the file as incomplete and regenerate it.
    EXPECT_EQ(value_text(file.get_value("options", "skin_path")), "null");
}

TEST_F(MenuFixture, QuitWaitsForASoundingClickAtMostItsLengthAndAtOnceWithoutAudio) {
    // No audio device: the run ends in the frame of the click.
    auto* menu = enter<MainMenu>(MenuScene::main_menu);
    // The fake click is silent by default, so quitting has nothing to wait for.
    menu->_on_menu_button_6_pressed();
    run(1);
    EXPECT_TRUE(loop->is_quit_requested());

    // A click of 0.5 s that sounds: the run ends once it has played.
    loop = std::make_unique<MainLoop>();
    // The first loop already has its quit request, so the second half needs a fresh one. The click
    // and the context held pointers into the old loop and must be moved over before a scene is
    // entered.
    click.loop = loop.get();
    ctx.scenes = &loop->scenes();
    loop->scenes().register_scene(MenuScene::main_menu, [this] { return std::make_unique<MainMenu>(ctx); });
    click.sounds = true;
    click.length = 0.5;
    menu = enter<MainMenu>(MenuScene::main_menu);
    run(1);
    menu->_on_menu_button_6_pressed();
    // Twenty frames are about 0.33 s, still within the click.
    run(20);
    EXPECT_FALSE(loop->is_quit_requested());
    // Forty frames in all are about 0.67 s, past its end.
    run(20);
    EXPECT_TRUE(loop->is_quit_requested());
}

TEST_F(MenuFixture, QuitNeverWaitsLongerThanTheClip) {
    // A device that claims the click never ends.
    class StuckClick : public SoundService {
    public:
        // Waiting for this to turn false would never end, so only the limit set by the clip's
        // length can let the run quit.
        bool is_click_playing() const override { return true; }
        double click_length() const override { return 0.25; }
    } stuck;
    ctx.sound = &stuck;
    auto* menu = enter<MainMenu>(MenuScene::main_menu);
    menu->_on_menu_button_6_pressed();
    // Half a second, twice the clip's length of 0.25 s.
    run(30);
    EXPECT_TRUE(loop->is_quit_requested());
    // The stuck click is local and dies with this test body, while the menu lives until TearDown.
    // The context must not be left pointing at it.
    ctx.sound = &click;
}

TEST_F(MenuFixture, ThePlayerModelLooksStraightAheadFromTheEighthOfTheWidth) {
    // Started away from zero, so a call that leaves the angles unwritten would fail the checks
    // below.
    double yaw = 1, pitch = 1;
    // 160 is an eighth of the width of 1280 and 360 is half the height of 720: the point where the
    // model faces straight ahead.
    PlayerModelView::look_angles({160, 360}, {1280, 720}, yaw, pitch);
    EXPECT_NEAR(yaw, 0.0, 1e-9);
    EXPECT_NEAR(pitch, 0.0, 1e-9);
    // The right edge, 1120 pixels from that point at the same height. The yaw grows positive to
    // the right but stays below the bound even at this distance.
    PlayerModelView::look_angles({1280, 360}, {1280, 720}, yaw, pitch);
    EXPECT_GT(yaw, 0.0);
    EXPECT_LT(yaw, 25.0);  // the far target keeps the turn small
}

}  // namespace stratum::test
