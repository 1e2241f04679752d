// The SDL2_mixer backend on SDL's dummy audio driver: a real mixer thread,
// real end callbacks, no sound card. The mixed output is captured to check
// gain and panning.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioGain.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioPlayer2D.h"
#include "platform/audio/MusicPlayer.h"
#include "platform/sdl/SdlAudioBackend.h"
#include "support/TempDir.h"
#include "TestWav.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

namespace stratum {
namespace {

// Peaks of the left and right output since the last reset.
std::atomic<int> g_peak_left{0};
std::atomic<int> g_peak_right{0};
// Left samples near full scale, and left samples that are not near silence.
std::atomic<long> g_full{0};
std::atomic<long> g_heard{0};

void capture_peaks(void*, Uint8* stream, int len) {
    const auto* s = reinterpret_cast<const Sint16*>(stream);
    int l = g_peak_left.load(), r = g_peak_right.load();
    long full = 0, heard = 0;
    for (int i = 0; i + 1 < len / 2; i += 2) {
        const int a = std::abs(static_cast<int>(s[i]));
        full += a >= 32000 ? 1 : 0;
        heard += a > 200 ? 1 : 0;
        l = std::max(l, a);
        r = std::max(r, std::abs(static_cast<int>(s[i + 1])));
    }
    g_peak_left.store(l);
    g_peak_right.store(r);
    g_full += full;
    g_heard += heard;
}

class SdlAudio : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        AudioDeviceOptions o;
        o.backend = AudioDeviceOptions::Backend::sdl;
        o.channels = 2;
        device = SdlAudioBackend::open_device(o);
        if (device->is_null()) GTEST_SKIP() << "no SDL audio driver here";
        test::write_wav(dir / "short.wav", 0.05);
        test::write_wav(dir / "long.wav", 3.0);
        test::write_wav(dir / "tone.wav", 0.4, 22050, 200.0);
        test::write_wav(dir / "loud.wav", 0.4, 22050, 200.0, 30000.0);
        std::ofstream(dir / "garbage.wav") << "not a sound at all";
    }
    void TearDown() override {
        Mix_SetPostMix(nullptr, nullptr);
    }

    // Polls like the main loop until the condition holds, for at most 10 s.
    bool poll_until(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            device->poll();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    void poll_for(int ms) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < until) {
            device->poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    std::shared_ptr<AudioClip> load(const char* name) { return device->load_clip((dir / name).string()); }

    // Plays a clip to its end and returns the output peaks (left, right).
    std::pair<int, int> peaks_of(AudioPlayer& p) {
        g_peak_left = 0;
        g_peak_right = 0;
        g_full = 0;
        g_heard = 0;
        Mix_SetPostMix(capture_peaks, nullptr);
        int ends = 0;
        auto c = p.finished.connect([&] { ++ends; });
        EXPECT_TRUE(p.play());
        EXPECT_TRUE(poll_until([&] { return ends == 1; }));
        c.disconnect();
        Mix_SetPostMix(nullptr, nullptr);
        return {g_peak_left.load(), g_peak_right.load()};
    }

    test::TempDir dir;
    std::shared_ptr<AudioDevice> device;
};

TEST_F(SdlAudio, ClipEndIsDeliveredOnThePollOnce) {
    auto clip = load("short.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length_seconds(), 0.05, 0.01);
    EXPECT_EQ(load("garbage.wav"), nullptr);  // undecodable: no clip
    EXPECT_EQ(load("missing.wav"), nullptr);

    AudioPlayer p(device);
    p.set_clip(clip);
    int ends = 0;
    p.finished.connect([&] { ++ends; });
    ASSERT_TRUE(p.play());
    ASSERT_TRUE(poll_until([&] { return ends > 0; }));
    poll_for(100);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(p.is_playing());
    EXPECT_EQ(device->busy_channels(), 0);

    // Slowed down by resampling it still ends, once.
    p.set_pitch_scale(0.5);
    ASSERT_TRUE(p.play());
    ASSERT_TRUE(poll_until([&] { return ends == 2; }));
}

TEST_F(SdlAudio, BusyChannelsDropNewSoundsAndAStopFreesOne) {
    auto clip = load("long.wav");
    ASSERT_NE(clip, nullptr);
    int ends = 0;
    AudioPlayer a(device), b(device), c(device);
    for (AudioPlayer* p : {&a, &b, &c}) {
        p->set_clip(clip);
        p->finished.connect([&] { ++ends; });
    }
    ASSERT_TRUE(a.play());
    ASSERT_TRUE(b.play());
    EXPECT_FALSE(c.play());  // two channels, both sounding: dropped

    a.stop();
    EXPECT_FALSE(c.play());  // not free until the poll has seen the stop
    device->poll();
    EXPECT_TRUE(c.play());
    poll_for(100);
    EXPECT_EQ(ends, 0);  // stops are not ends
}

TEST_F(SdlAudio, GainAboveUnityDoublesTheSignalAndClipsInsteadOfWrapping) {
    AudioPlayer p(device);
    p.set_clip(load("tone.wav"));  // peak 8000
    p.set_volume_db(0.0);
    const auto unity = peaks_of(p);
    EXPECT_NEAR(unity.first, 8000, 800);
    EXPECT_NEAR(unity.second, 8000, 800);

    p.set_volume_db(volume_to_db(100));
    const auto loud = peaks_of(p);
    EXPECT_NEAR(loud.first, 16000, 1600);

    // Doubling a near-full-scale tone holds most of it at the rails; wrapping
    // around would leave only a few samples there.
    p.set_clip(load("loud.wav"));
    peaks_of(p);
    EXPECT_GT(g_full.load(), g_heard.load() / 2);
    p.set_clip(load("tone.wav"));

    p.set_volume_db(volume_to_db(25));
    EXPECT_NEAR(peaks_of(p).first, 4000, 400);

    p.set_volume_db(volume_to_db(0));
    EXPECT_EQ(peaks_of(p).first, 0);  // silent, yet it played to its end
}

TEST_F(SdlAudio, PositionalSoundPansTowardItsSide) {
    AudioPlayer2D p(device);
    p.set_clip(load("tone.wav"));
    p.set_panning_strength(3.0);
    device->set_listener_position({0, 0});
    p.set_position({150, 0});  // inside the unit distance: full gain, a little to the right
    const auto near = peaks_of(p);
    EXPECT_NEAR(near.second, 8000, 800);
    EXPECT_LT(near.first, near.second);
    EXPECT_GT(near.first, 6000);

    p.set_position({-1000, 0});  // far left
    const auto left = peaks_of(p);
    EXPECT_NEAR(left.first, 1600, 300);  // 200 / 1000 of the signal
    EXPECT_LT(left.second, 50);
}

TEST_F(SdlAudio, MusicEndsNaturallyOrByStop) {
    test::write_wav(dir / "song.wav", 0.1);
    MusicPlayer m(device);
    std::vector<MusicEnd> ends;
    m.finished.connect([&](MusicEnd why) { ends.push_back(why); });
    m.set_volume_db(volume_to_db(100));
    ASSERT_TRUE(m.play((dir / "song.wav").string()));
    ASSERT_TRUE(poll_until([&] { return !ends.empty(); }));
    EXPECT_EQ(ends, (std::vector<MusicEnd>{MusicEnd::natural}));

    ends.clear();
    ASSERT_TRUE(m.play((dir / "long.wav").string()));
    poll_for(50);
    EXPECT_TRUE(m.is_playing());
    m.stop();
    poll_for(100);
    EXPECT_EQ(ends, (std::vector<MusicEnd>{MusicEnd::stopped}));

    EXPECT_FALSE(m.play((dir / "missing.ogg").string()));
}

TEST_F(SdlAudio, StreamedMusicGainGoesAboveUnity) {
    const std::string ogg = (std::filesystem::path(__FILE__).parent_path() / "tone.ogg").string();  // 200 Hz, peak 8000
    for (const std::string& track : {(dir / "tone.wav").string(), ogg}) {
        SCOPED_TRACE(track);
        MusicPlayer m(device);
        int ends = 0;
        m.finished.connect([&](MusicEnd why) { ends += why == MusicEnd::natural ? 1 : 100; });
        auto peak_at = [&](double db) {
            m.set_volume_db(db);
            g_peak_left = 0;
            Mix_SetPostMix(capture_peaks, nullptr);
            const int before = ends;
            EXPECT_TRUE(m.play(track));
            EXPECT_TRUE(poll_until([&] { return ends > before; }));
            Mix_SetPostMix(nullptr, nullptr);
            return g_peak_left.load();
        };
        EXPECT_NEAR(peak_at(0.0), 8000, 1200);
        EXPECT_NEAR(peak_at(MAX_GAIN_DB), 16000, 2400);
        EXPECT_EQ(peak_at(SILENCE_DB), 0);
        EXPECT_EQ(ends, 3);  // three natural ends, no stop
    }
}

TEST_F(SdlAudio, OneMixerPerProcessSoSecondSdlOpenFallsBackToNull) {
    AudioDeviceOptions o;
    o.backend = AudioDeviceOptions::Backend::sdl;
    auto second = SdlAudioBackend::open_device(o);
    EXPECT_TRUE(second->is_null());
    // The first still works.
    AudioPlayer p(device);
    p.set_clip(load("short.wav"));
    int ends = 0;
    p.finished.connect([&] { ++ends; });
    ASSERT_TRUE(p.play());
    EXPECT_TRUE(poll_until([&] { return ends == 1; }));
}

}  // namespace
}  // namespace stratum
