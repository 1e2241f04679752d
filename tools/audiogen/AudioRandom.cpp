/*
 * Seeds the game's generator and turns names and number pairs into 64-bit seeds.
 */
#include "audiogen/AudioRandom.h"

#include <bit>

#include "platform/util/Hash.h"

namespace stratum {

// The seed's bits pass through unchanged; only the signedness differs.
AudioRandom::AudioRandom(std::uint64_t seed) : rng_(static_cast<std::int64_t>(seed)) {}

int AudioRandom::below(int n) {
    if (n <= 0) return 0;
    return static_cast<int>(rng_.randi_range(0, n - 1));
}

std::uint64_t AudioRandom::hash(std::string_view text) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    // Reading bytes as unsigned keeps non-ASCII text from hashing differently where char is
    // signed.
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001B3ull;
    }
    return splitmix64(h);
}

std::uint64_t AudioRandom::mix(std::uint64_t a, std::uint64_t b) {
    // The rotation makes argument order matter and keeps equal inputs from cancelling out.
    std::uint64_t x = a ^ std::rotl(b, 29) ^ 0x5851F42D4C957F2Dull;
    return splitmix64(x);
}

}  // namespace stratum
