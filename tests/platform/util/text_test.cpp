/*
 * Checks the text, number and time helpers, mostly by tables that pair an input with its expected
 * result and crowd around the edges: range ends, negative values, malformed keys, broken UTF-8.
 * The helpers under test return a defined value or refuse the input instead of overflowing or
 * trapping. The time tests change the process-wide TZ variable, so they run through a fixture that
 * puts it back afterwards.
 */
#include "platform/util/Text.h"

#include <gtest/gtest.h>

#include "Shape.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace stratum {
namespace {

// Saturating results land on these two values, and the key tests use them as the longest
// coordinates.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

using test::has_shape;

// read_int skips characters it doesn't know, gathers the ASCII digits, flips the sign at a '-'
// while the number so far is 0, and stops at the first '.'. So "-a-b3" flips twice and gives 3,
// while "345-27" ignores its '-' and gives 34527.
TEST(ReadInt, Table) {
    struct Case {
        std::string_view text;
        std::int64_t want;
    };
    // Some literals are split because an escape swallows the digits after it: "\xa9" followed
    // directly by 5 would be one escape. The text with a zero byte needs an explicit length, or
    // the view would end at that byte. Numbers too long for 64 bits stick at the limit of their
    // sign, and a later '-' no longer changes them.
    const Case cases[] = {
        {"", 0},
        {"abc", 0},
        {"creative", 0},
        {"More", 0},
        {"-", 0},
        {"12", 12},
        {"-12", -12},
        {"1-2", 12},  // a '-' after a non-zero digit changes nothing
        {"12-", 12},
        {"--5", 5},   // two flips
        {"-0-5", 5},  // the digits so far make 0, so the second '-' flips back
        {"0-3", -3},
        {"00-07", -7},
        {"-a-b3", 3},
        {"3.9", 3},  // stops at the first '.'
        {".5", 0},
        {"-.5", 0},
        {"5.-3", 5},
        {"-1.-2", -1},
        {"a1b2", 12},
        {"1e5", 15},
        {" 42 ", 42},
        {"+7", 7},
        {"345-27", 34527},
        {"0-27", -27},
        {std::string_view("1\0" "2", 3), 12},
        {"9223372036854775807", kMax},
        {"-9223372036854775807", -kMax},
        {"-9223372036854775808", kMin},
        {"9223372036854775808", kMax},
        {"99999999999999999999", kMax},
        {"-99999999999999999999", kMin},
        {"-99999999999999999999999-5", kMin},
        {"\xd9\xa3\xd9\xa4", 0},           // Arabic-Indic digits are not decimal digits here
        {"\xef\xbc\x91\xef\xbc\x92", 0},   // nor are full-width ones
        {"\xc3\xa9" "5\xc3\xbc" "6", 56},  // letters around ASCII digits
        {"\xe2\x88\x92" "4", 4},           // U+2212 MINUS SIGN is no '-'
    };
    for (const Case& c : cases) EXPECT_EQ(read_int(c.text), c.want) << '"' << c.text << '"';
}

TEST(Conversions, SaturateInsteadOfOverflowing) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 2^63 is one more than kMax, and kMax itself rounds to this value as a double. It must
    // therefore saturate, while -2^63 equals kMin exactly. Casting an out-of-range double to an
    // integer is undefined in C++, so the helpers have to test the range before they convert.
    const double two63 = 9223372036854775808.0;
    constexpr int imax = std::numeric_limits<int>::max();
    constexpr int imin = std::numeric_limits<int>::min();
    struct Case {
        double v;
        std::int64_t trunc64;
        int trunc32;
        std::int64_t floor64;
    };
    // Truncation goes towards zero and floor goes down, so -2.9 gives -2 and -3. At the int
    // limits, -2147483648.9 truncates to the lowest int, but its floor, -2147483649, needs 64
    // bits. NaN reads as 0.
    const Case cases[] = {
        {0.0, 0, 0, 0},
        {2.9, 2, 2, 2},
        {-2.9, -2, -2, -3},
        {-0.5, 0, 0, -1},
        {-1.0, -1, -1, -1},
        {nan, 0, 0, 0},
        {inf, kMax, imax, kMax},
        {-inf, kMin, imin, kMin},
        {two63, kMax, imax, kMax},
        {-two63, kMin, imin, kMin},
        {1e300, kMax, imax, kMax},
        {-1e300, kMin, imin, kMin},
        {2147483647.9, 2147483647, imax, 2147483647},
        {-2147483648.9, -2147483648LL, imin, -2147483649LL},
        {3e9, 3000000000LL, imax, 3000000000LL},
        {-3e9, -3000000000LL, imin, -3000000000LL},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(to_int64_saturated(c.v), c.trunc64) << c.v;
        EXPECT_EQ(to_int_saturated(c.v), c.trunc32) << c.v;
        EXPECT_EQ(floor_to_int64(c.v), c.floor64) << c.v;
    }
}

TEST(FloorDivision, Table) {
    struct Case {
        std::int64_t a, b, div, mod;
    };
    // C++ division rounds towards zero: -51 / 50 is -1 with remainder -1. Here the quotient rounds
    // down, giving -2 and 49, since -2 * 50 + 49 = -51. The remainder takes the divisor's sign: 7
    // by -2 gives -4 and -1. kMin by -1 would be 2^63, so the quotient saturates at kMax and the
    // remainder is 0.
    const Case cases[] = {
        {-1, 50, -1, 49},
        {0, 50, 0, 0},
        {49, 50, 0, 49},
        {50, 50, 1, 0},
        {-50, 50, -1, 0},
        {-51, 50, -2, 49},
        {-1, 16, -1, 15},
        {-16, 16, -1, 0},
        {-17, 16, -2, 15},
        {15, 16, 0, 15},
        {16, 16, 1, 0},
        {17, 16, 1, 1},
        {7, -2, -4, -1},
        {-7, -2, 3, -1},
        {kMin, 16, kMin / 16, 0},
        {kMax, 16, kMax / 16, 15},
        {kMin + 1, 16, kMin / 16, 1},
        {kMin, -1, kMax, 0},  // the one quotient that cannot be represented
        {5, 0, 0, 0},         // no divisor: defaults, no trap
    };
    for (const Case& c : cases) {
        EXPECT_EQ(floor_div(c.a, c.b), c.div) << c.a << " / " << c.b;
        EXPECT_EQ(floor_mod(c.a, c.b), c.mod) << c.a << " % " << c.b;
    }
}

TEST(FloorDivision, QuotientAndRemainderRebuildTheDividend) {
    // The divisors are positive, which is why the remainder must lie in 0..b-1. 800 is the width
    // of a chunk in pixels: 16 cells of 50.
    for (const std::int64_t b : {1, 2, 16, 50, 800}) {
        for (std::int64_t a = -2000; a <= 2000; ++a) {
            const std::int64_t q = floor_div(a, b);
            const std::int64_t r = floor_mod(a, b);
            ASSERT_EQ(q * b + r, a) << a << ", " << b;
            ASSERT_GE(r, 0);
            ASSERT_LT(r, b);
        }
    }
}

TEST(WorldUnits, PixelCellChunk) {
    struct PixelCase {
        double px;
        std::int64_t cell, chunk;
    };
    // A cell is 50 pixels wide and a chunk 16 cells. For -800.01 the cell is floor(-16.0002) =
    // -17, and the chunk is floor(-17 / 16) = -2. Rounding towards zero instead would merge the
    // cells on both sides of the origin. NaN falls into cell 0, and 1e300 saturates at kMax before
    // the chunk is worked out.
    const PixelCase pixels[] = {
        {0.0, 0, 0},
        {-0.001, -1, -1},
        {-1.0, -1, -1},
        {49.999, 0, 0},
        {50.0, 1, 0},
        {-50.0, -1, -1},
        {-50.5, -2, -1},
        {799.99, 15, 0},
        {800.0, 16, 1},
        {-800.0, -16, -1},
        {-800.01, -17, -2},
        {std::nan(""), 0, 0},
        {1e300, kMax, kMax / 16},
    };
    for (const PixelCase& c : pixels) {
        EXPECT_EQ(pixel_to_cell(c.px), c.cell) << c.px;
        EXPECT_EQ(pixel_to_chunk(c.px), c.chunk) << c.px;
    }
    struct CellCase {
        std::int64_t cell, chunk;
    };
    // Chunk -2 holds cells -32 to -17, so -33 already belongs to chunk -3.
    const CellCase cells[] = {{-1, -1}, {-16, -1}, {-17, -2}, {-32, -2}, {-33, -3}, {0, 0}, {15, 0}, {16, 1}};
    for (const CellCase& c : cells) EXPECT_EQ(cell_to_chunk(c.cell), c.chunk) << c.cell;
}

// The separator is what tells the two kinds of key apart: '.' for chunks, '_' for cells.
TEST(Keys, FormatAndParseBack) {
    EXPECT_EQ(chunk_key(-3, 12), "-3.12");
    EXPECT_EQ(chunk_key(0, -1), "0.-1");
    EXPECT_EQ(cell_key(0, -1), "0_-1");
    EXPECT_EQ(cell_key(-40, 7), "-40_7");
    const std::pair<std::int64_t, std::int64_t> points[] = {{0, 0}, {-1, -1}, {kMin, kMax}, {kMax, kMin}};
    for (const auto& [x, y] : points) {
        // 99 matches no coordinate in the table, so parse_chunk_key passes only if it writes both
        // outputs.
        std::int64_t px = 99, py = 99;
        ASSERT_TRUE(parse_chunk_key(chunk_key(x, y), px, py));
        EXPECT_EQ(px, x);
        EXPECT_EQ(py, y);
        ASSERT_TRUE(parse_cell_key(cell_key(x, y), px, py));
        EXPECT_EQ(px, x);
        EXPECT_EQ(py, y);
    }
}

TEST(Keys, MalformedTextIsRefusedAndLeavesOutputs) {
    // Keys are read strictly, unlike read_int: no '+', blanks, hex, exponents or missing halves.
    // The last two entries are well formed but out of range, and they are refused rather than
    // saturated; -9223372036854775809 is one below kMin.
    const char* chunk_bad[] = {"",     ".",    "1.",   ".1",    "1.2.3", "a.b",  "1_2",
                               "1 .2", "+1.2", "1.2 ", "1.-",   "--1.2", "1..2", "0x1.2",
                               "1.2e3", "99999999999999999999.1", "1.-9223372036854775809"};
    for (const char* key : chunk_bad) {
        // Both outputs must survive a failure. In "1.-" the first half is a good number, so x may
        // not be written until the second half has been read as well.
        std::int64_t x = 7, y = 8;
        EXPECT_FALSE(parse_chunk_key(key, x, y)) << '"' << key << '"';
        EXPECT_EQ(x, 7);
        EXPECT_EQ(y, 8);
    }
    // "1.2" is a good chunk key but not a cell key.
    const char* cell_bad[] = {"", "_", "1_", "_1", "1_2_3", "1.2", "x_1", "1_-"};
    for (const char* key : cell_bad) {
        std::int64_t x = 7, y = 8;
        EXPECT_FALSE(parse_cell_key(key, x, y)) << '"' << key << '"';
        EXPECT_EQ(x, 7);
        EXPECT_EQ(y, 8);
    }
}

// n separators give n + 1 pieces, so empty pieces are kept and the result has at least one
// element, even for empty text.
TEST(SplitText, PiecesBetweenSeparators) {
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(split_text("0.2.1", '.'), (Pieces{"0", "2", "1"}));
    EXPECT_EQ(split_text("", '.'), (Pieces{""}));
    EXPECT_EQ(split_text("a.", '.'), (Pieces{"a", ""}));
    EXPECT_EQ(split_text("..", '.'), (Pieces{"", "", ""}));
    EXPECT_EQ(split_text("12-7", '-'), (Pieces{"12", "7"}));
}

TEST(CodePoints, LengthCountsInvalidBytesOneEach) {
    struct Case {
        std::string_view text;
        std::size_t want;
    };
    // A byte that starts no well-formed sequence counts as one, and reading goes on at the very
    // next byte. So "\xe6\xbc", the first two bytes of a three-byte character, counts 2, and a
    // surrogate's three bytes count 3.
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"\xc3\xa9", 1},                  // é
        {"\xe6\xbc\xa2\xe5\xad\x97", 2},  // two CJK characters
        {"\xf0\x9f\x98\x80", 1},          // an emoji outside the BMP
        {"\xff", 1},
        {"\xc3", 1},  // cut-off sequences
        {"\xe6\xbc", 2},
        {"\xc0\xaf", 2},          // overlong '/'
        {"\xed\xa0\x80", 3},      // a UTF-16 surrogate
        {"\xf4\x90\x80\x80", 4},  // above U+10FFFF
        {"a\x80" "b", 3},
        {std::string_view("a\0b", 3), 3},
    };
    for (const Case& c : cases) EXPECT_EQ(codepoint_length(c.text), c.want) << c.text;
}

// Each byte that begins no well-formed sequence becomes one U+FFFD; valid
// text, and so text already replaced, comes back unchanged.
TEST(CodePoints, InvalidBytesAreReplacedOnce) {
    // U+FFFD encoded as UTF-8. It is valid text itself, which is why a second pass finds nothing
    // to replace.
    const std::string r = "\xEF\xBF\xBD";
    const struct {
        std::string_view text;
        std::string want;
    } cases[] = {
        {"plain ascii", "plain ascii"},
        {"h\xc3\xa9 \xe6\xbc\xa2 \xf0\x9f\x98\x80", "h\xc3\xa9 \xe6\xbc\xa2 \xf0\x9f\x98\x80"},
        {"J\xf6rg", "J" + r + "rg"},                    // Latin-1
        {"\xe6\xbc", r + r},                            // cut short
        {"\xc0\xaf", r + r},                            // overlong '/'
        {"\xed\xa0\x80", r + r + r},                    // a UTF-16 surrogate
        {"\xf4\x90\x80\x80", r + r + r + r},            // above U+10FFFF
        {"\x80x\xbf", r + "x" + r},                     // lone continuation bytes
        {std::string_view("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        const std::string once = replace_invalid_utf8(c.text);
        EXPECT_EQ(once, c.want) << c.text;
        // Validity and replacement must agree: text is valid exactly when replacing changes
        // nothing.
        EXPECT_EQ(is_valid_utf8(c.text), once == c.text) << c.text;
        EXPECT_TRUE(is_valid_utf8(once)) << c.text;
        EXPECT_EQ(replace_invalid_utf8(once), once) << c.text;
    }
}

// The encoder at each length's edges, and what is no code point.
TEST(CodePoints, AppendedAsUtf8) {
    // The encoded length grows from 0x7F to 0x80, from 0x7FF to 0x800 and from 0xFFFF to 0x10000.
    // 0x10FFFF is the last code point, so 0x110000 comes out as U+FFFD. The entry for 0 gives its
    // length, since a view made from "\0" alone would be empty.
    const struct {
        char32_t cp;
        std::string_view want;
    } cases[] = {
        {0x00, std::string_view("\0", 1)},
        {U'A', "A"},
        {0x7F, "\x7f"},
        {0x80, "\xc2\x80"},
        {0xE9, "\xc3\xa9"},
        {0x7FF, "\xdf\xbf"},
        {0x800, "\xe0\xa0\x80"},
        {0x6F22, "\xe6\xbc\xa2"},
        {0xFFFF, "\xef\xbf\xbf"},
        {0x10000, "\xf0\x90\x80\x80"},
        {0x1F600, "\xf0\x9f\x98\x80"},
        {0x10FFFF, "\xf4\x8f\xbf\xbf"},
        {0x110000, "\xef\xbf\xbd"},
        {0xFFFFFFFF, "\xef\xbf\xbd"},
    };
    for (const auto& c : cases) {
        // The leading "x" shows that the encoder appends rather than overwrites, and it accounts
        // for one of the two code points expected below.
        std::string out = "x";
        append_utf8(out, c.cp);
        EXPECT_EQ(out, "x" + std::string(c.want)) << static_cast<std::uint32_t>(c.cp);
        EXPECT_TRUE(is_valid_utf8(out)) << static_cast<std::uint32_t>(c.cp);
        EXPECT_EQ(codepoint_length(out), 2u) << static_cast<std::uint32_t>(c.cp);
    }
}

TEST(CodePoints, TruncationKeepsWholeCodePoints) {
    EXPECT_EQ(truncate_codepoints("h\xc3\xa9llo", 2), "h\xc3\xa9");
    EXPECT_EQ(truncate_codepoints("\xe6\xbc\xa2\xe5\xad\x97" "abc", 1), "\xe6\xbc\xa2");
    EXPECT_EQ(truncate_codepoints("\xf0\x9f\x98\x80x", 1), "\xf0\x9f\x98\x80");
    EXPECT_EQ(truncate_codepoints("abc", 0), "");
    EXPECT_EQ(truncate_codepoints("abc", 10), "abc");
    // Invalid bytes count one each here too, in step with codepoint_length; the loop below relies
    // on that.
    EXPECT_EQ(truncate_codepoints("\xff\xfe", 1), "\xff");

    // Every prefix length of a mixed text gives a prefix of exactly that many code points.
    const std::string mixed = "a\xc3\xa9\xe6\xbc\xa2\xf0\x9f\x98\x80\xff" "z";
    // Six code points: four valid characters of one to four bytes, the stray 0xff, and 'z'.
    const std::size_t total = codepoint_length(mixed);
    ASSERT_EQ(total, 6u);
    // Running to total + 1 covers a limit beyond the text, which must return the whole of it.
    for (std::size_t n = 0; n <= total + 1; ++n) {
        const std::string cut = truncate_codepoints(mixed, n);
        EXPECT_EQ(mixed.compare(0, cut.size(), cut), 0);
        EXPECT_EQ(codepoint_length(cut), std::min(n, total)) << n;
    }
}

TEST(LetterCase, OnlyAsciiLettersChange) {
    EXPECT_EQ(to_lower("StEVE_01"), "steve_01");
    EXPECT_EQ(to_upper("log_oak"), "LOG_OAK");
    // É and é stay as they are, so UTF-8 stays valid byte for byte.
    EXPECT_EQ(to_lower("\xc3\x89" "COLE"), "\xc3\x89" "cole");
    EXPECT_EQ(to_upper("\xc3\xa9" "cole"), "\xc3\xa9" "COLE");
    // These four are the direct neighbours of A-Z and a-z in ASCII, so a range check that is off
    // by one would change them.
    EXPECT_EQ(to_lower("@[`{"), "@[`{");
    EXPECT_EQ(to_upper("@[`{"), "@[`{");
}

// Keeps the tests that change TZ from affecting later ones: the old value is saved before the test
// and restored after it. googletest runs TearDown even when an assertion in the test body failed.
class LocalTime : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied into a string because the pointer from getenv may not outlive a
        // later setenv.
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
    }
    void TearDown() override {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // The C library caches the zone, so it has to reread TZ after each change.
        tzset();
    }
    static void use_zone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }

private:
    // Empty when TZ was not set, which TearDown must tell apart from a TZ set to empty text.
    std::optional<std::string> saved_;
};

TEST_F(LocalTime, FormsInUtc) {
    use_zone("UTC0");
    EXPECT_EQ(local_time_text(0), "00:00:00");
    EXPECT_EQ(local_date_time_text_one_blank(0), "1970/01/01 00:00:00");
    EXPECT_EQ(local_date_time_text_two_blanks(0), "1970/01/01  00:00:00");
    EXPECT_EQ(local_date_text(0), "1970-01-01");
    // One second later is 1 March, because 2024 has a 29 February.
    const std::time_t leap_day_end = 1709251199;  // 2024-02-29 23:59:59 UTC
    EXPECT_EQ(local_date_time_text_one_blank(leap_day_end), "2024/02/29 23:59:59");
    EXPECT_EQ(local_date_text(leap_day_end + 1), "2024-03-01");
}

TEST_F(LocalTime, FollowsTheLocalZone) {
    // In a POSIX zone string the number is what must be added to local time to get UTC, so a minus
    // sign means east.
    use_zone("XYZ-3");  // three hours east of UTC
    EXPECT_EQ(local_time_text(0), "03:00:00");
    use_zone("XYZ+5");  // five hours west of UTC: still the day before
    EXPECT_EQ(local_date_time_text_two_blanks(0), "1969/12/31  19:00:00");
    EXPECT_EQ(local_date_text(0), "1969-12-31");
}

TEST_F(LocalTime, UnconvertibleMomentReadsAsEpoch) {
    use_zone("UTC0");
    // With a 64-bit time_t this moment lies in a year too large for the int in std::tm, so the
    // conversion fails and the epoch is shown instead.
    const std::time_t far = std::numeric_limits<std::time_t>::max();
    EXPECT_EQ(local_date_time_text_one_blank(far), "1970/01/01 00:00:00");
}

TEST_F(LocalTime, NowTextsHaveTheirShapeAndTheCurrentTime) {
    // The clock is read before and after the calls, so the time text may match either reading if a
    // second turns over in between.
    const std::time_t before = std::time(nullptr);
    const std::string two = local_date_time_text_two_blanks();
    const std::string one = local_date_time_text_one_blank();
    const std::string time = local_time_text();
    const std::string date = local_date_text();
    const std::time_t after = std::time(nullptr);
    EXPECT_TRUE(has_shape(two, "9999/99/99  99:99:99")) << two;
    EXPECT_TRUE(has_shape(one, "9999/99/99 99:99:99")) << one;
    EXPECT_TRUE(has_shape(time, "99:99:99")) << time;
    EXPECT_TRUE(has_shape(date, "9999-99-99")) << date;
    EXPECT_TRUE(time == local_time_text(before) || time == local_time_text(after)) << time;
}

}  // namespace
}  // namespace stratum
