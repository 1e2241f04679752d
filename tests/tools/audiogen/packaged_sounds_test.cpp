// The packaged asset tree holds every clip of the game's sound tables and
// every music track where the game looks for them, and each one decodes to a
// sound of a sensible length that neither clips nor is silent.
#include "OggStats.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/sdl/SdlAudioBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <utility>
#include <string>
#include <vector>

namespace stratum {
namespace {

std::string sounds_root() {
    const char* dir = std::getenv("STRATUM_ASSETS_DIR");
    return std::string(dir ? dir : "bin/Assets") + "/Sounds";
}

// A key's clips: `base` alone, or base1..baseN with the suffix after the number.
struct Clips {
    const char* base;
    int count;  // 0: one clip without a number
    const char* suffix;
    double min_s, max_s;
};

// Written from the sound tables, not from the generator's catalog.
const std::vector<Clips>& effect_table() {
    static const std::vector<Clips> t = {
        {"Dig/cloth", 4, "", 0.1, 0.6},       {"Dig/grass", 4, "", 0.1, 0.6},    {"Dig/gravel", 4, "", 0.1, 0.6},
        {"Dig/sand", 4, "", 0.1, 0.6},        {"Dig/snow", 4, "", 0.1, 0.6},     {"Dig/stone", 4, "", 0.1, 0.6},
        {"Dig/wood", 4, "", 0.1, 0.6},        {"Random/glass", 3, "", 0.3, 1.6}, {"Step/cloth", 4, "", 0.05, 0.4},
        {"Step/grass", 6, "", 0.05, 0.4},     {"Step/gravel", 4, "", 0.05, 0.4}, {"Step/ladder", 5, "", 0.05, 0.4},
        {"Step/sand", 5, "", 0.05, 0.4},      {"Step/snow", 4, "", 0.05, 0.4},   {"Step/stone", 6, "", 0.05, 0.4},
        {"Step/wood", 6, "", 0.05, 0.4},      {"Damage/fallsmall", 0, "", 0.1, 0.8},
        {"Damage/fallbig", 0, "", 0.2, 1.0},  {"Damage/hit", 3, "", 0.1, 0.6},
        {"Player/hurt", 0, "", 0.15, 1.0},    {"Player/attack", 0, "", 0.1, 0.6},
        {"Pig/death", 0, "", 0.4, 2.0},       {"Pig/say", 3, "", 0.15, 1.5},
        {"Cow/hurt", 3, "classic", 0.2, 1.5}, {"Cow/say", 4, "classic", 0.5, 2.5},
        {"Sheep/say", 3, "classic", 0.3, 1.8},
        {"Chicken/hurt", 2, "", 0.1, 1.0},    {"Chicken/say", 3, "", 0.1, 1.5},  {"Chicken/plop", 0, "", 0.05, 0.6},
        {"Zombie/say", 3, "", 0.5, 2.5},      {"Zombie/hurt", 2, "", 0.2, 1.2},  {"Zombie/death", 0, "", 0.6, 3.0},
        {"Skeleton/say", 3, "", 0.2, 1.5},    {"Skeleton/hurt", 4, "", 0.1, 1.0}, {"Skeleton/death", 0, "", 0.4, 2.5},
        {"Item/Hoe/hoe_till", 4, "", 0.1, 0.8},
        {"Random/burp", 0, "", 0.15, 1.0},    {"Random/eat", 3, "", 0.08, 0.6},  {"Random/tool_break", 0, "", 0.2, 1.6},
        {"Random/bow", 0, "", 0.15, 1.0},     {"Random/bowhit", 4, "", 0.1, 0.8},
        {"Random/successful_hit", 0, "", 0.1, 1.5},
        {"GUI/select", 0, "", 0.02, 0.5},     {"GUI/toast", 0, "", 0.2, 2.5},    {"Player/pop", 0, "", 0.02, 0.4},
        // The button click: short, so quick clicks stay crisp.
        {"GUI/click", 0, "", 0.01, 0.15},
    };
    return t;
}

struct Expected {
    std::string stem;
    double min_s, max_s;
};

std::vector<Expected> expected_effects() {
    std::vector<Expected> out;
    for (const Clips& c : effect_table()) {
        if (c.count == 0) out.push_back({std::string(c.base) + c.suffix, c.min_s, c.max_s});
        for (int i = 1; i <= c.count; ++i)
            out.push_back({std::string(c.base) + std::to_string(i) + c.suffix, c.min_s, c.max_s});
    }
    return out;
}

TEST(PackagedSounds, EveryEffectIsFoundByItsStemAndSoundsRight) {
    // 127 positional clips, 3 others and the click: guards the table above.
    ASSERT_EQ(expected_effects().size(), 131u);
    const SoundLibrary library(nullptr, sounds_root());
    for (const Expected& e : expected_effects()) {
        SCOPED_TRACE(e.stem);
        const std::string path = library.resolve(e.stem);
        ASSERT_FALSE(path.empty()) << "missing from " << sounds_root();
        const test::OggStats s = test::ogg_stats(path, 0.01);
        ASSERT_TRUE(s.ok) << "does not decode";
        EXPECT_GE(s.channels, 1);
        EXPECT_LE(s.channels, 2);
        EXPECT_GE(s.rate, 22050);
        EXPECT_GE(s.seconds, e.min_s);
        EXPECT_LE(s.seconds, e.max_s);
        EXPECT_LT(s.peak, 0.98) << "clips";
        EXPECT_GT(s.peak, 0.2) << "too quiet";
        EXPECT_GT(s.rms, 0.02) << "nearly silent";
        // Heard within 50 ms: a sound that lags its event feels broken.
        ASSERT_GE(s.window_rms.size(), 1u);
        const auto early = s.window_rms.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(5, s.window_rms.size()));
        EXPECT_GT(*std::max_element(s.window_rms.begin(), early), 0.01) << "silent start";
    }
}

TEST(PackagedSounds, NumberedVariantsAreDifferentTakes) {
    const SoundLibrary library(nullptr, sounds_root());
    for (const Clips& c : effect_table()) {
        if (c.count < 2) continue;
        // The files differ anyway (each stream has its own serial number), so
        // compare what they decode to.
        std::vector<std::pair<double, double>> takes;
        for (int i = 1; i <= c.count; ++i) {
            const std::string path = library.resolve(std::string(c.base) + std::to_string(i) + c.suffix);
            ASSERT_FALSE(path.empty()) << c.base << i;
            const test::OggStats s = test::ogg_stats(path);
            takes.emplace_back(s.seconds, s.rms);
        }
        for (std::size_t a = 0; a < takes.size(); ++a)
            for (std::size_t b = a + 1; b < takes.size(); ++b)
                EXPECT_NE(takes[a], takes[b]) << c.base << " " << a + 1 << " and " << b + 1;
    }
}

// The mixer the game plays through (SDL_mixer on its dummy driver) loads
// every effect; the null backend would not decode anything.
TEST(PackagedSounds, TheGamesMixerLoadsEveryEffect) {
    AudioDeviceOptions o;
    o.backend = AudioDeviceOptions::Backend::sdl;
    o.channels = 2;
    auto device = SdlAudioBackend::open_device(o);
    if (device->is_null()) GTEST_SKIP() << "no SDL audio driver here";
    SoundLibrary library(device, sounds_root());
    for (const Expected& e : expected_effects()) {
        const auto clip = library.clip(e.stem);
        ASSERT_NE(clip, nullptr) << e.stem;
        EXPECT_GE(clip->length_seconds(), e.min_s * 0.9) << e.stem;
    }
}

struct MusicFolder {
    const char* name;
    std::size_t tracks;
};

void PrintTo(const MusicFolder& f, std::ostream* os) { *os << f.name; }

class PackagedMusic : public ::testing::TestWithParam<MusicFolder> {};

TEST_P(PackagedMusic, FolderHoldsItsTracksEachACalmPieceOfOneToThreeMinutes) {
    const SoundLibrary library(nullptr, sounds_root());
    const std::string folder = std::string("Music/") + GetParam().name;
    const std::vector<std::string> stems = library.list(folder);
    ASSERT_EQ(stems.size(), GetParam().tracks) << folder;
    for (const std::string& stem : stems) {
        SCOPED_TRACE(stem);
        const test::OggStats s = test::ogg_stats(library.resolve(stem), 5.0);
        ASSERT_TRUE(s.ok) << "does not decode";
        EXPECT_GE(s.seconds, 60.0);
        EXPECT_LE(s.seconds, 180.0);
        EXPECT_GE(s.rate, 22050);
        EXPECT_LT(s.peak, 0.98) << "clips";
        EXPECT_GT(s.rms, 0.03) << "too quiet";
        // No dead air inside the piece: every five seconds but the fading
        // last ones carry sound.
        ASSERT_GE(s.window_rms.size(), 12u);
        for (std::size_t w = 0; w + 1 < s.window_rms.size(); ++w)
            EXPECT_GT(s.window_rms[w], 0.004) << "silent from " << w * 5 << " s";
        // Calm: no stretch far louder than the piece as a whole.
        for (double w : s.window_rms) EXPECT_LT(w, s.rms * 3.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, PackagedMusic,
                         ::testing::Values(MusicFolder{"ClassicGameMusic", 15}, MusicFolder{"ClassicMenuMusic", 4},
                                           MusicFolder{"NewGameMenuMusic", 23}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stratum
