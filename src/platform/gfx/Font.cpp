/*
 * Turns raw text into wrapped lines, pixel sizes and finally one white picture. measure and render
 * both start from wrap, which sanitizes first, so cp_len and cp_at can rely on valid UTF-8. wrap
 * breaks lines by the same per-character advances that line_width sums. The metrics are loaded on
 * the first call that needs them; without them text still gets an estimated size, but render gives
 * an empty picture.
 */
#include "platform/gfx/Font.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/gfx/FontMetrics.h"
#include "platform/gfx/FontRenderer.h"
#include "platform/image/ImageOps.h"
#include "platform/io/Files.h"

namespace stratum {
namespace {

constexpr const char* kSystemFont = "/usr/share/fonts/opentype/unifont/unifont.otf";
// A text picture is cut to this (a sign or chat line from a peer cannot ask
// for gigabytes): width first, then as many lines as the pixel budget allows.
constexpr int kMaxPictureWidth = 8192;
// 16,777,216 pixels: at the full width of 8192 that leaves 2048 rows.
constexpr std::int64_t kMaxPicturePixels = std::int64_t{1} << 24;

int clamp_size(int size) { return std::clamp(size, Font::MIN_SIZE, Font::MAX_SIZE); }

// Byte length of the code point starting at s[i] in already sanitized text.
std::size_t cp_len(std::string_view s, std::size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte alone decides the length, which holds only for valid UTF-8. The min below
    // keeps a sequence cut short by the end of s inside it.
    const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    return std::min(n, s.size() - i);
}

// The code point at s[i] in already sanitized text.
std::uint32_t cp_at(std::string_view s, std::size_t i, std::size_t len) {
    const auto b = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(s[i + k])); };
    if (len == 1) return b(0);
    if (len == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    // For example E4 B8 AD gives 0x4000 | 0xE00 | 0x2D = U+4E2D.
    if (len == 3) return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
}

std::shared_ptr<FontRenderer>& installed_renderer() {
    // A function-local static is built on first use, so installing works whatever order the
    // statics of other files start in.
    static std::shared_ptr<FontRenderer> renderer;
    return renderer;
}

}  // namespace

std::string sanitize_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            // Control characters do not become U+FFFD: a tab turns into one blank, '\n' stays and
            // the others are dropped, so "a\r\nb" comes out as "a\nb".
            if (c == '\t') out += ' ';
            else if (c == '\n' || (c >= 0x20 && c != 0x7F)) out += static_cast<char>(c);
            ++i;
            continue;
        }
        std::size_t len = 0;
        std::uint32_t cp = 0, min = 0;
        // min is the smallest code point that needs this many bytes. Lead bytes outside the three
        // ranges (stray continuation bytes, C0, C1, F5 and up) leave len at 0 and fail below.
        if (c >= 0xC2 && c <= 0xDF) len = 2, cp = c & 0x1F, min = 0x80;
        else if (c >= 0xE0 && c <= 0xEF) len = 3, cp = c & 0x0F, min = 0x800;
        else if (c >= 0xF0 && c <= 0xF4) len = 4, cp = c & 0x07, min = 0x10000;
        bool ok = len > 0 && i + len <= n;
        for (std::size_t k = 1; ok && k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Refuses overlong forms and surrogates: E0 80 AF decodes to 0x2F, below 0x800, and ED A0
        // 80 to 0xD800.
        ok = ok && cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        if (ok) {
            out.append(text.substr(i, len));
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            // Only one byte is skipped, so a good character after a broken lead byte survives: E4
            // 41 becomes U+FFFD and 'A'.
            ++i;
        }
    }
    return out;
}

void FontRenderer::install(std::shared_ptr<FontRenderer> renderer) { installed_renderer() = std::move(renderer); }

FontRenderer* FontRenderer::installed() { return installed_renderer().get(); }

Font::Font(std::string path) : path_(std::move(path)) {}

Font::~Font() = default;

std::string Font::default_path() {
    const std::string packaged = asset_path("Fonts/unifont.otf");
    // With an error code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(packaged, ec)) return packaged;
    return kSystemFont;
}

std::shared_ptr<Font> Font::open_default() { return std::make_shared<Font>(default_path()); }

bool Font::usable() { return metrics() != nullptr; }

const FontMetrics* Font::metrics() {
    if (!loaded_) {
        // Set before loading, so a font that fails to load is not read again for every text;
        // metrics_ then stays null for this Font's lifetime.
        loaded_ = true;
        metrics_ = FontMetrics::load(path_);
    }
    return metrics_.get();
}

int Font::line_height(int size) { return clamp_size(size); }

int Font::line_width(std::string_view line, int size) {
    const FontMetrics* m = metrics();
    // The estimate is half the size per byte, not per character: three bytes at size 16 give 24
    // pixels, be they "abc" or one Chinese character.
    if (!m) return static_cast<int>(line.size()) * clamp_size(size) / 2;
    size = clamp_size(size);
    int width = 0;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t n = cp_len(line, i);
        width += m->advance(cp_at(line, i, n), size);
        i += n;
    }
    return width;
}

std::vector<std::string> Font::wrap(std::string_view raw, int size, int wrap_width) {
    std::vector<std::string> lines;
    const std::string text = sanitize_utf8(raw);
    // Text that sanitizes to nothing has no lines at all, unlike "\n", which has two empty ones.
    if (text.empty()) return lines;
    const FontMetrics* m = metrics();
    size = clamp_size(size);
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view para(text.data() + start, end - start);
        if (!m || wrap_width <= 0 || para.empty()) {
            lines.emplace_back(para);
        } else {
            while (!para.empty()) {
                // The bytes of the characters that fit within wrap_width.
                std::size_t fit = 0;
                int extent = 0;
                while (fit < para.size()) {
                    const std::size_t n = cp_len(para, fit);
                    const int w = m->advance(cp_at(para, fit, n), size);
                    if (extent + w > wrap_width) break;
                    extent += w;
                    fit += n;
                }
                if (fit >= para.size()) {
                    lines.emplace_back(para);
                    break;
                }
                std::size_t cut = fit;
                std::size_t resume = fit;
                // The search includes the character at fit, the first that did not fit. With
                // 10-pixel characters and a width of 20, "ab cd" has fit 2 and its blank at 2, so
                // "ab" stays whole and "cd" follows.
                const std::size_t blank = para.rfind(' ', fit);
                // A blank with nothing but blanks before it is no use as a break, since it would
                // yield an empty line; the cut then stays at fit, between characters.
                if (blank != std::string_view::npos && blank > 0 && para.substr(0, blank).find_first_not_of(' ') != std::string_view::npos) {
                    cut = blank;
                    resume = blank + 1;
                    while (cut > 0 && para[cut - 1] == ' ') --cut;  // blanks at a break show nowhere
                } else if (fit == 0) {
                    // Not even one character fits: it gets a line of its own.
                    cut = resume = cp_len(para, 0);
                }
                lines.emplace_back(para.substr(0, cut));
                // resume is at least one byte on each path above, so para shrinks every round and
                // the loop ends.
                para.remove_prefix(resume);
                while (!para.empty() && para.front() == ' ') para.remove_prefix(1);
            }
        }
        // A '\n' at the very end does not stop here: start becomes text.size() and one more round
        // adds the empty last line.
        if (end == text.size()) break;
        start = end + 1;
    }
    return lines;
}

TextMetrics Font::measure(std::string_view text, int size, int wrap_width) {
    TextMetrics m;
    const auto lines = wrap(text, size, wrap_width);
    if (lines.empty()) return m;
    m.lines = static_cast<int>(lines.size());
    m.height = m.lines * line_height(size);
    // The result can pass wrap_width when a single character is wider than it.
    for (const auto& line : lines) m.width = std::max(m.width, line_width(line, size));
    return m;
}

Image Font::render(std::string_view text, int size, int wrap_width) {
    FontRenderer* renderer = FontRenderer::installed();
    if (!renderer || !metrics()) return {};
    const auto lines = wrap(text, size, wrap_width);
    const TextMetrics m = measure(text, size, wrap_width);
    // Text made only of line breaks has a height but no width. Leaving here also keeps the
    // division by width below from dividing by zero.
    if (m.width <= 0 || m.height <= 0) return {};
    const int skip = line_height(size);
    const int width = std::min(m.width, kMaxPictureWidth);
    const int height = static_cast<int>(std::min<std::int64_t>(m.height, kMaxPicturePixels / width));
    Image out(width, height);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int y = static_cast<int>(i) * skip;
        // Lines that start below the cut height are not rendered, which bounds the work for very
        // long texts.
        if (y >= out.height) break;
        if (lines[i].empty()) continue;
        const Image line = renderer->render_line(path_, lines[i], clamp_size(size));
        if (!line.empty()) blit_image(out, line, 0, y);
    }
    return out;
}

}  // namespace stratum
