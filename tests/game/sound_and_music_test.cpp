// The sound manager and the music player on a recording sound output and on
// the null one: the key tables against the packaged clips, variants, gains,
// players freed at their end, nothing kept without a device, the music lists
// and the timing of refreshes, stops and natural ends.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/BgmAudioPlayer.h"
#include "game/SoundAudioManager.h"
#include "platform/audio/AudioGain.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/io/Files.h"
#include "platform/util/ScriptedRandomSource.h"
#include "support/RecordingAudioBackend.h"
#include "world/StaticLoad.h"

namespace stratum::test {
namespace {

// Drives the sound manager and the music player against an output that writes down each voice, mix
// change and track it is given, so the checks read the log instead of listening. A device is
// opened first, a sound library is built on it, and the manager or music player on both. Ends of
// clips are produced by hand and take effect through the device's poll; music also needs its
// process call for time to pass. Random picks are scripted where a test needs a known clip.
class SoundManagerTest : public ::testing::Test {
protected:
    std::shared_ptr<RecordingAudioBackend::Log> log;
    // The member order matters: open fills log, the library needs the device, and the manager
    // needs both. Members are built in this order and destroyed in reverse, so the manager goes
    // before what it uses.
    std::shared_ptr<AudioDevice> device = RecordingAudioBackend::open(log);
    SoundLibrary sounds{device, asset_path("Sounds")};
    SoundAudioManager manager{device, sounds};

    // Names the clip of the i-th voice by its path below the sounds folder, so "<root>/Dig/grass1"
    // plus an extension gives "Dig/grass1". A path outside the root is left whole apart from its
    // extension, and an index past the logged voices throws from at().
    std::string played(std::size_t i) const {
        const std::string& path = log->voices.at(i).path;
        const std::string root = sounds.root() + "/";
        std::string rel = path.rfind(root, 0) == 0 ? path.substr(root.size()) : path;
        return rel.substr(0, rel.find_last_of('.'));  // the stem, without the extension
    }
};

TEST_F(SoundManagerTest, EveryKeyOfBothTablesFindsEachOfItsClipsInThePackagedSounds) {
    // The sizes are written out because the loop below can't notice a row that has gone from a
    // table; it would just run one turn less.
    EXPECT_EQ(SoundAudioManager::positional_table().size(), 43u);
    EXPECT_EQ(SoundAudioManager::static_table().size(), 3u);
    std::set<std::pair<std::string, std::string>> keys;
    for (const auto& key : SoundAudioManager::positional_table()) {
        // insert reports false for a pair already in the set, so a key listed twice fails here.
        EXPECT_TRUE(keys.insert({key.type, key.sub_type}).second) << key.type << "/" << key.sub_type;
        EXPECT_EQ(manager.variants(key.type, key.sub_type).size(), static_cast<std::size_t>(key.variants))
            << key.type << "/" << key.sub_type;
    }
    // 127 positional clips (glass steps borrow the stone ones) and 3 others.
    EXPECT_EQ(manager.loaded_clip_count(), 130u);
}

TEST_F(SoundManagerTest, KeysMapToTheirFoldersStemsAndVariants) {
    struct Case {
        const char* type;
        const char* sub_type;
        // Zero-based index handed out as the random draw. Numbered clips count from one, so pick 2
        // of dig/glass must give glass3 and pick 5 of step/glass must give stone6.
        std::int64_t pick;
        const char* stem;
    } cases[] = {
        {"dig", "grass", 0, "Dig/grass1"},          {"dig", "glass", 2, "Random/glass3"},
        {"step", "glass", 5, "Step/stone6"},        {"step", "ladder", 4, "Step/ladder5"},
        {"damage", "fallbig", 0, "Damage/fallbig"}, {"cow", "hurt", 1, "Cow/hurt2classic"},
        {"item", "hoe_still", 3, "Item/Hoe/hoe_till4"}, {"random", "bow_shoot", 0, "Random/bow"},
        {"random", "bow_hit", 0, "Random/bowhit1"}, {"chicken", "plop", 0, "Chicken/plop"},
    };
    for (const Case& c : cases) {
        // The source is passed to nobody: its draws count while the object lives, so it has to
        // stay a named local until the play call is done.
        ScriptedRandomSource pick({}, {c.pick});
        // The log grows through the whole loop, so its size before the call is the index of the
        // voice this case adds.
        const std::size_t before = log->voices.size();
        manager.play_random_audio_at_position(c.type, c.sub_type, {0, 0});
        ASSERT_EQ(log->voices.size(), before + 1) << c.type << "/" << c.sub_type;
        EXPECT_EQ(played(before), c.stem);
    }
}

TEST_F(SoundManagerTest, APairWithoutClipsPlaysNothingAndLeavesNoPlayer) {
    // Both entry points are tried with each pair. The gui/click pair has no clip here either,
    // since the click goes through play_click to another player.
    for (auto [type, sub] : {std::pair{"dig", "metal"}, {"pig", "hurt"}, {"", ""}, {"gui", "click"}}) {
        manager.play_random_audio_at_position(type, sub, {0, 0});
        manager.play_audio_static(type, sub);
    }
    EXPECT_TRUE(log->voices.empty());
    EXPECT_EQ(manager.player_count(), 0u);
}

TEST_F(SoundManagerTest, EveryVariantComesUpAndTheSameOneMayRepeat) {
    std::set<std::string> heard;
    // Five draws for four clips: the doubled 0 gives the repeat, and 0 to 3 together cover each
    // variant.
    ScriptedRandomSource picks({}, {0, 0, 1, 2, 3});
    for (int i = 0; i < 5; ++i) manager.play_random_audio_at_position("dig", "stone", {0, 0});
    for (std::size_t i = 0; i < 5; ++i) heard.insert(played(i));
    EXPECT_EQ(heard, (std::set<std::string>{"Dig/stone1", "Dig/stone2", "Dig/stone3", "Dig/stone4"}));
    EXPECT_EQ(played(0), played(1));
}

TEST_F(SoundManagerTest, PositionalSoundsCarryPitchPanningAndTheGainOfTheirStart) {
    // With the listener at the origin, the sources at 600 and -600 are equally far away and differ
    // in side alone.
    manager.listener = [] { return Vector2{0, 0}; };
    manager.play_random_audio_at_position("dig", "wood", {600, 0}, 0.7);
    manager.volume_db = volume_to_db(25);  // -6 dB for what starts from now
    manager.play_random_audio_at_position("dig", "wood", {-600, 0});
    manager.play_audio_static("gui", "toast");
    ASSERT_EQ(log->voices.size(), 3u);
    EXPECT_DOUBLE_EQ(log->voices[0].pitch, 0.7);
    EXPECT_DOUBLE_EQ(log->voices[1].pitch, 1.0);
    // Strength 3: 600 px of 2000 is far more than a fifth of the way to one side.
    EXPECT_GT(log->voices[0].mix.pan, 0.5);
    EXPECT_LT(log->voices[1].mix.pan, -0.5);
    // Distance weakens both voices alike, so the ratio left is that of the volumes, 1 to 0.5, or
    // 2. The factor 1.9 leaves a little room.
    EXPECT_GT(log->voices[0].mix.gain, log->voices[1].mix.gain * 1.9);
    // A static sound has no position to weaken it, so its gain is the bare volume: 25 gives 0.5.
    EXPECT_NEAR(log->voices[2].mix.gain, 0.5, 1e-9);
    // The sound already playing kept its gain (the listener's moves mix it
    // again, at the gain of its start).
    for (const auto& change : log->mix_changes)
        if (change.channel == log->voices[0].channel) {
            EXPECT_DOUBLE_EQ(change.mix.gain, log->voices[0].mix.gain);
        }
}

TEST_F(SoundManagerTest, PlayersAreFreedWhenTheirClipEnds) {
    for (int i = 0; i < 3; ++i) manager.play_random_audio_at_position("step", "grass", {0, 0});
    manager.play_audio_static("player", "pop");
    // Three positional players and one static one, each holding a channel of its own.
    EXPECT_EQ(manager.player_count(), 4u);
    EXPECT_EQ(device->busy_channels(), 4);
    finish_all_voices(*log, 64);
    device->poll();
    EXPECT_EQ(manager.player_count(), 0u);
    EXPECT_EQ(device->busy_channels(), 0);
}

TEST(SoundManagerLimits, SoundsBeyondTheChannelsAreDroppedAtOnce) {
    std::shared_ptr<RecordingAudioBackend::Log> log;
    auto device = RecordingAudioBackend::open(log, 4);
    SoundLibrary sounds(device, asset_path("Sounds"));
    SoundAudioManager manager(device, sounds);
    for (int i = 0; i < 10; ++i) manager.play_random_audio_at_position("dig", "sand", {0, 0});
    // No poll runs between the ten calls, so no channel comes free: four sounds start, and the
    // other six leave neither a player nor a logged voice.
    EXPECT_EQ(manager.player_count(), 4u);
    EXPECT_EQ(log->voices.size(), 4u);
}

TEST(SoundManagerLimits, WithoutADeviceNothingIsKept) {
    auto device = AudioDevice::open_null();
    SoundLibrary sounds(device, asset_path("Sounds"));
    SoundAudioManager manager(device, sounds);
    for (int i = 0; i < 500; ++i) {
        manager.play_random_audio_at_position("step", "stone", {0, 0});
        manager.play_audio_static("gui", "select");
    }
    // The device is never polled here, so the thousand requests must leave no player behind by
    // themselves, without a later clean-up.
    EXPECT_EQ(manager.player_count(), 0u);
    EXPECT_EQ(device->busy_channels(), 0);
}

TEST(SoundManagerLimits, TheClickGoesToTheProgramsClickPlayer) {
    // Stands in for the program's click player. It is declared before the manager, which gets its
    // address, and so outlives it.
    struct Click : SoundService {
        int clicks = 0;
        void play_click() override { ++clicks; }
        double click_length() const override { return 0.2; }
    } click;
    auto device = AudioDevice::open_null();
    SoundLibrary sounds(device, asset_path("Sounds"));
    SoundAudioManager manager(device, sounds, &click);
    manager.play_click();
    EXPECT_EQ(click.clicks, 1);
    EXPECT_DOUBLE_EQ(manager.click_length(), 0.2);
}

// ---- music ----

class MusicTest : public ::testing::Test {
protected:
    std::shared_ptr<RecordingAudioBackend::Log> log;
    std::shared_ptr<AudioDevice> device = RecordingAudioBackend::open(log);
    SoundLibrary sounds{device, asset_path("Sounds")};

    // The run flags are shared by the whole process and decide which list is used, so each test
    // starts from the menu with new music on, and TearDown puts that back for whatever runs next.
    void SetUp() override {
        static_load().run().is_in_game = false;
        static_load().run().is_new_music_on = true;
    }
    void TearDown() override {
        static_load().run().is_in_game = false;
        static_load().run().is_new_music_on = true;
    }
    // Plays frames of 1/60 s, polling the device before the player's step, so an ended track can
    // be followed within one frame. The small margin stops rounding from adding a frame: 0.45 s is
    // 27 frames and 1/60 s is exactly one.
    static void run(BgmAudioPlayer& bgm, AudioDevice& d, double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60.0) {
            d.poll();
            bgm.process(1.0 / 60.0);
        }
    }
    // Gives the name of the folder directly holding the file: "a/ClassicMenuMusic/b" yields
    // "ClassicMenuMusic".
    static std::string folder_of(const std::string& path) {
        const std::string dir = path.substr(0, path.find_last_of('/'));
        return dir.substr(dir.find_last_of('/') + 1);
    }
};

TEST_F(MusicTest, TheFourListsByGameAndNewMusic) {
    BgmAudioPlayer bgm(device, sounds, false);
    struct Case {
        bool in_game, new_music;
        // The counts add up by folder: 15 classic game tracks and 4 classic menu ones, with 23 new
        // tracks joining either list, hence 38 and 27.
        std::size_t count;
        std::set<std::string> folders;
    } cases[] = {
        {true, false, 15, {"ClassicGameMusic"}},
        {false, false, 4, {"ClassicMenuMusic"}},
        {true, true, 38, {"ClassicGameMusic", "NewGameMenuMusic"}},
        {false, true, 27, {"ClassicMenuMusic", "NewGameMenuMusic"}},
    };
    for (const Case& c : cases) {
        static_load().run().is_in_game = c.in_game;
        static_load().run().is_new_music_on = c.new_music;
        const auto& list = bgm.current_list();
        EXPECT_EQ(list.size(), c.count) << c.in_game << c.new_music;
        std::set<std::string> folders;
        for (const auto& t : list) folders.insert(folder_of(t));
        EXPECT_EQ(folders, c.folders);
        // The choice takes the drawn index modulo the list.
        ScriptedRandomSource pick({}, {static_cast<std::int64_t>(c.count - 1)});
        // Called directly, so the choice is made without the half-second wait; the scripted draw
        // of count - 1 must land on the last track.
        bgm.play_random_bgm();
        EXPECT_EQ(bgm.current_bgm(), list.back());
    }
}

TEST_F(MusicTest, TheFirstTrackComesHalfASecondAfterLaunchFromAMenuList) {
    BgmAudioPlayer bgm(device, sounds, false);
    // The two runs bracket the half second: nothing after 27 frames, one track after 33.
    run(bgm, *device, 0.45);
    EXPECT_TRUE(log->music.empty());
    run(bgm, *device, 0.1);
    ASSERT_EQ(log->music.size(), 1u);
    const std::string folder = folder_of(log->music[0].path);
    EXPECT_TRUE(folder == "ClassicMenuMusic" || folder == "NewGameMenuMusic") << folder;
}

TEST_F(MusicTest, OnlyANaturalEndStartsTheNextTrack) {
    BgmAudioPlayer bgm(device, sounds, false);
    run(bgm, *device, 0.6);
    ASSERT_EQ(bgm.tracks_started(), 1);
    // Ends the track as played out, unlike stop_bgm below, after which two seconds pass without a
    // new start.
    finish_music(*log);
    run(bgm, *device, 1.0 / 60.0);
    EXPECT_EQ(bgm.tracks_started(), 2);  // at once, no pause
    bgm.stop_bgm();
    run(bgm, *device, 2.0);
    EXPECT_EQ(bgm.tracks_started(), 2);
    EXPECT_FALSE(bgm.is_playing());
}

TEST_F(MusicTest, ARefreshStopsAtOnceAndPlaysHalfASecondLaterFromTheListOfThatMoment) {
    BgmAudioPlayer bgm(device, sounds, false);
    run(bgm, *device, 0.6);
    bgm.refresh_bgm();
    EXPECT_FALSE(bgm.is_playing());
    static_load().run().is_in_game = true;  // changed just after the refresh
    run(bgm, *device, 0.45);
    EXPECT_EQ(bgm.tracks_started(), 1);
    run(bgm, *device, 0.1);
    EXPECT_EQ(bgm.tracks_started(), 2);
    // New music belongs to the menu list as well, so what this rules out is ClassicMenuMusic, the
    // sign of a list chosen at the time of the refresh.
    EXPECT_TRUE(folder_of(bgm.current_bgm()) == "ClassicGameMusic" || folder_of(bgm.current_bgm()) == "NewGameMenuMusic");
    // The replaced track ended as stopped: nothing followed it.
    run(bgm, *device, 1.0);
    EXPECT_EQ(bgm.tracks_started(), 2);
}

TEST_F(MusicTest, AStopCancelsAPendingRefreshAndTwoRefreshesGiveOneTrack) {
    BgmAudioPlayer bgm(device, sounds, false);
    bgm.stop_bgm();  // the launch's wait too
    bgm.refresh_bgm();
    run(bgm, *device, 0.2);
    bgm.stop_bgm();
    run(bgm, *device, 1.0);
    EXPECT_EQ(bgm.tracks_started(), 0);
    bgm.refresh_bgm();
    run(bgm, *device, 0.2);
    // Comes while the first wait still has 0.3 s to go and must replace it; two waits running side
    // by side would start two tracks within the next second.
    bgm.refresh_bgm();
    run(bgm, *device, 1.0);
    EXPECT_EQ(bgm.tracks_started(), 1);
}

TEST_F(MusicTest, TheGainReachesTheTrackThatPlaysAndTheNextOne) {
    BgmAudioPlayer bgm(device, sounds, false);
    // Set before any track exists, so the first one has to start with it. The later change arrives
    // while that track plays and is logged as a gain change instead.
    bgm.set_volume_db(volume_to_db(25));
    run(bgm, *device, 0.6);
    ASSERT_EQ(log->music.size(), 1u);
    EXPECT_NEAR(log->music[0].gain, 0.5, 1e-9);
    bgm.set_volume_db(volume_to_db(100));
    ASSERT_FALSE(log->music_gains.empty());
    EXPECT_NEAR(log->music_gains.back(), 2.0, 1e-9);
}

TEST_F(MusicTest, TheDedicatedServerAndTheNullDeviceKeepNothing) {
    // The last argument marks the dedicated server: its list stays empty, and even an explicit
    // refresh on a working device starts nothing.
    BgmAudioPlayer server(device, sounds, true);
    server.refresh_bgm();
    run(server, *device, 1.0);
    EXPECT_TRUE(server.current_list().empty());
    EXPECT_TRUE(log->music.empty());

    auto null_device = AudioDevice::open_null();
    SoundLibrary null_sounds(null_device, asset_path("Sounds"));
    BgmAudioPlayer silent(null_device, null_sounds, false);
    // The null output would end each track at once, as played out: the
    // track is chosen but not started, so no next one follows every frame.
    run(silent, *null_device, 1.0);
    // One choice in 60 frames: the count includes a track that was chosen but not started.
    EXPECT_EQ(silent.tracks_started(), 1);
    EXPECT_FALSE(silent.is_playing());
}

}  // namespace
}  // namespace stratum::test
