/*
 * Gives each menu test its own disk, loop and services, so that real menu scenes can run without a
 * display, audio device or user data. SetUp redirects the data folders, resets the shared state
 * behind static_load() and fills a MenuContext with pointers to the fixture's members; the scene
 * factories hand that context to every menu they build. A test then enters a scene, steps the loop
 * by whole frames and reads the outcome from the fakes, the open dialogs or the files. Because
 * static_load() outlives the fixture, TearDown has to destroy the scenes first and then detach
 * whatever still points into the fixture.
 */
#pragma once
// The menus on a temporary data folder: the packaged data tables, a fake
// window, a click that can be told to sound, a music service that counts its
// restarts, the user's trash inside the temporary folder, the real dialogs,
// and a main loop driven frame by frame with every menu scene registered.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "entities/EntityKindFactory.h"
#include "game/DeveloperStart.h"
#include "game/Game.h"
#include "game/MusicService.h"
#include "game/SoundService.h"
#include "menus/Language.h"
#include "menus/MainMenu.h"
#include "menus/Options.h"
#include "menus/ResourcePack.h"
#include "menus/PlayerModelView.h"
#include "menus/MenuContext.h"
#include "menus/MenuGameInterface.h"
#include "menus/MenuNoticeSink.h"
#include "menus/MenuScene.h"
#include "menus/MenuScreens.h"
#include "menus/Notice.h"
#include "menus/SecondaryConfirmation.h"
#include "menus/WorldCatalog.h"
#include "menus/WorldListMenu.h"
#include "menus/WorldLoadingScreen.h"
#include "platform/core/MainLoop.h"
#include "platform/gfx/NullWindow.h"
#include "platform/i18n/Translation.h"
#include "platform/widgets/Label.h"
#include "platform/io/ConfigFile.h"
#include "platform/io/Files.h"
#include "support/TempDir.h"
#include "world/StaticLoad.h"

namespace stratum::test {

// Game seconds per frame. Time in these tests passes by running frames, so ten seconds are 600
// frames however fast the machine is.
inline constexpr double kFrame = 1.0 / 60.0;

// A click whose sound lasts `length` seconds of real play, when told to sound.
class FakeClick : public SoundService {
public:
    bool sounds = false;  // false: no device, play_click plays nothing
    double length = 0.0;
    int clicks = 0;
    // Loop time of the last click that sounded. The start value is negative because 0 is a valid
    // game time.
    double started_at = -1.0;
    // Not owned. A test that replaces the loop must set this again, or the click reads the time of
    // a destroyed loop.
    const MainLoop* loop = nullptr;
    // The count rises even when nothing sounds, so a test can check that a button clicked without
    // simulating audio.
    void play_click() override {
        ++clicks;
        if (sounds && loop) started_at = loop->game_time();
    }
    // Measured in game time: with a length of 0.5, a click started at 2.0 plays until the loop
    // reaches 2.5, where the strict comparison turns false.
    bool is_click_playing() const override {
        return sounds && loop && started_at >= 0 && loop->game_time() - started_at < length;
    }
    // A silent click has no length, which leaves a caller that waits for the clip nothing to wait
    // for.
    double click_length() const override { return sounds ? length : 0.0; }
};

class CountingMusic : public MusicService {
public:
    int stops = 0, restarts = 0;
    void stop() override { ++stops; }
    void refresh_bgm() override { ++restarts; }
};

class MenuFixture : public ::testing::Test {
protected:
    // Declared first and so destroyed last, after every member that may still refer to the folder.
    TempDir dir;
    std::unique_ptr<MainLoop> loop;
    NullWindow window;
    FakeClick click;
    CountingMusic music;
    MenuContext ctx;
    std::unique_ptr<MenuNoticeSink> sink;
    std::vector<std::string> console;
    std::string old_xdg;
    // Tells a variable that was unset from one that was set to an empty text; TearDown restores
    // the two differently.
    bool had_xdg = false;

    void SetUp() override {
        set_data_dir_override((dir.path() / "data").string());
        // The value is copied into a string because the setenv below may invalidate the pointer
        // that getenv returned.
        if (const char* x = std::getenv("XDG_DATA_HOME")) {
            had_xdg = true;
            old_xdg = x;
        }
        // The user's trash lies in the temporary folder.
        setenv("XDG_DATA_HOME", (dir.path() / "xdg").string().c_str(), 1);
        std::filesystem::create_directories(dir.path() / "xdg");
        StaticLoad& sl = static_load();
        // The function captures this fixture but is stored in the shared object, so TearDown must
        // replace it.
        sl.console = [this](const std::string& line) { console.push_back(line); };
        sl.load_data_tables(asset_path("Data"));
        RunState& run = sl.run();
        // The run state survives from one test to the next in the same process, hence each value
        // is set here, not assumed.
        run.is_in_game = false;
        run.is_muti_mode = false;
        run.is_dedicated_server = false;
        run.is_on_mobile_platform = false;
        run.is_secondary_confirmation_poped = false;
        run.is_new_music_on = true;
        run.game = nullptr;
        run.select_world.reset();
        run.select_server.reset();
        run.world_icon_buffer.reset();
        loop = std::make_unique<MainLoop>();
        click.loop = loop.get();
        // A raw pointer into the current loop; like click.loop, it must be set again when a test
        // builds another loop.
        ctx.scenes = &loop->scenes();
        ctx.window = &window;
        ctx.sound = &click;
        ctx.music = &music;
        // Looks up the loop member when called, so quitting reaches a replacement loop without
        // being wired again.
        ctx.quit = [this] { loop->request_quit(); };
        sink = std::make_unique<MenuNoticeSink>(ctx);
        sl.set_notice_sink(sink.get());
        SceneSwitcher& scenes = loop->scenes();
        // The factories run at the scene change, not here. A service swapped in ctx before the
        // change is therefore the one the new scene is built with.
        scenes.register_scene(MenuScene::main_menu, [this] { return std::make_unique<MainMenu>(ctx); });
        scenes.register_scene(MenuScene::world_list, [this] { return std::make_unique<WorldListMenu>(ctx); });
        scenes.register_scene(MenuScene::options, [this] { return std::make_unique<Options>(ctx); });
        scenes.register_scene(MenuScene::language, [this] { return std::make_unique<Language>(ctx); });
        scenes.register_scene(MenuScene::resource_pack, [this] { return std::make_unique<ResourcePack>(ctx); });
        scenes.register_scene(MenuScene::world_loading, [this] {
            return std::make_unique<WorldLoadingScreen>(ctx, WorldLoadingScreen::Role::scene);
        });
        scenes.register_scene(MenuScene::game, [this] {
            GameServices services;
            services.interface = std::make_unique<MenuGameInterface>(ctx);
            services.menus = std::make_unique<MenuScreens>(ctx);
            // The game takes ownership of its music service, so it gets a forwarding handle.
            // Handing over the address of the fixture's own counter would end in deleting a
            // member.
            services.music = std::make_unique<CountingMusicHandle>(music);
            services.entity_factory = std::make_unique<EntityKindFactory>();
            return std::make_unique<Game>(std::move(services));
        });
    }

    void TearDown() override {
        // The loop is declared before the window, the click and the context, so left alone it
        // would be destroyed after them. Resetting it here ends the scenes while all they point to
        // still lives.
        loop.reset();
        // The writer thread finishes before the folder goes.
        static_load().world_store().wait_for_writes();
        // The store is shared with the next test, so write failures left by this one are taken and
        // discarded.
        static_load().world_store().take_write_failures();
        static_load().world_store().writer().forget_failed();
        // The sink is a member of this fixture and is about to be destroyed.
        static_load().set_notice_sink(nullptr);
        static_load().run().game = nullptr;
        static_load().console = [](const std::string&) {};
        if (had_xdg) {
            setenv("XDG_DATA_HOME", old_xdg.c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
    }

    // The game's music calls reach the fixture's counter.
    class CountingMusicHandle : public MusicService {
    public:
        // Keeps a reference, so the counter must outlive the game that owns this handle; resetting
        // the loop in TearDown ensures that.
        explicit CountingMusicHandle(CountingMusic& m) : m_(m) {}
        void stop() override { m_.stop(); }
        void refresh_bgm() override { m_.refresh_bgm(); }

    private:
        CountingMusic& m_;
    };

    void run(int frames) { loop->run_frames(frames, kFrame); }
    // Adding 0.5 rounds to the nearest frame. Without it, a quotient such as 365.9999 for 6.1 s
    // would be cut to 365 frames.
    void run_seconds(double s) { run(static_cast<int>(s / kFrame + 0.5)); }

    template <class T>
    T* enter(MenuScene scene) {
        // The result is null when the current scene is not a T. It is a borrowed pointer, valid
        // until the next scene change.
        loop->scenes().change_scene(scene);
        return loop->scenes().current_as<T>();
    }

    std::string options_path() const { return static_load().options_store().options_file_path(); }
    std::string world_dir(const std::string& name) const { return WorldCatalog::world_folder(name); }
    std::string game_version() const {
        return value_text(value_at(static_load().game_data().options, "version"));
    }

    // A world as the world list makes it (flat, seed 12345).
    void make_world(const std::string& name) {
        // The assertion below ends just this helper when it fails; the calling test goes on.
        WorldCatalog::Choices choices;
        choices.seed_text = "12345";
        choices.world_type = 1;
        ASSERT_EQ(WorldCatalog::create_world(name, choices), WorldStore::CreateResult::created) << name;
    }
    // Edits one key of a stored world by loading, changing and saving the file, so the other keys
    // stay. An empty optional erases the key, which differs from storing an empty text.
    void set_world_key(const std::string& name, const std::string& key, const std::optional<std::string>& value) {
        ConfigFile level;
        ASSERT_EQ(level.load_encrypted(world_dir(name) + "/level.dat", static_load().CONFIG_PASSWORD),
                  ConfigFile::LoadResult::ok);
        if (value) {
            level.set_value("world", key, *value);
        } else {
            level.erase_section_key("world", key);
        }
        ASSERT_TRUE(level.save_encrypted(world_dir(name) + "/level.dat", static_load().CONFIG_PASSWORD));
    }
    // Assertions that return cannot be used in a function with a result, so failure and absence
    // come back as marker texts that show up in the caller's comparison.
    std::string world_key(const std::string& name, const std::string& key) const {
        ConfigFile level;
        if (level.load_encrypted(world_dir(name) + "/level.dat", static_load().CONFIG_PASSWORD) !=
            ConfigFile::LoadResult::ok)
            return "<unreadable>";
        return value_text(level.get_value("world", key), "<absent>");
    }

    // The dialogs of a kind that are open directly under a node.
    template <class T>
    static std::vector<T*> open_dialogs(const Node& under) {
        std::vector<T*> out;
        for (Node* child : under.get_children()) {
            auto* d = dynamic_cast<T*>(child);
            // A dismissed dialog can stay in the tree until its deletion is carried out, so being
            // a child is not enough to count as open.
            if (d && !child->is_queued_for_deletion() && !d->is_closed()) out.push_back(d);
        }
        return out;
    }
    // The texts come in child order, so one comparison with a list checks which notices are open,
    // how many and in what order.
    static std::vector<std::string> notice_texts(const Node& under) {
        std::vector<std::string> out;
        for (Notice* n : open_dialogs<Notice>(under)) out.push_back(n->body_label()->text);
        return out;
    }
};

}  // namespace stratum::test
