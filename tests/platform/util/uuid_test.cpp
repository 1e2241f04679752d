/*
 * Checks the name-based and random UUID functions against fixed strings and bit patterns, then the
 * text parser. Name-based results are compared as whole strings, while random ones can be judged
 * just by their shape, their distinctness and which bits vary over many draws. Generated text is
 * parsed back to read its version and variant, so the random test leans on the parser as well.
 */
#include "platform/util/Uuid.h"

#include <gtest/gtest.h>

#include "Shape.h"

#include <set>
#include <string>

namespace stratum {
namespace {

using test::has_shape;

// The optional is dereferenced without a check, so these literals must parse. They are set up
// during static initialisation, before the tests run.
const Uuid kDns = *Uuid::parse("6ba7b810-9dad-11d1-80b4-00c04fd430c8");
const Uuid kUrl = *Uuid::parse("6ba7b811-9dad-11d1-80b4-00c04fd430c8");

TEST(UuidV5, KnownVectors) {
    struct Case {
        const Uuid& ns;
        std::string_view name;
        const char* want;
    };
    const Case cases[] = {
        {kDns, "python.org", "886313e1-3b8a-5372-9b90-0c9aee199e5d"},
        {kDns, "www.example.com", "2ed6657d-e927-568b-95e1-2665a8aea6a2"},
        {kDns, "", "4ebd0208-8328-5d69-8c44-ec50939c0967"},
        {kUrl, "http://www.example.com/", "fcde3c85-2270-590f-9e7c-ee003d65e0e2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(uuid_v5(c.ns, c.name), c.want) << c.name;
        const Uuid id = Uuid::name_based_v5(c.ns, c.name);
        EXPECT_EQ(id.version(), 5);
        EXPECT_TRUE(id.is_rfc4122_variant());
    }
}

// Saved worlds and every peer key players by these ids, so they must never drift.
TEST(PlayerUuid, FixedForEveryNameAndCaseSensitive) {
    EXPECT_EQ(player_uuid("Alex"), "b284eded-4a88-52bb-854c-1940ed19882f");
    EXPECT_EQ(player_uuid("alex"), "e3f5d2ec-e12d-5c99-8ddf-9c9140842b6e");
    // Nine bytes outside ASCII, written as escapes so that the encoding of the source file cannot
    // change what is hashed.
    EXPECT_EQ(player_uuid("\xe7\x8e\xa9\xe5\xae\xb6\xe4\xb8\x80"), "02e55874-dc08-5806-add0-ed80373062f7");
    EXPECT_EQ(player_uuid(""), "b4468382-7608-57e8-8b35-59ce5da831d2");
    EXPECT_EQ(player_uuid("Alex"), uuid_v5(*Uuid::parse(PLAYER_UUID_NAMESPACE), "Alex"));
}

TEST(UuidV4, FormatBitsAndUniqueness) {
    std::set<std::string> seen;
    // ones collects by OR the bits that were ever set, and zeros, through the complement, the bits
    // that were ever clear. Both must start at zero.
    std::array<std::uint8_t, 16> ones{};
    std::array<std::uint8_t, 16> zeros{};
    constexpr int kCount = 2000;
    for (int i = 0; i < kCount; ++i) {
        const std::string text = random_uuid_v4();
        ASSERT_TRUE(has_shape(text, "xxxxxxxx-xxxx-4xxx-xxxx-xxxxxxxxxxxx")) << text;
        // Index 19 is the first digit of the fourth group (8+1+4+1+4+1 = 19). The variant fixes
        // its top two bits to 10, which leaves 8, 9, a and b.
        ASSERT_TRUE(text[19] == '8' || text[19] == '9' || text[19] == 'a' || text[19] == 'b') << text;
        seen.insert(text);
        const Uuid id = *Uuid::parse(text);
        ASSERT_EQ(id.version(), 4);
        ASSERT_TRUE(id.is_rfc4122_variant());
        for (std::size_t b = 0; b < 16; ++b) {
            ones[b] |= id.bytes()[b];
            zeros[b] |= static_cast<std::uint8_t>(~id.bytes()[b]);
        }
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kCount));
    // Every bit outside the version and variant fields takes both values.
    for (std::size_t b = 0; b < 16; ++b) {
        // The version sits in the high half of byte 6 and the variant in the top two bits of byte
        // 8. Those bits do not vary, so they are filled in here and the remaining ones must reach
        // 0xFF by themselves.
        std::uint8_t fixed = 0;
        if (b == 6) fixed = 0xF0;
        if (b == 8) fixed = 0xC0;
        EXPECT_EQ(ones[b] | fixed, 0xFF) << "byte " << b;
        EXPECT_EQ(zeros[b] | fixed, 0xFF) << "byte " << b;
    }
}

TEST(UuidText, ParseAcceptsOnlyTheCanonicalForm) {
    // Upper case digits are read, but the text written back is in lower case.
    const auto upper = Uuid::parse("886313E1-3B8A-5372-9B90-0C9AEE199E5D");
    ASSERT_TRUE(upper.has_value());
    EXPECT_EQ(upper->to_string(), "886313e1-3b8a-5372-9b90-0c9aee199e5d");
    EXPECT_EQ(Uuid().to_string(), "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(Uuid::parse(PLAYER_UUID_NAMESPACE)->to_string(), PLAYER_UUID_NAMESPACE);

    // Near misses of length, hyphen place, separator and digit. The one with a leading space is
    // still 36 characters long, so a check of the length alone would let it through.
    const char* bad[] = {
        "",
        "886313e1-3b8a-5372-9b90-0c9aee199e5",
        "886313e1-3b8a-5372-9b90-0c9aee199e5d0",
        "886313e13-b8a-5372-9b90-0c9aee199e5d",
        "886313e1-3b8a-5372-9b90-0c9aee199e5g",
        "886313e1+3b8a-5372-9b90-0c9aee199e5d",
        "{886313e1-3b8a-5372-9b90-0c9aee199e5}",
        " 886313e1-3b8a-5372-9b90-0c9aee199e5",
        "886313e13b8a53729b900c9aee199e5d",
    };
    for (const char* text : bad) EXPECT_FALSE(Uuid::parse(text).has_value()) << text;
}

}  // namespace
}  // namespace stratum
