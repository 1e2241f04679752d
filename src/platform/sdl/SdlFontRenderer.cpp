/*
 * Renders one line of text with SDL_ttf into an RGBA image. render_line() asks face() for an open
 * font, and face() starts SDL_ttf on first need and keeps the fonts ordered by last use, closing
 * the oldest when there are too many.
 */
#include "platform/sdl/SdlFontRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace stratum {
namespace {

constexpr std::size_t kMaxFaces = 8;  // sizes kept open at once

}  // namespace

SdlFontRenderer::~SdlFontRenderer() {
    // Fonts have to be closed before TTF_Quit().
    for (auto& f : faces_) TTF_CloseFont(f.font);
    if (ttf_ready_) TTF_Quit();
}

void SdlFontRenderer::install() {
    if (!FontRenderer::installed()) FontRenderer::install(std::make_shared<SdlFontRenderer>());
}

// The font stays owned by the list, and a later call may close it, so callers use it at once and
// do not store it.
TTF_Font* SdlFontRenderer::face(const std::string& path, int size) {
    for (auto it = faces_.begin(); it != faces_.end(); ++it) {
        if (it->size == size && it->path == path) {
            // Splicing moves the node without copying, so the font stays open.
            if (it != faces_.begin()) faces_.splice(faces_.begin(), faces_, it);
            return faces_.front().font;
        }
    }
    if (ttf_failed_) return nullptr;
    if (!ttf_ready_) {
        if (TTF_Init() != 0) {
            ttf_failed_ = true;
            return nullptr;
        }
        ttf_ready_ = true;
    }
    TTF_Font* f = TTF_OpenFont(path.c_str(), size);
    if (!f) return nullptr;
    faces_.push_front({path, size, f});
    if (faces_.size() > kMaxFaces) {
        TTF_CloseFont(faces_.back().font);
        faces_.pop_back();
    }
    return f;
}

Image SdlFontRenderer::render_line(const std::string& font_path, std::string_view line, int size) {
    TTF_Font* f = face(font_path, size);
    if (!f || line.empty()) return {};
    // A string_view need not end in a zero byte, which SDL_ttf relies on.
    const std::string text(line);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, text.c_str(), white);
    if (!glyphs) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) return {};
    Image out(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int r = 0; r < rgba->h; ++r) {
        // Rows are copied one by one because the surface's pitch may be larger than w * 4.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(r) * rgba->pitch;
        std::copy(row, row + static_cast<std::size_t>(rgba->w) * 4, &out.pixels[static_cast<std::size_t>(r) * rgba->w * 4]);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace stratum
