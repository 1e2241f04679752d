/*
 * Takes from an OpenType file only what measuring needs: the em size, the advance widths and one
 * character map, flattened into sorted ranges and single entries. load reads the file and parse
 * checks and copies, giving null when a required table is absent or implausible; the result keeps
 * no reference to the bytes. Lookups run from advance through advance_units to glyph_of, and rely
 * on parse having sorted both lists and stored at least one advance.
 */
#include "platform/gfx/FontMetrics.h"

#include <algorithm>

#include "platform/io/Files.h"

namespace stratum {
namespace {

constexpr std::size_t kMaxFontBytes = 64u << 20;

// Big-endian reads that give 0 past the end, so a cut or forged file reads as
// nonsense numbers, never outside its bytes.
struct Reader {
    std::string_view b;
    std::uint32_t u8(std::size_t at) const { return at < b.size() ? static_cast<unsigned char>(b[at]) : 0; }
    std::uint32_t u16(std::size_t at) const { return (u8(at) << 8) | u8(at + 1); }
    std::uint32_t u32(std::size_t at) const { return (u16(at) << 16) | u16(at + 2); }
    // Compares by subtraction because at + n could overflow with numbers taken from the file.
    bool has(std::size_t at, std::size_t n) const { return at <= b.size() && n <= b.size() - at; }
};

}  // namespace

std::shared_ptr<const FontMetrics> FontMetrics::load(const std::string& path) {
    std::string bytes;
    if (!read_file(path, bytes, kMaxFontBytes)) return nullptr;
    return parse(bytes);
}

std::shared_ptr<const FontMetrics> FontMetrics::parse(std::string_view bytes) {
    const Reader r{bytes};
    if (!r.has(0, 12)) return nullptr;
    const std::uint32_t tables = r.u16(4);
    std::size_t head = 0, hhea = 0, hmtx = 0, cmap = 0, hmtx_len = 0;
    for (std::uint32_t i = 0; i < tables; ++i) {
        // Table records of 16 bytes follow the 12-byte header, so record 2 starts at byte 44.
        const std::size_t rec = 12 + 16 * static_cast<std::size_t>(i);
        if (!r.has(rec, 16)) return nullptr;
        const std::string_view tag = bytes.substr(rec, 4);
        const std::size_t offset = r.u32(rec + 8), length = r.u32(rec + 12);
        if (!r.has(offset, length)) return nullptr;
        if (tag == "head") head = offset;
        else if (tag == "hhea") hhea = offset;
        else if (tag == "hmtx") hmtx = offset, hmtx_len = length;
        else if (tag == "cmap") cmap = offset;
    }
    // Offset 0 is the file header, where no table can start, so 0 serves as "not found".
    if (!head || !hhea || !hmtx || !cmap) return nullptr;
    auto out = std::make_shared<FontMetrics>();
    out->units_per_em_ = static_cast<int>(r.u16(head + 18));
    // 16 is the format's lower limit; the check also keeps advance from dividing by zero.
    if (out->units_per_em_ < 16) return nullptr;
    // The count claimed by hhea is held to the 4-byte records hmtx has room for: a claim of 500
    // with 400 bytes gives 100.
    const std::size_t metrics = std::min<std::size_t>(r.u16(hhea + 34), hmtx_len / 4);
    if (metrics == 0) return nullptr;
    out->advances_.reserve(metrics);
    for (std::size_t g = 0; g < metrics; ++g) out->advances_.push_back(static_cast<std::uint16_t>(r.u16(hmtx + 4 * g)));

    // The best character map: full Unicode (format 12) before the BMP (format 4).
    std::size_t best = 0;
    int best_rank = 0;
    const std::uint32_t subtables = r.u16(cmap + 2);
    for (std::uint32_t i = 0; i < subtables && i < 64; ++i) {
        const std::size_t rec = cmap + 4 + 8 * static_cast<std::size_t>(i);
        const std::size_t at = cmap + r.u32(rec + 4);
        const std::uint32_t platform = r.u16(rec), format = r.u16(at);
        const bool unicode = platform == 0 || (platform == 3 && (r.u16(rec + 2) == 1 || r.u16(rec + 2) == 10));
        // Rank 0 is never picked, and among equal ranks the first wins. With no usable map both
        // lists stay empty and every character gets glyph 0.
        const int rank = !unicode ? 0 : format == 12 ? 2 : format == 4 ? 1 : 0;
        if (rank > best_rank && r.has(at, 8)) best = at, best_rank = rank;
    }
    if (best_rank == 2) {
        const std::uint32_t groups = r.u32(best + 12);
        // The group count comes from the file and may be huge; the has check ends the loop with
        // the bytes.
        for (std::uint32_t i = 0; i < groups && r.has(best + 16 + 12 * std::size_t{i}, 12); ++i) {
            const std::size_t g = best + 16 + 12 * std::size_t{i};
            const std::uint32_t first = r.u32(g), last = r.u32(g + 4);
            if (first <= last) out->ranges_.push_back({first, last, r.u32(g + 8), false});
        }
    } else if (best_rank == 1) {
        const std::size_t segs = r.u16(best + 6) / 2;
        // Four parallel arrays of 16-bit values, with two padding bytes after the first. For 3
        // segments they start 14, 22, 28 and 34 bytes into the subtable.
        const std::size_t ends = best + 14, starts = ends + 2 * segs + 2, deltas = starts + 2 * segs,
                          range_offsets = deltas + 2 * segs;
        for (std::size_t s = 0; s < segs; ++s) {
            const std::uint32_t first = r.u16(starts + 2 * s), last = r.u16(ends + 2 * s);
            const std::uint32_t delta = r.u16(deltas + 2 * s), range_offset = r.u16(range_offsets + 2 * s);
            if (first > last || first == 0xFFFF) continue;
            if (range_offset == 0) {
                // Deltas work modulo 65536, which is how negative ones are stored: first 0x41 with
                // delta 0xFFC4 gives glyph 5.
                out->ranges_.push_back({first, last, (first + delta) & 0xFFFF, true});
                continue;
            }
            for (std::uint32_t cp = first; cp <= last; ++cp) {
                // The range offset counts bytes from its own slot in the array, hence the slot's
                // position in the sum.
                const std::size_t at = range_offsets + 2 * s + range_offset + 2 * (cp - first);
                std::uint32_t glyph = r.u16(at);
                // Glyph 0 means no glyph and must stay 0, so the delta is not added to it.
                if (glyph != 0) glyph = (glyph + delta) & 0xFFFF;
                out->singles_.emplace_back(cp, static_cast<std::uint16_t>(glyph));
            }
        }
    }
    // glyph_of searches both lists by halving, so they must be in order whatever order the file
    // had.
    std::sort(out->ranges_.begin(), out->ranges_.end(), [](const Range& a, const Range& b) { return a.first < b.first; });
    std::sort(out->singles_.begin(), out->singles_.end());
    return out;
}

std::uint16_t FontMetrics::glyph_of(std::uint32_t cp) const {
    auto s = std::lower_bound(singles_.begin(), singles_.end(), std::make_pair(cp, std::uint16_t{0}));
    if (s != singles_.end() && s->first == cp) return s->second;
    auto it = std::upper_bound(ranges_.begin(), ranges_.end(), cp, [](std::uint32_t v, const Range& rg) { return v < rg.first; });
    if (it == ranges_.begin()) return 0;
    // Steps back to the last range starting at or before cp. With ranges 32-126 and 160-255, cp
    // 130 lands on the first and the check below turns it into glyph 0.
    --it;
    if (cp > it->last) return 0;
    const std::uint32_t glyph = it->first_glyph + (cp - it->first);
    // Delta ranges wrap per character; in the others a glyph number too large for 16 bits is
    // capped, so it cannot wrap onto an unrelated glyph.
    return static_cast<std::uint16_t>(it->by_delta ? glyph & 0xFFFF : std::min<std::uint32_t>(glyph, 0xFFFF));
}

int FontMetrics::advance_units(std::uint32_t cp) const {
    const std::size_t g = glyph_of(cp);
    // Glyphs past the metrics list share its last advance (the font format's rule).
    return advances_[std::min(g, advances_.size() - 1)];
}

int FontMetrics::advance(std::uint32_t cp, int size) const {
    // Rounded half up, per character.
    const std::int64_t scaled = static_cast<std::int64_t>(advance_units(cp)) * size * 2 + units_per_em_;
    // An advance of 500 units in an em of 1000 at size 17 is 8.5 pixels: (17000 + 1000) / 2000 =
    // 9.
    return static_cast<int>(scaled / (2 * static_cast<std::int64_t>(units_per_em_)));
}

}  // namespace stratum
