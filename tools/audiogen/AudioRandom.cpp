#include "audiogen/AudioRandom.h"

namespace stratum {

namespace {

std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

AudioRandom::AudioRandom(std::uint64_t seed) {
    for (auto& s : s_) s = splitmix(seed);
}

std::uint64_t AudioRandom::next_u64() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

double AudioRandom::uniform() { return static_cast<double>(next_u64() >> 11) * (1.0 / 9007199254740992.0); }

int AudioRandom::below(int n) {
    if (n <= 0) return 0;
    return static_cast<int>(next_u64() % static_cast<std::uint64_t>(n));
}

std::uint64_t AudioRandom::hash(std::string_view text) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001B3ull;
    }
    return splitmix(h);
}

std::uint64_t AudioRandom::mix(std::uint64_t a, std::uint64_t b) {
    std::uint64_t x = a ^ rotl(b, 29) ^ 0x5851F42D4C957F2Dull;
    return splitmix(x);
}

}  // namespace stratum
