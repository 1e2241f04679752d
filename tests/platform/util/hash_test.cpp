#include "platform/util/Hash.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace stratum {
namespace {

// Worked out independently of this code: a change here changes the seeded
// worlds, the generated sounds and pictures, and where the stars stand.
TEST(Hash, GoldenValues) {
    std::uint64_t state = 0;
    for (const std::uint64_t want : {0xe220a8397b1dcdafULL, 0x6e789e6aa1b965f4ULL, 0x06c45d188009454fULL})
        EXPECT_EQ(splitmix64(state), want);
    EXPECT_EQ(state, 3 * 0x9E3779B97F4A7C15ULL);

    const struct {
        std::uint32_t in, out;
    } cases[] = {{0, 0}, {1, 0x688990c0U}, {17, 0x4ca56ae5U}, {0xffffffffU, 0x6768824aU}};
    for (const auto& c : cases) EXPECT_EQ(mix32(c.in), c.out) << c.in;
}

// Neighbouring inputs (lattice points, star indices) must not collide.
TEST(Hash, Mix32KeepsNeighbouringInputsApart) {
    std::unordered_set<std::uint32_t> seen;
    for (std::uint32_t v = 0; v < 65536; ++v) seen.insert(mix32(v));
    EXPECT_EQ(seen.size(), 65536U);
}

}  // namespace
}  // namespace stratum
