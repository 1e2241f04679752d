// Text measured from the font file's own tables, as the server measures it,
// against what SDL_ttf draws: the two must agree for the game's font.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "platform/gfx/Font.h"
#include "platform/gfx/FontMetrics.h"
#include "platform/io/Files.h"

namespace stratum {
namespace {

TEST(FontMetricsAgainstSdlTtf, EveryLineMeasuresAsSdlTtfLaysItOut) {
    const std::string path = Font::default_path();
    const auto metrics = FontMetrics::load(path);
    ASSERT_TRUE(metrics) << path;
    ASSERT_EQ(TTF_Init(), 0);
    const std::vector<std::string> texts = {"a", "Stratum 0.2.0", "The quick brown fox, 42!", "中文字", "a中b", "草方块 Grass",
                                            "é ü ß", "日本語のテキスト", "[12:00:00 INFO]: ~|{}"};
    for (int size : {4, 5, 7, 8, 11, 16, 17, 24, 31, 48}) {
        TTF_Font* face = TTF_OpenFont(path.c_str(), size);
        ASSERT_TRUE(face);
        Font font(path);
        for (const std::string& text : texts) {
            int w = 0, h = 0;
            ASSERT_EQ(TTF_SizeUTF8(face, text.c_str(), &w, &h), 0);
            EXPECT_EQ(font.measure(text, size).width, w) << text << " at " << size;
            EXPECT_EQ(font.line_height(size), TTF_FontLineSkip(face)) << size;
        }
        TTF_CloseFont(face);
    }
    TTF_Quit();
}

TEST(FontMetricsFile, CutOrForgedBytesReadAsNoFontOrAFontThatMeasures) {
    std::string bytes;
    ASSERT_TRUE(read_file(Font::default_path(), bytes, 64u << 20));
    ASSERT_TRUE(FontMetrics::parse(bytes));
    // Cut anywhere: never a read past the end (the sanitizer build watches).
    for (std::size_t cut : {std::size_t{0}, std::size_t{11}, std::size_t{12}, std::size_t{300}, bytes.size() / 3,
                            bytes.size() / 2, bytes.size() - 1}) {
        const auto m = FontMetrics::parse(std::string_view(bytes).substr(0, cut));
        if (m) {
            EXPECT_GE(m->advance('a', 16), 0);
        }
    }
    // Table offsets pointed past the end are refused.
    std::string forged = bytes;
    for (std::size_t i = 12 + 8; i + 4 <= 12 + 16 * 4 && i < forged.size(); i += 16) forged.replace(i, 4, "\xff\xff\xff\xf0");
    EXPECT_FALSE(FontMetrics::parse(forged));
}

}  // namespace
}  // namespace stratum
