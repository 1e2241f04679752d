/*
 * Converts between text, numbers, coordinates and time. Key parsing is strict, while read_int
 * skips characters it does not understand. The functions that read UTF-8 step through it with
 * sequence_length, so they agree on where a code point ends and which bytes are malformed. The
 * time texts all come from local_tm, which supplies a fixed date when a conversion fails. No
 * function here keeps state between calls.
 */
#include "platform/util/Text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace stratum {

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// Both bounds are exact doubles: 2^63 and -2^63.

bool parse_int64_exact(std::string_view text, std::int64_t& out) {
    // from_chars takes a leading '-' but no '+' and no blanks, and reports a value beyond int64 as
    // an error. Comparing ptr with last rejects leftovers: "12a" stops at the 'a' and fails.
    if (text.empty()) return false;
    const char* first = text.data();
    const char* last = first + text.size();
    std::int64_t v = 0;
    auto [ptr, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || ptr != last) return false;
    out = v;
    return true;
}

// Splits at the first sep and needs a whole number on both sides: with '.', "-3.7" gives -3 and 7,
// while "5." and "1.2.3" fail. Both halves go into locals first, so x and y stay untouched on
// failure.
bool parse_key(std::string_view key, char sep, std::int64_t& x, std::int64_t& y) {
    const std::size_t at = key.find(sep);
    if (at == std::string_view::npos) return false;
    std::int64_t px = 0, py = 0;
    if (!parse_int64_exact(key.substr(0, at), px)) return false;
    if (!parse_int64_exact(key.substr(at + 1), py)) return false;
    x = px;
    y = py;
    return true;
}

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Bytes taken by the code point starting at s[i]: 1 for ASCII and for any byte
// that does not begin a well-formed sequence (no overlongs, no surrogates,
// nothing above U+10FFFF).
std::size_t sequence_length(std::string_view s, std::size_t i) {
    // Needs i < s.size(). The result is at least 1, which is what lets the callers' loops end.
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) return 1;
    std::size_t need = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    // C0 and C1 could only begin overlong forms of ASCII, so two-byte sequences start at C2.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 3;
        // After E0 a second byte below A0 would be overlong; after ED one above 9F would encode a
        // surrogate.
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 4;
        // After F0 a second byte below 90 would encode less than U+10000; after F4 one above 8F
        // would pass U+10FFFF.
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return 1;
    }
    // Keeps the reads below inside the text. E2 82 at the very end needs 3 bytes but has 2, so E2
    // counts as a single malformed byte.
    if (i + need > s.size()) return 1;
    const auto b1 = static_cast<unsigned char>(s[i + 1]);
    if (b1 < lo || b1 > hi) return 1;
    for (std::size_t k = 2; k < need; ++k) {
        if (!is_continuation(static_cast<unsigned char>(s[i + k]))) return 1;
    }
    return need;
}

std::tm local_tm(std::time_t t) {
    std::tm tm{};
    if (localtime_r(&t, &tm) == nullptr) {
        // Start again from zeros in case the failed call left fields half written. tm_year counts
        // from 1900, and tm_mday counts from 1, so a zero there would print as day 00.
        tm = std::tm{};
        tm.tm_year = 70;
        tm.tm_mday = 1;
    }
    return tm;
}

std::string format_date_time(std::time_t t, const char* blanks) {
    const std::tm tm = local_tm(t);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d%s%02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, blanks, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

}  // namespace

std::int64_t read_int(std::string_view text) {
    // The magnitude is kept unsigned and capped at 2^63, which is enough for
    // both ends of the range; the sign can only change while it is still 0.
    constexpr std::uint64_t cap = static_cast<std::uint64_t>(kMax) + 1;
    std::uint64_t magnitude = 0;
    bool negative = false;
    // "a-12b.5" reads -12, "--5" reads 5, and "1-2" reads 12 because its '-' comes after a
    // non-zero digit.
    for (const char c : text) {
        if (c == '.') break;
        if (c == '-') {
            if (magnitude == 0) negative = !negative;
            continue;
        }
        if (c < '0' || c > '9') continue;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, so the product cannot wrap. At 922337203685477580 a next digit
        // of 8 still fits and gives exactly 2^63, while 9 is capped. Once at the cap, each further
        // digit keeps it there.
        if (magnitude > (cap - digit) / 10) {
            magnitude = cap;
        } else {
            magnitude = magnitude * 10 + digit;
        }
    }
    if (negative) {
        // 2^63 has no positive int64 to negate, so the minimum is returned directly.
        if (magnitude >= cap) return kMin;
        return -static_cast<std::int64_t>(magnitude);
    }
    if (magnitude >= cap) return kMax;
    return static_cast<std::int64_t>(magnitude);
}

int to_int_saturated(double v) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(v)) return 0;
    constexpr double hi = static_cast<double>(std::numeric_limits<int>::max());
    constexpr double lo = static_cast<double>(std::numeric_limits<int>::min());
    if (v >= hi) return std::numeric_limits<int>::max();
    if (v <= lo) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    if (b == 0) return 0;
    // The lowest int64 divided by -1 overflows, so that one quotient saturates.
    if (b == -1) return a == kMin ? kMax : -a;
    std::int64_t q = a / b;
    const std::int64_t r = a % b;
    // C++ division truncates toward zero, so an inexact quotient with operands of unlike sign is
    // one too high: -1 / 50 gives 0 with remainder -1, corrected to -1.
    if (r != 0 && ((r < 0) != (b < 0))) --q;
    return q;
}

std::int64_t floor_mod(std::int64_t a, std::int64_t b) {
    // Any whole number leaves 0 modulo -1; returning early also avoids the overflow that the
    // lowest int64 % -1 would cause.
    if (b == 0 || b == -1) return 0;
    std::int64_t r = a % b;
    if (r != 0 && ((r < 0) != (b < 0))) r += b;
    return r;
}

// Through the cell, so that a pixel's chunk is always its cell's chunk.
std::int64_t pixel_to_chunk(double px) { return cell_to_chunk(pixel_to_cell(px)); }

std::string chunk_key(std::int64_t x, std::int64_t y) { return std::to_string(x) + "." + std::to_string(y); }

std::string cell_key(std::int64_t x, std::int64_t y) { return std::to_string(x) + "_" + std::to_string(y); }

bool parse_chunk_key(std::string_view key, std::int64_t& x, std::int64_t& y) { return parse_key(key, '.', x, y); }

bool parse_cell_key(std::string_view key, std::int64_t& x, std::int64_t& y) { return parse_key(key, '_', x, y); }

std::vector<std::string> split_text(std::string_view text, char sep) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == sep) parts.emplace_back();
        else parts.back().push_back(c);
    }
    return parts;
}

std::size_t codepoint_length(std::string_view utf8) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < utf8.size(); i += sequence_length(utf8, i)) ++count;
    return count;
}

std::string truncate_codepoints(std::string_view utf8, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t taken = 0; taken < n && i < utf8.size(); ++taken) i += sequence_length(utf8, i);
    return std::string(utf8.substr(0, i));
}

bool is_valid_utf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = sequence_length(s, i);
        // A length of 1 on a byte of 0x80 or more is how sequence_length marks a malformed byte,
        // since real one-byte sequences are ASCII.
        if (n == 1 && static_cast<unsigned char>(s[i]) >= 0x80) return false;
        i += n;
    }
    return true;
}

std::string replace_invalid_utf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = sequence_length(s, i);
        if (n == 1 && static_cast<unsigned char>(s[i]) >= 0x80) {
            out += "\xEF\xBF\xBD";
        } else {
            out.append(s.substr(i, n));
        }
        i += n;
    }
    return out;
}

// The lead byte carries the length and the top bits, and each following byte carries six more:
// U+20AC becomes E2 82 AC.
void append_utf8(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string to_lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string to_upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::string local_time_text(std::time_t t) {
    const std::tm tm = local_tm(t);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

std::string local_date_time_text_one_blank(std::time_t t) { return format_date_time(t, " "); }

std::string local_date_time_text_two_blanks(std::time_t t) { return format_date_time(t, "  "); }

std::string local_date_text(std::time_t t) {
    const std::tm tm = local_tm(t);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    return buf;
}

// Each of these reads the clock itself. For a date and time that belong together, use one combined
// text or pass the same moment to both calls.
std::string local_time_text() { return local_time_text(std::time(nullptr)); }
std::string local_date_time_text_one_blank() { return local_date_time_text_one_blank(std::time(nullptr)); }
std::string local_date_time_text_two_blanks() { return local_date_time_text_two_blanks(std::time(nullptr)); }
std::string local_date_text() { return local_date_text(std::time(nullptr)); }

}  // namespace stratum
