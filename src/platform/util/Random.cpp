#include "platform/util/Random.h"

#include <openssl/rand.h>

#include <random>

#include "platform/util/Hash.h"

namespace stratum {

namespace {

constexpr std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::uint64_t entropy_u64() {
    std::uint64_t v = 0;
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&v), sizeof v) == 1) return v;
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

// SplitMix64 is a bijection of its counter, so four consecutive outputs are
// never all zero: the all-zero state xoshiro cannot leave is unreachable.
Random::Random(std::int64_t seed) {
    auto state = static_cast<std::uint64_t>(seed);
    for (auto& word : s_) word = splitmix64(state);
}

Random Random::from_entropy() { return Random(static_cast<std::int64_t>(entropy_u64())); }

std::uint64_t Random::next_u64() {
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

double Random::randf() { return static_cast<double>(next_u64() >> 11) * 0x1.0p-53; }

double Random::randf_range(double lo, double hi) {
    if (hi < lo) {
        const double t = lo;
        lo = hi;
        hi = t;
    }
    const double v = lo + (hi - lo) * randf();
    // Rounding can land exactly on hi; keep the interval half-open.
    return (v < hi || lo == hi) ? v : lo;
}

std::int64_t Random::randi_range(std::int64_t lo, std::int64_t hi) {
    if (lo > hi) {
        const std::int64_t t = lo;
        lo = hi;
        hi = t;
    }
    // Unsigned arithmetic wraps, so the span is exact for any pair of bounds;
    // a span of 0 means the whole 64-bit range.
    const std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) + 1;
    std::uint64_t r = next_u64();
    if (span != 0) {
        // Reject the lowest (2^64 mod span) values so every residue is equally likely.
        const std::uint64_t threshold = (0 - span) % span;
        while (r < threshold) r = next_u64();
        r %= span;
    }
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) + r);
}

}  // namespace stratum
