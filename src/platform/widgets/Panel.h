#pragma once
// Panel: a flat or pictured background, optionally framed. It keeps the
// clicks on it from reaching what lies beneath (a darkened cover, a dialog's
// body), and its gui_input signal lets a screen act on them.
#include <optional>

#include "platform/core/Color.h"
#include "platform/gfx/Rect.h"
#include "platform/gfx/Texture.h"
#include "platform/widgets/Widget.h"

namespace stratum {

class Panel : public Widget {
public:
    explicit Panel(std::string name = {});

    Color color{0, 0, 0, 0};       // the fill under the picture, none by default
    TexturePtr texture;            // stretched over the panel
    std::optional<RectI> region;
    Color border_color{0, 0, 0, 0};
    float border_width = 0;

protected:
    void draw_widget(DrawContext& ctx) override;
};

}  // namespace stratum
