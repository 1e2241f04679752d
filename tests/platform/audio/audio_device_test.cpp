// Players on the null backend: every clip ends at once, its end arrives at
// the next poll, and the channel stays taken until then.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioGain.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioPlayer2D.h"
#include "platform/audio/MusicPlayer.h"
#include "platform/audio/SoundLibrary.h"
#include "support/TempDir.h"
#include "TestWav.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace stratum {
namespace {

// Gives each test a fresh null device and one clip loaded from a temporary folder. Time never has
// to pass here: a test calls poll() itself, so it decides when ends are delivered and can check
// the state on either side of that moment.
class NullAudio : public ::testing::Test {
protected:
    void SetUp() override {
        test::write_wav(dir / "click.wav", 0.05);
        test::write_wav(dir / "track.wav", 0.05);
        clip = device->load_clip((dir / "click.wav").string());
        ASSERT_NE(clip, nullptr);
    }
    // Connects the counter before handing the player over, so no end can be missed. The int is
    // held by pointer and must outlive the player.
    std::unique_ptr<AudioPlayer> player(int* ends) {
        auto p = std::make_unique<AudioPlayer>(device);
        p->set_clip(clip);
        p->finished.connect([ends] { ++*ends; });
        return p;
    }

    test::TempDir dir;
    // The channel count matters: the test that starts six players expects exactly four of them to
    // sound.
    std::shared_ptr<AudioDevice> device = AudioDevice::open_null(4);
    std::shared_ptr<AudioClip> clip;
};

TEST_F(NullAudio, ClipEndsAtTheNextPollExactlyOnce) {
    ASSERT_TRUE(device->is_null());
    int ends = 0;
    auto p = player(&ends);
    ASSERT_TRUE(p->play());
    EXPECT_TRUE(p->is_playing());
    EXPECT_EQ(ends, 0);  // never from inside play()
    device->poll();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(p->is_playing());
    EXPECT_EQ(device->busy_channels(), 0);
    // The end was used up by the first poll, so another one must leave the count at 1.
    device->poll();
    EXPECT_EQ(ends, 1);
}

TEST_F(NullAudio, NoFreeChannelDropsTheSoundAndNothingQueues) {
    int ends = 0;
    std::vector<std::unique_ptr<AudioPlayer>> players;
    for (int i = 0; i < 6; ++i) players.push_back(player(&ends));
    int started = 0;
    // Players are started in order, so the first four take the channels and play() returns false
    // for players[4] and players[5].
    for (auto& p : players) started += p->play() ? 1 : 0;
    EXPECT_EQ(started, 4);
    EXPECT_EQ(device->busy_channels(), 4);
    EXPECT_FALSE(players[4]->is_playing());

    device->poll();
    EXPECT_EQ(ends, 4);  // the dropped two never end: they never began
    EXPECT_EQ(device->busy_channels(), 0);
    device->poll();
    EXPECT_EQ(ends, 4);

    // Freed channels take new sounds.
    EXPECT_TRUE(players[5]->play());
    // Four ends from the first round plus this one make 5. The sounds dropped earlier add nothing.
    device->poll();
    EXPECT_EQ(ends, 5);
}

TEST_F(NullAudio, StopEndsWithoutFinishedButKeepsTheChannelUntilThePoll) {
    int ends = 0;
    auto p = player(&ends);
    ASSERT_TRUE(p->play());
    p->stop();
    EXPECT_FALSE(p->is_playing());
    EXPECT_EQ(device->busy_channels(), 1);
    // This poll sees the stopped channel and frees it, but emits no finished signal, so the count
    // stays at 0.
    device->poll();
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(device->busy_channels(), 0);

    // play() while sounding restarts: one sound, one end.
    ASSERT_TRUE(p->play());
    // The restart swallows the end of the sound it replaces. Were both reported, the count below
    // would be 2.
    ASSERT_TRUE(p->play());
    device->poll();
    EXPECT_EQ(ends, 1);
}

TEST_F(NullAudio, PlayersMayBeFreedFromAnEndOrBeforeIt) {
    // Two sounds end in one poll; the first end frees the second player.
    int ends = 0;
    auto a = player(&ends);
    auto b = player(&ends);
    // Both sounds are already over when the poll delivers a's end, so b's end is still outstanding
    // when b is destroyed. It must be dropped, not sent to a dead player, which is why the count
    // stops at 1 rather than 2.
    a->finished.connect([&] { b.reset(); });
    ASSERT_TRUE(a->play());
    ASSERT_TRUE(b->play());
    device->poll();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(b, nullptr);

    // A player that frees itself from its own end.
    auto self = std::make_unique<AudioPlayer>(device);
    self->set_clip(clip);
    // The handler destroys the player whose signal is being emitted, so the emission must not
    // touch the player once its handlers have run.
    self->finished.connect([&] { self.reset(); });
    ASSERT_TRUE(self->play());
    device->poll();
    EXPECT_EQ(self, nullptr);

    // Freed while sounding: no end arrives for it.
    auto c = player(&ends);
    ASSERT_TRUE(c->play());
    // The channel outlives its player: the next poll still has to free it, though nobody is left
    // to hear the end.
    c.reset();
    device->poll();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(device->busy_channels(), 0);
}

TEST_F(NullAudio, EndCallbackMayStartTheNextSound) {
    int ends = 0;
    auto p = player(&ends);
    int rounds = 0;
    // The first play and two restarts give three ends; the third handler call starts nothing. Five
    // polls leave some to spare, so a surplus end would push the count past 3.
    p->finished.connect([&] {
        if (++rounds < 3) p->play();
    });
    ASSERT_TRUE(p->play());
    for (int i = 0; i < 5; ++i) device->poll();
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(device->busy_channels(), 0);
}

TEST_F(NullAudio, NothingPlaysWithoutAClipOrAfterTheDeviceIsGone) {
    int ends = 0;
    // With no clip set, play() reports failure by its return value and must not emit an end.
    AudioPlayer none(device);
    none.finished.connect([&] { ++ends; });
    EXPECT_FALSE(none.play());
    EXPECT_EQ(device->load_clip((dir / "missing.wav").string()), nullptr);

    auto p = player(&ends);
    ASSERT_TRUE(p->play());
    // Drops the fixture's reference while a sound is on. The checks below need the device to be
    // really gone, so a player must not keep it alive, and each later call has to cope with its
    // absence.
    device.reset();  // players outliving the device fall silent
    EXPECT_FALSE(p->is_playing());
    EXPECT_FALSE(p->play());
    p->set_volume_db(3.0);
    p->stop();
    EXPECT_EQ(ends, 0);
}

TEST_F(NullAudio, SilentVolumeStillPlaysAndEnds) {
    int ends = 0;
    auto p = player(&ends);
    // Volume 0 becomes the exact SILENCE_DB value, which the getter hands back unchanged. Silence
    // affects loudness only: the sound still takes its course and reports its end.
    p->set_volume_db(volume_to_db(0));
    EXPECT_EQ(p->volume_db(), SILENCE_DB);
    ASSERT_TRUE(p->play());
    device->poll();
    EXPECT_EQ(ends, 1);
    // The limit is applied when the value is set, so the getter returns the held gain and not 99.
    p->set_volume_db(99.0);
    EXPECT_EQ(p->volume_db(), MAX_GAIN_DB);
}

TEST_F(NullAudio, PositionalPlayerEndsLikeAnyOther) {
    int ends = 0;
    AudioPlayer2D p(device);
    p.set_clip(clip);
    p.set_position({400, -50});
    p.set_panning_strength(3.0);
    p.set_pitch_scale(0.7);
    p.finished.connect([&] { ++ends; });
    device->set_listener_position({0, 0});
    ASSERT_TRUE(p.play());
    // Moving the source and the listener in mid-sound may change the mix but must neither restart
    // the sound nor lose its end.
    p.set_position({800, 0});
    device->set_listener_position({100, 100});
    device->poll();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(p.position(), (Vector2{800, 0}));
}

// Adds a log of music ends in the order they arrive. Unlike a clip player, a music player also
// reports a stop, so tests compare the whole list, reasons included.
class NullMusic : public NullAudio {
protected:
    std::vector<MusicEnd> ends;
    std::string track() const { return (dir / "track.wav").string(); }
    void listen(MusicPlayer& m) {
        m.finished.connect([this](MusicEnd why) { ends.push_back(why); });
    }
};

TEST_F(NullMusic, NaturalEndIsToldApartFromAStop) {
    MusicPlayer m(device);
    listen(m);
    ASSERT_TRUE(m.play(track()));
    EXPECT_TRUE(m.is_playing());
    device->poll();
    EXPECT_EQ(ends, (std::vector<MusicEnd>{MusicEnd::natural}));
    EXPECT_FALSE(m.is_playing());

    ends.clear();
    ASSERT_TRUE(m.play(track()));
    m.stop();
    EXPECT_FALSE(m.is_playing());
    EXPECT_TRUE(ends.empty());  // delivered on the poll, not inside stop()
    device->poll();
    EXPECT_EQ(ends, (std::vector<MusicEnd>{MusicEnd::stopped}));
    device->poll();
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(NullMusic, ReplacingATrackStopsTheOldOneAndTheNewOneEndsNaturally) {
    MusicPlayer m(device);
    listen(m);
    ASSERT_TRUE(m.play(track()));
    // Replacing the track leaves two ends for one poll: the old track's stop, then the new track's
    // natural end. The list comparison checks that order as well.
    ASSERT_TRUE(m.play(track()));
    device->poll();
    EXPECT_EQ(ends, (std::vector<MusicEnd>{MusicEnd::stopped, MusicEnd::natural}));

    // One music stream: a second player's track replaces the first's.
    ends.clear();
    MusicPlayer other(device);
    std::vector<MusicEnd> other_ends;
    other.finished.connect([&](MusicEnd why) { other_ends.push_back(why); });
    ASSERT_TRUE(m.play(track()));
    ASSERT_TRUE(other.play(track()));
    // The first player loses the stream at once, before any poll, while its stopped end still
    // waits. Each end must then reach the player that started the track, not the one holding the
    // stream now.
    EXPECT_FALSE(m.is_playing());
    device->poll();
    EXPECT_EQ(ends, (std::vector<MusicEnd>{MusicEnd::stopped}));
    EXPECT_EQ(other_ends, (std::vector<MusicEnd>{MusicEnd::natural}));
}

TEST_F(NullMusic, NextTrackFromTheNaturalEndAndNoEndForAMissingFile) {
    MusicPlayer m(device);
    int played = 1;
    m.finished.connect([&](MusicEnd why) {
        // Counts a track only if play() accepted it. The natural ends take played from 1 to 2 to
        // 3, after which the condition fails and the chain stops.
        if (why == MusicEnd::natural && played < 3 && m.play(track())) ++played;
    });
    ASSERT_TRUE(m.play(track()));
    for (int i = 0; i < 5; ++i) device->poll();
    EXPECT_EQ(played, 3);

    listen(m);
    ends.clear();
    // A file that cannot be opened is reported by the return value alone. No track began, so the
    // poll has no end to deliver.
    EXPECT_FALSE(m.play((dir / "nope.ogg").string()));
    EXPECT_FALSE(m.is_playing());
    device->poll();
    EXPECT_TRUE(ends.empty());
}

TEST_F(NullMusic, PlayerFreedWithAnEndPendingHearsNothing) {
    auto m = std::make_unique<MusicPlayer>(device);
    int calls = 0;
    m->finished.connect([&](MusicEnd) { ++calls; });
    ASSERT_TRUE(m->play(track()));
    ASSERT_TRUE(m->play(track()));  // the first one's "stopped" is pending
    // At this point the replaced track's stop and the current track's natural end are both
    // undelivered, and destroying the player must cancel the two of them.
    m.reset();
    device->poll();
    EXPECT_EQ(calls, 0);
}

TEST(SoundLibraryTest, FindsClipsByStem) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "Dig");
    std::filesystem::create_directories(dir / "Music" / "Menu");
    test::write_wav(dir / "Dig" / "stone1.wav", 0.01);
    test::write_wav(dir / "Dig" / "stone1.ogg", 0.01);  // not a real ogg: the null backend does not decode
    test::write_wav(dir / "Dig" / "grass1.wav", 0.01);
    test::write_wav(dir / "Music" / "Menu" / "b.wav", 0.01);
    test::write_wav(dir / "Music" / "Menu" / "a.ogg", 0.01);
    test::write_wav(dir / "Music" / "Menu" / "notes.txt", 0.01);
    // Lies one level above Dig, so the "../outside" case names a file that really exists. Its
    // empty result therefore shows that the path was refused, not merely that nothing was found.
    test::write_wav(dir / "outside.wav", 0.01);

    auto device = AudioDevice::open_null();
    SoundLibrary lib(device, (dir / "Dig").string());
    struct Case {
        const char* stem;
        const char* file;  // "" for none
    } cases[] = {
        {"stone1", "stone1.ogg"},  // .ogg before .wav
        {"grass1", "grass1.wav"},
        {"GRASS1", "grass1.wav"},  // case-tolerant
        {"sand1", ""},
        {"../outside", ""},        // stays inside its folder
        {"/etc/passwd", ""},
        {"./grass1", ""},
        {"a//b", ""},
        {"..\\outside", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stem);
        const std::string got = lib.resolve(c.stem);
        // resolve() and clip() must agree: a stem that yields a path also yields a clip, and a
        // refused or unknown stem yields an empty string and a null clip.
        if (*c.file) {
            EXPECT_EQ(std::filesystem::path(got).filename().string(), c.file);
            EXPECT_NE(lib.clip(c.stem), nullptr);
        } else {
            EXPECT_EQ(got, "");
            EXPECT_EQ(lib.clip(c.stem), nullptr);
        }
    }
    EXPECT_EQ(lib.clip("stone1"), lib.clip("stone1"));  // loaded once

    SoundLibrary sounds(device, dir.path().string());
    // The names come back sorted, without extensions and with the folder spelled as the caller
    // wrote it, although it is Music/Menu on disk. Each can be passed to clip() as it is.
    // notes.txt is left out for its extension.
    EXPECT_EQ(sounds.list("music/menu"), (std::vector<std::string>{"music/menu/a", "music/menu/b"}));
    EXPECT_NE(sounds.clip("dig/stone1"), nullptr);
    // A folder that does not exist and one outside the root both give an empty list rather than an
    // error.
    EXPECT_TRUE(sounds.list("Music/Nothing").empty());
    EXPECT_TRUE(sounds.list("../x").empty());
}

}  // namespace
}  // namespace stratum
