#pragma once
// PlayerName: the one rule for a player's name, wherever a name is typed or
// becomes a file name: 1 to 16 code points (MAX_NAME_LENGTH), each a letter,
// a digit or "_". Lengths are counted in code points, never bytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace stratum {

class PlayerName {
public:
    static constexpr std::size_t MAX_LENGTH = 16;

    enum class Verdict { ok, empty, too_long, has_blank, bad_character };
    // The checks in the settings screen's order: empty, too long, a blank,
    // then any other character that is no letter, digit or "_" (invalid
    // UTF-8 included).
    static Verdict check(std::string_view name);
    static bool is_valid(std::string_view name) { return check(name) == Verdict::ok; }
    // The translation key of the notice that refuses a name ("" for ok).
    static const char* warning_key(Verdict verdict);

    // Letters of the scripts a name may be written in: ASCII, Latin
    // supplements, Greek, Cyrillic, kana, CJK ideographs and Hangul.
    static bool is_name_codepoint(char32_t c);
};

}  // namespace stratum
