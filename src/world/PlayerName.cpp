/*
 * Judges a name by walking its UTF-8 bytes one code point at a time and sorting each into blank,
 * allowed or refused. check does the walk and settles on a single verdict, which warning_key turns
 * into a notice key. The length test comes before the walk, so an overlong name is refused
 * whatever characters it holds.
 */
#include "world/PlayerName.h"

#include "platform/util/Text.h"

namespace stratum {

namespace {

// Decodes one well-formed UTF-8 sequence at s[i]; false on a bad one.
bool next_codepoint(std::string_view s, std::size_t& i, char32_t& out) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    if (b < 0x80) {
        out = b;
    } else if ((b & 0xE0) == 0xC0) {
        out = b & 0x1F;
        extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
        out = b & 0x0F;
        extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
        out = b & 0x07;
        extra = 3;
    } else {
        return false;
    }
    // The last byte of the sequence must lie inside the text; a name cut off in the middle of a
    // character fails here, before the loop reads past the end.
    if (i + static_cast<std::size_t>(extra) >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((c & 0xC0) != 0x80) return false;
        // Each continuation byte adds six bits: E4 B8 AD gives 0x4, then 0x138, then 0x4E2D.
        out = (out << 6) | (c & 0x3F);
    }
    // i moves only on success; after a failure the caller has to step on by itself.
    i += static_cast<std::size_t>(extra) + 1;
    return true;
}

bool is_blank(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f' || c == 0x00A0 ||
           c == 0x3000 || (c >= 0x2000 && c <= 0x200B) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x1680;
}

}  // namespace

bool PlayerName::is_name_codepoint(char32_t c) {
    if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'_') return true;
    if (c >= 0xC0 && c <= 0x24F) return c != 0xD7 && c != 0xF7;  // Latin letters, not × and ÷
    if (c >= 0x370 && c <= 0x3FF) return c >= 0x386 && c != 0x387 && c != 0x3F6;  // Greek
    // The gap holds the thousands sign and combining marks. Combining marks are refused elsewhere
    // too: U+00E9 passes, but "e" followed by U+0301 does not.
    if (c >= 0x400 && c <= 0x52F) return !(c >= 0x482 && c <= 0x489);            // Cyrillic
    if (c >= 0x3041 && c <= 0x3096) return true;                                   // hiragana
    if (c >= 0x30A1 && c <= 0x30FA) return true;                                   // katakana
    if (c >= 0x3400 && c <= 0x4DBF) return true;                                   // CJK extension A
    if (c >= 0x4E00 && c <= 0x9FFF) return true;                                   // CJK ideographs
    if (c >= 0xAC00 && c <= 0xD7A3) return true;                                   // Hangul syllables
    return false;
}

PlayerName::Verdict PlayerName::check(std::string_view name) {
    if (name.empty()) return Verdict::empty;
    if (codepoint_length(name) > MAX_LENGTH) return Verdict::too_long;
    bool bad = false;
    bool blank = false;
    for (std::size_t i = 0; i < name.size();) {
        char32_t c = 0;
        if (!next_codepoint(name, i, c)) {
            bad = true;
            // Skips one byte and tries again, so the loop always ends and a blank after the bad
            // byte is still found.
            ++i;
            continue;
        }
        if (is_blank(c)) blank = true;
        else if (!is_name_codepoint(c)) bad = true;
    }
    // A blank outranks a bad character wherever it stands: "a-b c" gives has_blank, although "-"
    // comes first.
    if (blank) return Verdict::has_blank;
    return bad ? Verdict::bad_character : Verdict::ok;
}

const char* PlayerName::warning_key(Verdict verdict) {
    switch (verdict) {
        case Verdict::ok: return "";
        case Verdict::empty: return "WARNING_2";
        case Verdict::too_long: return "WARNING_9";
        case Verdict::has_blank: return "WARNING_10";
        case Verdict::bad_character: return "WARNING_NAME_CHARACTERS";
    }
    return "";
}

}  // namespace stratum
