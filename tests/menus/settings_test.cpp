// The settings, resource-pack and language screens: filling the controls
// from odd stored texts, the name checks, the save's order in the menus and
// in a game, cancel, the music steps of a save on the real music player, and
// the pack and language switches at run time.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "entities/Player.h"
#include "game/BgmAudioPlayer.h"
#include "menus/GameSettingsTarget.h"
#include "platform/audio/AudioGain.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/widgets/LineEdit.h"
#include "platform/widgets/OptionButton.h"
#include "platform/widgets/Slider.h"
#include "support/RecordingAudioBackend.h"
#include "ui/InGameButtons.h"

namespace stratum::test {
namespace {

// Records each in-game step of a save, with its value, in order.
class RecordingTarget : public GameSettingsTarget {
public:
    // Most steps carry their value in the text, so one comparison of the whole list checks order,
    // count and values together. A step that is missing, doubled or out of place fails it.
    std::vector<std::string> steps;
    // The zoom and the sound level are kept as numbers beside their bare step names, because a
    // computed double is compared with a tolerance and not by its printed form.
    double zoom = 0, sound_db = 0;
    void set_render_chunk(int c) override { steps.push_back("render_chunk " + std::to_string(c)); }
    void set_camera_zoom(double z) override {
        zoom = z;
        steps.push_back("camera_zoom");
    }
    void set_sound_volume_db(double db) override {
        sound_db = db;
        steps.push_back("sound_volume");
    }
    void set_block_selection_box(const std::string& m) override { steps.push_back("block_selection_box " + m); }
    void set_mini_map_on(bool on) override { steps.push_back(std::string("mini_map_on ") + (on ? "on" : "off")); }
    void set_auto_jump(bool on) override { steps.push_back(std::string("auto_jump ") + (on ? "on" : "off")); }
    void set_smooth_lighting(bool on) override { steps.push_back(std::string("smooth ") + (on ? "on" : "off")); }
    void set_particle_effect(bool on) override { steps.push_back(std::string("particles ") + (on ? "on" : "off")); }
    void set_mini_map_zoom(int p) override { steps.push_back("mini_map_zoom " + std::to_string(p)); }
    void show_mini_map(bool v) override { steps.push_back(std::string("show_mini_map ") + (v ? "on" : "off")); }
    void hide_settings() override { steps.push_back("hide"); }
    void update_state_dict() override { steps.push_back("update_state_dict"); }
    void update_new_chunk() override { steps.push_back("update_new_chunk"); }
    double mini_map_zoom_percent() const override { return 37; }
};

// Counts the calls and still passes them on, so a test can ask both how often a switch was touched
// and what state the window ended in. A repeated call with an unchanged value counts too, which
// the state alone would not show.
class CountingWindow : public NullWindow {
public:
    int fullscreen_calls = 0, vsync_calls = 0;
    void set_fullscreen(bool on) override {
        ++fullscreen_calls;
        NullWindow::set_fullscreen(on);
    }
    void set_vsync(bool on) override {
        ++vsync_calls;
        NullWindow::set_vsync(on);
    }
};

// Starts each test from a freshly generated options file, an English locale and a counting window.
// Results are read back from the file and not from memory, so a save that only changed the running
// state would be noticed.
class SettingsFixture : public MenuFixture {
protected:
    CountingWindow counting_window;
    Node notices;

    void SetUp() override {
        MenuFixture::SetUp();
        // Set after the base set-up, so that the context the screens and saves receive points at
        // the counting window.
        ctx.window = &counting_window;
        static_load().options_store().generate_options(Value::object());
        // The release note was seen: the main menu's start writes nothing.
        store(Value::object({{"updated", "true"}, {"version", game_version()}}));
        // The locale belongs to the process-wide translation, so a test that switched it and ended
        // early would otherwise leave its language to the next one.
        static_load().options_store().set_locale("en");
    }
    // Loads the file anew on every call, so a value seen here has really been written. The load is
    // checked with EXPECT because ASSERT cannot be used in a function that returns a value.
    Value stored() const {
        ConfigFile f;
        EXPECT_EQ(f.load(options_path()), ConfigFile::LoadResult::ok);
        return value_at(f.data(), "options");
    }
    // A key that is missing reads as "<absent>", which keeps it apart from a key stored with an
    // empty text.
    std::string stored(const char* key) const { return value_text(value_at(stored(), key), "<absent>"); }
    void store(const Value& changes) { static_load().options_store().save_options(changes); }
    // The null stored value leaves every field to the packaged options, so the tests follow the
    // game data and need no default written into them.
    OptionsValues defaults() const {
        return OptionsValues::from_stored(Value(), static_load().game_data().options);
    }
};

TEST_F(SettingsFixture, TheControlsReadOddStoredTextsWithoutFailing) {
    // The numbers lie outside what the controls allow and are pulled to the nearest end: a
    // render_chunk of 9 becomes 4, a sound_volume of -20 becomes 0 and a mini_map_zoom of 4
    // becomes 10. The fov_zoom "35.0" is in range and tests that a text with a decimal point still
    // reads as 35.
    store(Value::object({{"render_chunk", "9"},
                         {"fov_zoom", "35.0"},
                         {"bgm_volume", "0"},
                         {"sound_volume", "-20"},
                         {"mini_map_zoom", "4"},
                         {"block_selection_box", "sometimes"},
                         {"mini_map", "maybe"},
                         {"auto_jump", "on"},
                         {"player_name", "Alex"}}));
    auto* o = enter<Options>(MenuScene::options);
    ASSERT_NE(o, nullptr);
    const OptionsValues v = o->values();
    EXPECT_EQ(v.player_name, "Alex");
    EXPECT_EQ(v.render_chunk, 4);
    EXPECT_EQ(v.fov_zoom, 35);
    EXPECT_EQ(v.bgm_volume, 0);
    EXPECT_EQ(v.sound_volume, 0);
    EXPECT_EQ(v.mini_map_zoom, 10);
    // Unknown words show the packaged default.
    EXPECT_EQ(v.block_selection_box, defaults().block_selection_box);
    EXPECT_EQ(v.mini_map, defaults().mini_map);
    EXPECT_TRUE(v.auto_jump);
    // Filling the control is not a drag, so a volume of 0 is worded "0%" here and not with the OFF
    // text.
    EXPECT_EQ(o->slider_label("bgm_volume")->text, "0%");
    EXPECT_EQ(o->slider_label("fov_zoom")->text, "35%");
    EXPECT_EQ(o->slider_label("render_chunk")->text, "4");
}

TEST_F(SettingsFixture, SliderLabelsWordAVolumeAtZeroOffOnlyWhileDragged) {
    using K = Options::SliderKind;
    // The last argument tells whether the slider is being dragged. OFF needs all three conditions
    // together: a volume, the value 0 and a drag. The lines below change them one at a time.
    EXPECT_EQ(Options::slider_text(K::volume, 0, true), tr("OFF"));
    EXPECT_EQ(Options::slider_text(K::volume, 0, false), "0%");
    EXPECT_EQ(Options::slider_text(K::volume, 70, true), "70%");
    EXPECT_EQ(Options::slider_text(K::percent, 0, true), "0%");
    EXPECT_EQ(Options::slider_text(K::plain, 3, true), "3");
}

TEST_F(SettingsFixture, ARefusedNameSavesAndAppliesNothing) {
    const struct {
        const char* name;
        const char* key;
    } cases[] = {{"", "WARNING_2"},
                 {"ABCDEFGHIJKLMNOPQ", "WARNING_9"},
                 {"two words", "WARNING_10"},
                 {"../x", "WARNING_NAME_CHARACTERS"}};
    // The second case has 17 letters, one more than the 16 that the next test saves successfully.
    // The others cover an empty name, a blank inside and path characters.
    for (const auto& c : cases) {
        OptionsValues v = defaults();
        v.player_name = c.name;
        // Silence and full screen are chosen because their effects can be counted. If the name
        // were checked after the other steps, the music would have been stopped or the window
        // switched by the time the save was refused.
        v.bgm_volume = 0;
        v.full_screen = true;
        // A new target for each case, so steps left by an earlier name cannot be taken for this
        // one's. The notices node is shared instead, which is why only its last text is compared.
        RecordingTarget target;
        EXPECT_FALSE(Options::save(v, ctx, &target, &notices)) << c.name;
        EXPECT_EQ(notice_texts(notices).back(), c.key);
        EXPECT_TRUE(target.steps.empty());
        EXPECT_EQ(stored("player_name"), "Player");
        EXPECT_EQ(music.stops, 0);
        EXPECT_EQ(counting_window.fullscreen_calls, 0);
    }
}

TEST_F(SettingsFixture, ASaveInAGameMakesTheThirteenStepsInOrder) {
    OptionsValues v = defaults();
    // In UTF-8 these 16 characters take 48 bytes, so a limit counted in bytes would refuse the
    // name, and one that cut the text would show when the stored name is compared.
    v.player_name = "一二三四五六七八九十甲乙丙丁戊己";  // 16 code points
    v.render_chunk = 3;
    v.fov_zoom = 50;
    v.sound_volume = 25;
    v.block_selection_box = "never_show";
    v.mini_map = false;
    v.auto_jump = true;
    v.smooth_lighting = false;
    v.particle_effect = false;
    v.mini_map_zoom = 80;
    RecordingTarget target;
    ASSERT_TRUE(Options::save(v, ctx, &target, &notices));
    // The values go in first, then the screen is hidden, and the state and the chunks are updated
    // last, so those two updates run with the new settings in place.
    EXPECT_EQ(target.steps, (std::vector<std::string>{
                                "render_chunk 3", "camera_zoom", "sound_volume", "block_selection_box never_show",
                                "mini_map_on off", "auto_jump on", "smooth off", "particles off", "mini_map_zoom 80",
                                "show_mini_map off", "hide", "update_state_dict", "update_new_chunk"}));
    // A fov_zoom of 50 gives the camera factor 1.8; the in-game test further down gets 2.6 from
    // 100. The setting is a percentage and the camera takes a factor, so the two must not be
    // mixed.
    EXPECT_DOUBLE_EQ(target.zoom, 1.8);
    EXPECT_NEAR(target.sound_db, volume_to_db(25), 1e-12);
    // The menu click follows the sound volume as well, so one save reaches both the game's sounds
    // and the click.
    EXPECT_NEAR(click.volume_db, volume_to_db(25), 1e-12);
    // Every key stored as text, the name whole; no scene change in a game.
    EXPECT_EQ(stored("player_name"), v.player_name);
    EXPECT_EQ(stored("render_chunk"), "3");
    EXPECT_EQ(stored("mini_map"), "off");
    EXPECT_EQ(stored("block_selection_box"), "never_show");
    // This test never entered a scene, so the current one stays null unless the save itself asked
    // for a change.
    EXPECT_EQ(loop->scenes().current(), nullptr);
}

TEST_F(SettingsFixture, ASaveClampsWhatTheControlsHoldAndTouchesTheWindowOnlyOnAChange) {
    OptionsValues v = defaults();
    // Three values beyond their ranges, set directly in the struct as no slider could: 12 is
    // stored as 4, 500 as 100 and -5 as 0. The save therefore limits the values itself and does
    // not rely on the controls.
    v.render_chunk = 12;
    v.mini_map_zoom = 500;
    v.bgm_volume = -5;
    // In a game, so that no main menu starts and applies the window itself.
    RecordingTarget target;
    ASSERT_TRUE(Options::save(v, ctx, &target, &notices));
    EXPECT_EQ(stored("render_chunk"), "4");
    EXPECT_EQ(stored("mini_map_zoom"), "100");
    EXPECT_EQ(stored("bgm_volume"), "0");
    // The defaults match what the file already holds, so neither switch is touched even though the
    // save writes every key.
    EXPECT_EQ(counting_window.fullscreen_calls, 0);
    EXPECT_EQ(counting_window.vsync_calls, 0);
    // Only full screen differs from the stored options now. The vsync count must stay at 0, which
    // shows that the two switches are compared separately.
    v.full_screen = !v.full_screen;
    ASSERT_TRUE(Options::save(v, ctx, &target, &notices));
    EXPECT_EQ(counting_window.fullscreen_calls, 1);
    EXPECT_EQ(counting_window.vsync_calls, 0);
    EXPECT_EQ(counting_window.is_fullscreen(), v.full_screen);
}

TEST_F(SettingsFixture, SaveAndCancelInTheMenus) {
    auto* o = enter<Options>(MenuScene::options);
    ASSERT_NE(o, nullptr);
    o->name_field()->set_text("Builder_7");
    o->slider("render_chunk")->set_value(1);
    o->choice("particle_effect")->select(1);
    // The whole file is compared, not single keys, so a cancel that wrote the same values in
    // another form would be caught as well.
    std::string before;
    ASSERT_TRUE(read_file(options_path(), before));
    o->_on_options_button_2_pressed();
    run(2);
    std::string after;
    ASSERT_TRUE(read_file(options_path(), after));
    EXPECT_EQ(after, before);
    EXPECT_NE(loop->scenes().current_as<MainMenu>(), nullptr);

    // The pointer is fetched again because the first screen was replaced by the main menu. Its
    // edited controls went with it, and the new screen must show the stored name.
    o = enter<Options>(MenuScene::options);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->name_field()->get_text(), "Player");  // built afresh from the file
    o->name_field()->set_text("Builder_7");
    o->choice("particle_effect")->select(1);
    o->_on_options_button_1_pressed();
    run(2);
    EXPECT_EQ(stored("player_name"), "Builder_7");
    EXPECT_EQ(stored("particle_effect"), "off");
    EXPECT_NE(loop->scenes().current_as<MainMenu>(), nullptr);
    // A lower bound, one click for each of the two buttons pressed, so that clicks from elsewhere
    // in the menus do not break the test.
    EXPECT_GE(click.clicks, 2);
}

TEST_F(SettingsFixture, ASaveOnAnUnreadableFileWritesTheDefaultsWithTheChanges) {
    // These bytes cannot be loaded as options, so the save has no stored values to merge its
    // changes into and must fall back on the packaged ones.
    ASSERT_TRUE(write_file_atomic(options_path(), std::string("\x01\x02 not an options file [[[")));
    OptionsValues v = defaults();
    v.player_name = "Rin";
    ASSERT_TRUE(Options::save(v, ctx, nullptr, &notices));
    EXPECT_EQ(stored("player_name"), "Rin");
    // The language is not among the changed values. Finding it in the file shows that a full set
    // of defaults was written and not just the fields of the save.
    EXPECT_EQ(stored("language"), value_text(value_at(static_load().game_data().options, "language")));
}

// The music steps of a save, on the real music player.
class SettingsMusicFixture : public SettingsFixture {
protected:
    // The order of these members matters. Opening the device fills the log, the sound library
    // needs the device, and the player uses both. Members are destroyed in reverse, so the player
    // goes before the library and the device it plays through.
    std::shared_ptr<RecordingAudioBackend::Log> log;
    std::shared_ptr<AudioDevice> device = RecordingAudioBackend::open(log);
    SoundLibrary sounds{device, asset_path("Sounds")};
    std::unique_ptr<BgmAudioPlayer> bgm;

    void SetUp() override {
        SettingsFixture::SetUp();
        bgm = std::make_unique<BgmAudioPlayer>(device, sounds, false);
        bgm->set_volume_db(volume_to_db(50));
        // Replaces the counting music of the base fixture in the context, so the saves below act
        // on the real player.
        ctx.music = bgm.get();
    }
    // Advances the audio device, the player and the scene loop together, 60 turns to a second.
    // Adding 0.5 rounds to the nearest whole count: 0.6 seconds gives 36.5, cut to 36, and a
    // product just under 36 still ends at 36.
    void play(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            device->poll();
            bgm->process(kFrame);
            run(1);
        }
    }
};

TEST_F(SettingsMusicFixture, VolumeZeroStopsAndNewMusicWithARaiseStartsOneTrack) {
    play(0.6);
    ASSERT_TRUE(bgm->is_playing());
    OptionsValues v = defaults();
    v.bgm_volume = 0;
    ASSERT_TRUE(Options::save(v, ctx, nullptr, &notices));
    EXPECT_FALSE(bgm->is_playing());
    // Another second of frames shows that the silence lasts; a player that picked its next track
    // by itself would be playing again by now.
    play(1.0);
    EXPECT_FALSE(bgm->is_playing());
    const int started = bgm->tracks_started();

    // Raised from silence and new music switched: two refreshes, one track,
    // at the new gain.
    v.bgm_volume = 100;
    // Taken from the running state and turned round, so the save is sure to see a change whichever
    // way the packaged default is set.
    v.new_music = !static_load().run().is_new_music_on;
    ASSERT_TRUE(Options::save(v, ctx, nullptr, &notices));
    EXPECT_EQ(static_load().run().is_new_music_on, v.new_music);
    play(1.0);
    // Raising the volume and switching the music each ask for a refresh. Counting from the number
    // noted before shows that the second request did not start another track on top of the first.
    EXPECT_EQ(bgm->tracks_started(), started + 1);
    EXPECT_TRUE(bgm->is_playing());
    // The last recorded track must already carry the new volume: 100 corresponds to a gain of 2.0,
    // not 1.0.
    EXPECT_NEAR(log->music.back().gain, 2.0, 1e-9);
}

TEST_F(SettingsFixture, TheResourcePackScreenStoresThePackAndFollowsItsSkin) {
    store(Value::object({{"resource_pack", "official_mid"}}));
    auto* r = enter<ResourcePack>(MenuScene::resource_pack);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->chosen_pack(), "official_new");  // an unknown pack is the default
    // Entry 0 is official_old, as the stored value below shows. It differs from the pack shown at
    // first, so the save has a real change to make.
    r->choice()->select(0);
    r->_on_options_button_1_pressed();
    // The file is written within the press itself, before any frame runs, while the change of
    // scene comes some frames later. After one frame the pack screen is still current; three more
    // bring the main menu.
    EXPECT_EQ(stored("resource_pack"), "official_old");
    run(1);
    EXPECT_NE(loop->scenes().current_as<ResourcePack>(), nullptr);  // the skin is re-pointed first
    run(3);
    EXPECT_NE(loop->scenes().current_as<MainMenu>(), nullptr);
    EXPECT_NE(static_load().options_store().default_skin_path.find("ResourcePacks/official_old/"), std::string::npos);
}

TEST_F(SettingsFixture, TheLanguageScreenSwitchesEveryTextAndCancelKeepsTheLocale) {
    auto* l = enter<Language>(MenuScene::language);
    ASSERT_NE(l, nullptr);
    ASSERT_NE(l->entry("zh"), nullptr);
    ASSERT_NE(l->entry("en"), nullptr);
    EXPECT_EQ(l->select_language, "en");
    // Pressing an entry only marks the choice. The locale and the file stay English until the save
    // button is pressed, so cancel has nothing to undo.
    l->_on_selection_language_pressed("zh");
    l->_on_language_button_2_pressed();
    EXPECT_EQ(Translation::global().get_locale(), "en");
    EXPECT_EQ(stored("language"), "en");
    run(2);

    l = enter<Language>(MenuScene::language);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->select_language, "en");  // the active language again
    l->_on_selection_language_pressed("zh");
    l->_on_language_button_1_pressed();
    EXPECT_EQ(Translation::global().get_locale(), "zh");
    EXPECT_EQ(stored("language"), "zh");
    // The choice must reach three places together: the active translation, the options file and
    // the store's own optional value.
    EXPECT_EQ(static_load().options_store().language, std::optional<std::string>("zh"));
    run(2);
    auto* menu = loop->scenes().current_as<MainMenu>();
    ASSERT_NE(menu, nullptr);
    // A label made before the switch shows the new locale.
    EXPECT_EQ(Button("b", "SETTINGS").caption(), Translation::global().tr_in("zh", "SETTINGS"));
    EXPECT_EQ(menu->button(3)->caption(), Translation::global().tr_in("zh", "SETTINGS"));
    // Puts the shared translation back to English, as it outlives this test and its fixture.
    static_load().options_store().set_locale("en");
}

// ---- in a running game ----

// The menus' in-game interface, counting the rebuilds of composed texts.
class CountingInterface : public MenuGameInterface {
public:
    using MenuGameInterface::MenuGameInterface;
    // Points to a list owned by the fixture, because the interface is created inside the scene
    // factory and belongs to the game. While it is null the calls are dropped.
    std::vector<std::string>* calls = nullptr;
    void update_game_details(Game&, bool is_pre_load) override {
        if (calls) calls->push_back(std::string("details ") + (is_pre_load ? "refresh" : "plain"));
    }
    void refresh_achievement_info(Game&) override {
        if (calls) calls->push_back("achievements");
    }
};

// Brings a real game up through the loading screen and waits until it runs, so the tests meet the
// settings screens as a player in a world does.
class InGameSettingsFixture : public SettingsFixture {
protected:
    Game* game = nullptr;
    std::vector<std::string> interface_calls;
    void SetUp() override {
        SettingsFixture::SetUp();
        // The factory must be registered before the loading screen is entered, since that screen
        // leads to the game scene. It captures the fixture, so the game reports into this test's
        // music and call list.
        loop->scenes().register_scene(MenuScene::game, [this] {
            GameServices services;
            auto ui = std::make_unique<CountingInterface>(ctx);
            ui->calls = &interface_calls;
            services.interface = std::move(ui);
            services.menus = std::make_unique<MenuScreens>(ctx);
            services.music = std::make_unique<CountingMusicHandle>(music);
            services.entity_factory = std::make_unique<EntityKindFactory>();
            return std::make_unique<Game>(std::move(services));
        });
        // Starts with the smallest square of chunks used here, which leaves room to see it grow
        // when a test raises the setting to 3.
        store(Value::object({{"render_chunk", "1"}}));
        make_world("Play");
        // The loading screen is given no world name as an argument, so the selection has to be in
        // the running state before it is entered.
        static_load().run().select_world = "Play";
        enter<WorldLoadingScreen>(MenuScene::world_loading);
        run(2);
        game = loop->scenes().current_as<Game>();
        ASSERT_NE(game, nullptr);
        // Waits up to 3600 frames for the game to thaw. The limit turns a load that never finishes
        // into a failed assertion and not a hang.
        for (int i = 0; i < 60 * 60 && game->is_game_frozen; ++i) run(1);
        ASSERT_FALSE(game->is_game_frozen);
    }
    // A cast to a reference throws when the type does not match, so a wrong interface ends the
    // test at once and no null pointer is passed on.
    MenuGameInterface& ui() { return dynamic_cast<MenuGameInterface&>(game->interface()); }
};

TEST_F(InGameSettingsFixture, TheGamesSettingsScreenAppliesASaveAtOnce) {
    game->back_request(false);
    InGameButtons::press_pause(*game, 2);
    Options* o = ui().options();
    ASSERT_NE(o, nullptr);
    ASSERT_TRUE(o->visible);
    auto* p = dynamic_cast<Player*>(game->get_local_player());
    ASSERT_NE(p, nullptr);
    o->slider("render_chunk")->set_value(3);
    o->slider("fov_zoom")->set_value(100);
    o->choice("auto_jump")->select(0);
    o->_on_options_button_1_pressed();
    EXPECT_FALSE(o->visible);
    EXPECT_FALSE(game->interface().is_screen_visible(*game, "options"));  // Esc now closes the pause screen
    EXPECT_EQ(p->render_chunk, 3);
    EXPECT_DOUBLE_EQ(p->camera_zoom.x, 2.6);
    EXPECT_TRUE(p->is_auto_jump);
    EXPECT_EQ(stored("render_chunk"), "3");
    // The larger square starts loading while the player stands still.
    const std::size_t before = game->chunks().size();
    run_seconds(3);
    EXPECT_GT(game->chunks().size(), before);

    // The wheel's zoom shows when the screen opens again; cancel keeps it hidden.
    game->mini_map_zoom = 30;
    game->interface().set_screen_visible(*game, "options", true);
    EXPECT_EQ(o->slider("mini_map_zoom")->get_value(), 30);
    o->_on_options_button_2_pressed();
    EXPECT_FALSE(o->visible);
    // Closing hides the screen and does not destroy it, which is why the pointer taken at the
    // start may still be used here.
    EXPECT_EQ(ui().options(), o);  // built once

    // Esc over the settings screen goes back to the pause screen.
    game->interface().set_screen_visible(*game, "options", true);
    game->back_request(false);
    EXPECT_FALSE(o->visible);
    EXPECT_TRUE(game->interface().is_screen_visible(*game, "pause"));
    EXPECT_TRUE(game->interface_state().is_pause);
}

TEST_F(InGameSettingsFixture, APackChosenInTheGameChangesItsTilesAtOnce) {
    game->interface().set_screen_visible(*game, "resource_pack", true);
    ResourcePack* r = ui().resource_pack();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->chosen_pack(), game->resource_pack);
    r->choice()->select(0);
    r->_on_options_button_1_pressed();
    run(3);
    EXPECT_EQ(game->resource_pack, "official_old");
    EXPECT_FALSE(r->visible);
    EXPECT_NE(loop->scenes().current_as<Game>(), nullptr);
    EXPECT_EQ(stored("resource_pack"), "official_old");
}

TEST_F(InGameSettingsFixture, ALanguageSavedInTheGameRebuildsTheComposedTexts) {
    game->interface().set_screen_visible(*game, "language", true);
    Language* l = ui().language();
    ASSERT_NE(l, nullptr);
    l->_on_selection_language_pressed("zh");
    // Drops the calls made up to this point, so the exact comparison below sees only what the save
    // itself caused.
    interface_calls.clear();
    l->_on_language_button_1_pressed();
    EXPECT_FALSE(l->visible);
    // One rebuild of each kind, the details first and with the pre-load flag set. Texts composed
    // from several parts do not follow a change of locale by themselves.
    EXPECT_EQ(interface_calls, (std::vector<std::string>{"details refresh", "achievements"}));
    EXPECT_EQ(Translation::global().get_locale(), "zh");
    EXPECT_NE(loop->scenes().current_as<Game>(), nullptr);
    static_load().options_store().set_locale("en");
}

TEST_F(InGameSettingsFixture, TheMusicStopsForTheLoadRestartsAfterItAndAgainForTheMenus) {
    // Entering: stopped while frozen, one refresh when the game thaws.
    EXPECT_GE(music.stops, 1);
    EXPECT_EQ(music.restarts, 1);
    game->back_request(false);
    // Button 6 leaves the game, which clears is_in_game and restarts the music for the menus. That
    // is the second restart, after the one when the load ended.
    InGameButtons::press_pause(*game, 6);
    EXPECT_FALSE(static_load().run().is_in_game);
    EXPECT_EQ(music.restarts, 2);
}

}  // namespace
}  // namespace stratum::test
