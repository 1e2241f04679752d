#include "platform/gfx/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/image/ImageOps.h"
#include "platform/io/Files.h"

namespace stratum {
namespace {

constexpr const char* kSystemFont = "/usr/share/fonts/opentype/unifont/unifont.otf";
constexpr int kDefaultSize = 16;
constexpr std::size_t kMaxFaces = 8;      // sizes kept open at once
// A text picture is cut to this (a sign or chat line from a peer cannot ask
// for gigabytes): width first, then as many lines as the pixel budget allows.
constexpr int kMaxPictureWidth = 8192;
constexpr std::int64_t kMaxPicturePixels = std::int64_t{1} << 24;

int clamp_size(int size) { return std::clamp(size, Font::MIN_SIZE, Font::MAX_SIZE); }

// Byte length of the code point starting at s[i] in already sanitized text.
std::size_t cp_len(std::string_view s, std::size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    return std::min(n, s.size() - i);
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
            if (c == '\t') out += ' ';
            else if (c == '\n' || (c >= 0x20 && c != 0x7F)) out += static_cast<char>(c);
            ++i;
            continue;
        }
        std::size_t len = 0;
        std::uint32_t cp = 0, min = 0;
        if (c >= 0xC2 && c <= 0xDF) len = 2, cp = c & 0x1F, min = 0x80;
        else if (c >= 0xE0 && c <= 0xEF) len = 3, cp = c & 0x0F, min = 0x800;
        else if (c >= 0xF0 && c <= 0xF4) len = 4, cp = c & 0x07, min = 0x10000;
        bool ok = len > 0 && i + len <= n;
        for (std::size_t k = 1; ok && k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        ok = ok && cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        if (ok) {
            out.append(text.substr(i, len));
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}

Font::Font(std::string path) : path_(std::move(path)) {}

Font::~Font() {
    for (auto& f : faces_) TTF_CloseFont(f.font);
    if (ttf_ready_) TTF_Quit();
}

std::string Font::default_path() {
    const std::string packaged = asset_path("Fonts/unifont.otf");
    std::error_code ec;
    if (std::filesystem::is_regular_file(packaged, ec)) return packaged;
    return kSystemFont;
}

std::shared_ptr<Font> Font::open_default() { return std::make_shared<Font>(default_path()); }

bool Font::usable() { return face(kDefaultSize) != nullptr; }

TTF_Font* Font::face(int size) {
    size = clamp_size(size);
    for (auto it = faces_.begin(); it != faces_.end(); ++it) {
        if (it->size == size) {
            if (it != faces_.begin()) faces_.splice(faces_.begin(), faces_, it);
            return faces_.front().font;
        }
    }
    if (missing_) return nullptr;
    if (!ttf_ready_) {
        if (TTF_Init() != 0) {
            missing_ = true;
            return nullptr;
        }
        ttf_ready_ = true;
    }
    TTF_Font* f = TTF_OpenFont(path_.c_str(), size);
    if (!f) {
        // A font that does not open at one size opens at none.
        missing_ = true;
        return nullptr;
    }
    faces_.push_front({size, f});
    if (faces_.size() > kMaxFaces) {
        TTF_CloseFont(faces_.back().font);
        faces_.pop_back();
    }
    return f;
}

int Font::line_height(int size) {
    TTF_Font* f = face(size);
    return f ? TTF_FontLineSkip(f) : clamp_size(size);
}

std::vector<std::string> Font::wrap(std::string_view raw, int size, int wrap_width) {
    std::vector<std::string> lines;
    const std::string text = sanitize_utf8(raw);
    if (text.empty()) return lines;
    TTF_Font* f = face(size);
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view para(text.data() + start, end - start);
        if (!f || wrap_width <= 0 || para.empty()) {
            lines.emplace_back(para);
        } else {
            while (!para.empty()) {
                // Every glyph that shows is at least a pixel wide, so no more
                // than wrap_width + 1 characters can fit: measure only those.
                std::size_t probe = 0;
                for (int k = 0; k <= wrap_width + 1 && probe < para.size(); ++k) probe += cp_len(para, probe);
                const std::string chunk(para.substr(0, probe));
                int extent = 0, count = 0;
                if (TTF_MeasureUTF8(f, chunk.c_str(), wrap_width, &extent, &count) != 0) count = 0;
                // Byte offset after `count` characters.
                std::size_t fit = 0;
                for (int k = 0; k < count && fit < para.size(); ++k) fit += cp_len(para, fit);
                if (fit >= para.size()) {
                    lines.emplace_back(para);
                    break;
                }
                std::size_t cut = fit;
                std::size_t resume = fit;
                const std::size_t blank = para.rfind(' ', fit);
                if (blank != std::string_view::npos && blank > 0 && para.substr(0, blank).find_first_not_of(' ') != std::string_view::npos) {
                    cut = blank;
                    resume = blank + 1;
                    while (cut > 0 && para[cut - 1] == ' ') --cut;  // blanks at a break show nowhere
                } else if (fit == 0) {
                    // Not even one character fits: it gets a line of its own.
                    cut = resume = cp_len(para, 0);
                }
                lines.emplace_back(para.substr(0, cut));
                para.remove_prefix(resume);
                while (!para.empty() && para.front() == ' ') para.remove_prefix(1);
            }
        }
        if (end == text.size()) break;
        start = end + 1;
    }
    return lines;
}

TextMetrics Font::measure(std::string_view text, int size, int wrap_width) {
    TextMetrics m;
    const auto lines = wrap(text, size, wrap_width);
    if (lines.empty()) return m;
    TTF_Font* f = face(size);
    m.lines = static_cast<int>(lines.size());
    m.height = m.lines * line_height(size);
    for (const auto& line : lines) {
        int w = 0, h = 0;
        if (f && !line.empty() && TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0) m.width = std::max(m.width, w);
        else if (!f) m.width = std::max(m.width, static_cast<int>(line.size()) * clamp_size(size) / 2);
    }
    return m;
}

Image Font::render(std::string_view text, int size, int wrap_width) {
    TTF_Font* f = face(size);
    if (!f) return {};
    const auto lines = wrap(text, size, wrap_width);
    const TextMetrics m = measure(text, size, wrap_width);
    if (m.width <= 0 || m.height <= 0) return {};
    const int skip = line_height(size);
    const int width = std::min(m.width, kMaxPictureWidth);
    const int height = static_cast<int>(std::min<std::int64_t>(m.height, kMaxPicturePixels / width));
    Image out(width, height);
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int y = static_cast<int>(i) * skip;
        if (y >= out.height) break;
        if (lines[i].empty()) continue;
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, lines[i].c_str(), white);
        if (!glyphs) continue;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(glyphs);
        if (!rgba) continue;
        Image line(rgba->w, rgba->h);
        SDL_LockSurface(rgba);
        for (int r = 0; r < rgba->h; ++r) {
            const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(r) * rgba->pitch;
            std::copy(row, row + static_cast<std::size_t>(rgba->w) * 4, &line.pixels[static_cast<std::size_t>(r) * rgba->w * 4]);
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
        blit_image(out, line, 0, y);
    }
    return out;
}

}  // namespace stratum
