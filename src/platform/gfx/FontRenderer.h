#pragma once
// FontRenderer: draws one line of text into a picture. The platform's SDL
// library provides the one that draws glyphs (and installs it whenever it
// opens a renderer); without it text measures the same and draws nothing.
#include <memory>
#include <string>
#include <string_view>

#include "platform/image/Image.h"

namespace stratum {

class FontRenderer {
public:
    virtual ~FontRenderer() = default;
    // White glyphs on transparent; empty when it cannot draw.
    virtual Image render_line(const std::string& font_path, std::string_view line, int size) = 0;

    // The renderer every Font draws with (none by default).
    static void install(std::shared_ptr<FontRenderer> renderer);
    static FontRenderer* installed();
};

}  // namespace stratum
