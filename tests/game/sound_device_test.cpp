// The sound manager on SDL2_mixer with SDL's dummy driver (a real mixer
// thread, no sound card): a burst of 500 sounds in one second keeps the
// players within the channels and the memory flat.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "game/SoundAudioManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/io/Files.h"
#include "platform/sdl/SdlAudioBackend.h"

namespace stratum {
namespace {

// Resident memory of this process in kilobytes (0 where it cannot be read).
long resident_kb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// The address checker keeps freed memory aside, so there the resident size
// says nothing about what the sounds hold.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressChecked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressChecked = true;
#else
constexpr bool kAddressChecked = false;
#endif
#else
constexpr bool kAddressChecked = false;
#endif

TEST(SoundManagerOnADevice, FiveHundredSoundsInOneSecondHoldMemoryFlat) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    AudioDeviceOptions options;
    options.channels = 32;
    auto device = SdlAudioBackend::open_device(options);
    if (device->is_null()) GTEST_SKIP() << "no SDL audio driver here";
    SoundLibrary sounds(device, asset_path("Sounds"));
    SoundAudioManager manager(device, sounds);

    auto burst = [&] {
        std::size_t most = 0;
        for (int frame = 0; frame < 60; ++frame) {
            for (int i = 0; i < 9; ++i)
                manager.play_random_audio_at_position(i % 2 ? "step" : "dig", "stone", {i * 40.0, 0.0}, 0.7);
            device->poll();
            most = std::max(most, manager.player_count());
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        // Let the last clips play out.
        for (int i = 0; i < 300 && manager.player_count() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            device->poll();
        }
        manager.sweep();
        return most;
    };
    burst();  // the first one warms the mixer's and the allocator's pools
    const long before = resident_kb();
    const std::size_t most = burst();
    const long after = resident_kb();
    EXPECT_LE(most, 32u);
    EXPECT_EQ(manager.player_count(), 0u);
    EXPECT_EQ(device->busy_channels(), 0);
    if (before > 0 && !kAddressChecked) {
        EXPECT_LT(after - before, 4096) << before << " kB -> " << after << " kB";
    }
}

}  // namespace
}  // namespace stratum
