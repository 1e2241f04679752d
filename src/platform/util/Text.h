#pragma once
// Small helpers the whole game uses: the game's integer reading of texts,
// overflow-free numeric conversions, floor division for pixel -> cell -> chunk,
// chunk and cell keys, code points (lengths, encoding), lower-casing and time
// texts.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace stratum {

// The game's integer reading of a text: decimal digits in order, every other
// character skipped, stop at the first '.', each '-' met while the digits read
// so far make 0 flips the sign, no digits reads 0. Saturates at the int64 range.
std::int64_t read_int(std::string_view text);

// Real -> whole conversions that never overflow (NaN reads 0, infinities and
// out-of-range values saturate).
// Inline: every being asks its cell and chunk several times a frame.
inline std::int64_t to_int64_saturated(double v) {  // truncates toward zero
    if (std::isnan(v)) return 0;
    if (v >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
    if (v <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}
int to_int_saturated(double v);              // truncates toward zero
// Without a call to floor: truncation, one down for a negative fraction.
inline std::int64_t floor_to_int64(double v) {
    if (!(v > -9223372036854775808.0 && v < 9223372036854775808.0)) return to_int64_saturated(v);
    const auto t = static_cast<std::int64_t>(v);
    return static_cast<double>(t) > v ? t - 1 : t;
}

// Floor division and modulo (b > 0): floor_div(-1, 50) == -1, floor_mod(-1, 16) == 15.
std::int64_t floor_div(std::int64_t a, std::int64_t b);
std::int64_t floor_mod(std::int64_t a, std::int64_t b);

inline constexpr int BLOCK_SIZE_PX = 50;
inline constexpr int CHUNK_SIZE_BLOCKS = 16;

inline std::int64_t pixel_to_cell(double px) { return floor_to_int64(px / BLOCK_SIZE_PX); }  // floor(px / 50)
// floor(cell / 16): the arithmetic shift rounds toward minus infinity.
inline std::int64_t cell_to_chunk(std::int64_t cell) { return cell >> 4; }
static_assert(CHUNK_SIZE_BLOCKS == 16, "cell_to_chunk shifts by the chunk's width");
std::int64_t pixel_to_chunk(double px);           // floor(px / 800)

std::string chunk_key(std::int64_t x, std::int64_t y);  // "<x>.<y>"
std::string cell_key(std::int64_t x, std::int64_t y);   // "<x>_<y>"
// Parse the keys back; false on any malformed text.
bool parse_chunk_key(std::string_view key, std::int64_t& x, std::int64_t& y);
bool parse_cell_key(std::string_view key, std::int64_t& x, std::int64_t& y);

// The pieces of `text` between each `sep`: "a.b" gives {"a", "b"}, "" gives {""},
// "a." gives {"a", ""}.
std::vector<std::string> split_text(std::string_view text, char sep);

// Unicode code points of UTF-8 text (invalid bytes count one each).
std::size_t codepoint_length(std::string_view utf8);
// The first n code points (never splits a code point).
std::string truncate_codepoints(std::string_view utf8, std::size_t n);
// Whether every byte belongs to a well-formed sequence; and the text with each
// byte that does not replaced by U+FFFD (valid text comes back unchanged, so
// replacing twice changes nothing more).
bool is_valid_utf8(std::string_view s);
std::string replace_invalid_utf8(std::string_view s);
// Appends one code point as UTF-8 (1 to 4 bytes); a value above U+10FFFF, which
// no code point is, goes in as U+FFFD.
void append_utf8(std::string& out, char32_t cp);
// ASCII lower-casing of names (other bytes unchanged, so UTF-8 stays valid).
std::string to_lower(std::string_view s);
std::string to_upper(std::string_view s);

// Local time texts: "hh:mm:ss"; "YYYY/MM/DD hh:mm:ss" (one blank);
// "YYYY/MM/DD  hh:mm:ss" (two blanks, level.dat); "YYYY-MM-DD" (log file names).
std::string local_time_text();
std::string local_date_time_text_one_blank();
std::string local_date_time_text_two_blanks();
std::string local_date_text();
// The same texts for a given moment (local time zone); a moment the C library
// cannot convert reads as 1970/01/01 00:00:00.
std::string local_time_text(std::time_t t);
std::string local_date_time_text_one_blank(std::time_t t);
std::string local_date_time_text_two_blanks(std::time_t t);
std::string local_date_text(std::time_t t);

}  // namespace stratum
