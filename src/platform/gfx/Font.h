#pragma once
// The game's one typeface (GNU Unifont), at any size, with our own line
// wrapping so that measuring and drawing always agree and texts with no blanks
// (Chinese) wrap between characters. Measuring reads the font file's own
// advances (FontMetrics), so it needs no font library: the dedicated server
// and headless tests measure text exactly as the game does. Drawing goes
// through the installed FontRenderer (the SDL library's).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image/Image.h"

namespace stratum {

class FontMetrics;

struct TextMetrics {
    int width = 0;
    int height = 0;
    int lines = 0;
};

class Font {
public:
    static constexpr int MIN_SIZE = 4;
    static constexpr int MAX_SIZE = 256;

    explicit Font(std::string path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // <assets>/Fonts/unifont.otf, else the system's copy of Unifont.
    static std::string default_path();
    static std::shared_ptr<Font> open_default();

    const std::string& path() const { return path_; }
    // Whether the font file opens (at the default size).
    bool usable();

    // Sizes are clamped to MIN_SIZE..MAX_SIZE pixels.
    int line_height(int size);
    // The lines the text breaks into: at '\n', and where a line would pass
    // wrap_width pixels (0: no width limit) at the last blank, or between
    // characters when the line has none.
    std::vector<std::string> wrap(std::string_view text, int size, int wrap_width = 0);
    TextMetrics measure(std::string_view text, int size, int wrap_width = 0);
    // White glyphs on transparent, one picture for all lines; empty for empty text.
    Image render(std::string_view text, int size, int wrap_width = 0);

private:
    const FontMetrics* metrics();
    int line_width(std::string_view line, int size);

    std::string path_;
    bool loaded_ = false;
    std::shared_ptr<const FontMetrics> metrics_;
};

// Invalid UTF-8 bytes become U+FFFD, so every part of the text pipeline sees
// the same characters.
std::string sanitize_utf8(std::string_view text);

}  // namespace stratum
