// The player-name rule: the settings screen's checks in their order, and the
// characters a name may hold wherever it becomes a file name.
#include <gtest/gtest.h>

#include "world/PlayerName.h"
#include "world/WorldFiles.h"

namespace stratum {
namespace {

using V = PlayerName::Verdict;

TEST(PlayerName, ChecksInOrderCountingCodePoints) {
    const struct {
        const char* name;
        V verdict;
        const char* key;
    } cases[] = {
        {"", V::empty, "WARNING_2"},
        {"Steve_42", V::ok, ""},
        {"ABCDEFGHIJKLMNOP", V::ok, ""},                  // 16
        {"ABCDEFGHIJKLMNOPQ", V::too_long, "WARNING_9"},  // 17
        {"一二三四五六七八九十甲乙丙丁戊己", V::ok, ""},  // 16 code points, 48 bytes
        {"一二三四五六七八九十甲乙丙丁戊己庚", V::too_long, "WARNING_9"},
        {"two words", V::has_blank, "WARNING_10"},
        {"tab\there", V::has_blank, "WARNING_10"},
        {"全角\xE3\x80\x80空格", V::has_blank, "WARNING_10"},  // the ideographic space
        // Too long wins over the blank, as the screen checks the length first.
        {"a name with blanks in it", V::too_long, "WARNING_9"},
        {"../etc", V::bad_character, "WARNING_NAME_CHARACTERS"},
        {"a/b", V::bad_character, "WARNING_NAME_CHARACTERS"},
        {"dot.dat", V::bad_character, "WARNING_NAME_CHARACTERS"},
        {"nul\x01", V::bad_character, "WARNING_NAME_CHARACTERS"},
        {"\xFF\xFE", V::bad_character, "WARNING_NAME_CHARACTERS"},  // no UTF-8
        {"Zo\xC3\xAB", V::ok, ""},                                  // Zoë
        {"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD", V::ok, ""},              // Иван
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlayerName::check(c.name), c.verdict) << c.name;
        EXPECT_STREQ(PlayerName::warning_key(PlayerName::check(c.name)), c.key) << c.name;
    }
}

}  // namespace
}  // namespace stratum
