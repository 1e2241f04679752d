/*
 * Checks how text is broken into lines, measured, drawn and cleaned of bad UTF-8. The fixture
 * installs the SDL renderer and opens the default font, and its tests give widths as multiples of
 * a measured glyph, so they hold no pixel sizes of their own. wrap() and measure() are checked
 * first by themselves, then render() is held against what measure() promised. The tests outside
 * the fixture cover byte repair, which needs no font, and a font whose file does not exist.
 */
#include <gtest/gtest.h>

#include "platform/gfx/Font.h"
#include "platform/sdl/SdlFontRenderer.h"

namespace stratum {
namespace {

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdlFontRenderer::install();
        // The font member is built before SetUp() runs, so it is opened ahead of install() and
        // first asked here, after it. A failure here keeps the test body from running.
        ASSERT_TRUE(font->usable()) << font->path();
    }
    std::shared_ptr<Font> font = Font::open_default();
};

TEST_F(FontTest, WrapsAtBlanksThenBetweenCharacters) {
    const int w = font->measure("M", 16).width;  // Unifont: every Latin glyph is as wide
    // A zero width would turn each limit below into 0, which means no limit, and the cases would
    // no longer test wrapping.
    ASSERT_GT(w, 0);
    const struct {
        const char* text;
        int width_in_glyphs;
        std::vector<std::string> lines;
    } cases[] = {
        {"", 10, {}},
        {"one line", 0, {"one line"}},
        {"a\nb", 0, {"a", "b"}},
        {"a\n\nb", 0, {"a", "", "b"}},
        {"trailing\n", 0, {"trailing", ""}},
        {"hello world", 8, {"hello", "world"}},
        {"hello world", 11, {"hello world"}},
        {"hello  big world", 9, {"hello", "big world"}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"你好世界", 4, {"你好", "世界"}},     // CJK glyphs are two wide
        {"你好世界", 3, {"你", "好", "世", "界"}},
        {"ab 你好", 4, {"ab", "你好"}},
        {"x", 0, {"x"}},
    };
    for (const auto& c : cases) {
        // Blanks at a break are dropped: in 9 glyphs, hello is followed by big world, which fits
        // exactly. In 3 glyphs a CJK character takes two, and a second would need four, so each
        // gets its own line.
        EXPECT_EQ(font->wrap(c.text, 16, c.width_in_glyphs * w), c.lines) << '"' << c.text << "\" in " << c.width_in_glyphs;
    }
    // Not even one glyph fits: each still gets a line, and wrapping ends.
    EXPECT_EQ(font->wrap("abc", 16, 1), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(FontTest, MeasureMatchesRenderAndSizes) {
    for (const auto& [text, size, wrap] : {std::tuple{"Hi", 16, 0}, std::tuple{"你好你好 Hi", 24, 60}, std::tuple{"a\nbb", 8, 0}}) {
        const TextMetrics m = font->measure(text, size, wrap);
        const Image picture = font->render(text, size, wrap);
        EXPECT_EQ(picture.width, m.width) << text;
        EXPECT_EQ(picture.height, m.height) << text;
        EXPECT_EQ(m.height, m.lines * font->line_height(size)) << text;
    }
    // Sizes are clamped, never refused.
    EXPECT_EQ(font->line_height(-5), font->line_height(Font::MIN_SIZE));
    EXPECT_EQ(font->line_height(100000), font->line_height(Font::MAX_SIZE));
    EXPECT_TRUE(font->render("", 16).empty());
}

TEST_F(FontTest, HugeTextsStayWithinThePictureBudget) {
    // A sign or chat line from a peer must not make a picture of gigabytes.
    std::string wall;
    for (int i = 0; i < 600; ++i) wall += std::string(1500, 'W') + "\n";
    const TextMetrics m = font->measure(wall, 16);
    // 600 lines that each end in a newline, plus the empty one after the last newline.
    EXPECT_EQ(m.lines, 601);
    const Image picture = font->render(wall, 16);
    ASSERT_FALSE(picture.empty());
    // Widened to 64 bits before multiplying, so the product cannot overflow an int. The limit is
    // 16,777,216 pixels, and measure() still reports the full, uncut width.
    EXPECT_LE(static_cast<std::int64_t>(picture.width) * picture.height, std::int64_t{1} << 24);
    EXPECT_LT(picture.width, m.width);

    const int w = font->measure("a", 16).width;
    // 100,000 characters at 10 to a line make 10,000 lines, with no blank to break at.
    EXPECT_EQ(font->wrap(std::string(100000, 'a'), 16, 10 * w).size(), 10000u);
}

TEST(FontText, SanitizingKeepsGoodUtf8AndReplacesTheRest) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"plain", "plain"},
        {"你好", "你好"},
        {"tab\there", "tab here"},
        {std::string("nul\0x", 5), "nulx"},
        {"\xC3\xA9", "\xC3\xA9"},                      // é
        {"\xC3", "\xEF\xBF\xBD"},                      // cut short
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},      // overlong
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // past U+10FFFF
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},      // outside the BMP, kept
        {"a\nb", "a\nb"},
    };
    // In the invalid cases each bad byte gives one U+FFFD, so the three bytes of a surrogate
    // become three marks. A tab turns into a blank, NUL is dropped and a newline stays. The NUL
    // case passes its length, as a plain C string would end at the NUL.
    for (const auto& c : cases) EXPECT_EQ(sanitize_utf8(c.in), c.out);
}

TEST(FontText, MissingFontFileMeasuresRoughlyAndDrawsNothing) {
    Font missing("/nonexistent/font.otf");
    EXPECT_FALSE(missing.usable());
    EXPECT_EQ(missing.measure("abcd", 16).lines, 1);
    // Without a font file the width is only an estimate, so the test asks for more than zero and
    // not for a number.
    EXPECT_GT(missing.measure("abcd", 16).width, 0);
    EXPECT_TRUE(missing.render("abcd", 16).empty());
}

}  // namespace
}  // namespace stratum
