#pragma once
// SdlFontRenderer: draws a line of text with SDL_ttf, keeping a few sizes of
// the font open. The SDL draw contexts install it when they are made, so the
// programs and tests that draw get glyphs and the server never loads SDL_ttf.
#include <list>
#include <memory>
#include <string>

#include "platform/gfx/FontRenderer.h"

typedef struct _TTF_Font TTF_Font;

namespace stratum {

class SdlFontRenderer final : public FontRenderer {
public:
    SdlFontRenderer() = default;
    ~SdlFontRenderer() override;
    SdlFontRenderer(const SdlFontRenderer&) = delete;
    SdlFontRenderer& operator=(const SdlFontRenderer&) = delete;

    Image render_line(const std::string& font_path, std::string_view line, int size) override;

    // Makes this the installed renderer unless one is there already.
    static void install();

private:
    TTF_Font* face(const std::string& path, int size);

    bool ttf_ready_ = false;
    bool ttf_failed_ = false;
    struct Face {
        std::string path;
        int size;
        TTF_Font* font;
    };
    std::list<Face> faces_;  // most recently used first
};

}  // namespace stratum
