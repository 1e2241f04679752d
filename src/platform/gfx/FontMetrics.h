#pragma once
// FontMetrics: the advance of every character of a TrueType or OpenType font,
// read from the file's own tables (head, hhea, hmtx, cmap), so text can be
// measured and wrapped without any font library: the dedicated server and
// headless tests measure exactly as the game draws. The game's font (Unifont)
// is a font of cells: half a size wide for most characters, a whole size for
// wide ones, and one size per line.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace stratum {

class FontMetrics {
public:
    // Null when the file is missing, too large or not a font we can read.
    static std::shared_ptr<const FontMetrics> load(const std::string& path);
    // From the bytes of a font file; null when they do not read as one.
    static std::shared_ptr<const FontMetrics> parse(std::string_view bytes);

    int units_per_em() const { return units_per_em_; }
    // The advance of a code point in font units (the missing-glyph box for a
    // character the font lacks).
    int advance_units(std::uint32_t code_point) const;
    // In pixels at a size: rounded per character, as the renderer places them.
    int advance(std::uint32_t code_point, int size) const;

private:
    struct Range {
        std::uint32_t first, last;
        std::uint32_t first_glyph;
        bool by_delta;                     // glyph = cp + delta (format 4 with no id array)
    };
    std::uint16_t glyph_of(std::uint32_t code_point) const;

    int units_per_em_ = 1000;
    std::vector<std::uint16_t> advances_;  // by glyph
    std::vector<Range> ranges_;            // sorted by first
    std::vector<std::pair<std::uint32_t, std::uint16_t>> singles_;  // sorted code point -> glyph
};

}  // namespace stratum
