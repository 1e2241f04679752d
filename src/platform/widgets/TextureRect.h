#pragma once
// TextureRect: a picture, or a region of one, in the widget's rectangle.
// `scale` stretches it over the rectangle, `keep` draws it at its own size
// from the top-left corner, `keep_centered` at its own size in the middle,
// `keep_aspect` as large as fits without distortion, centred. With
// `fit_texture` the widget takes the picture's size.
#include <optional>

#include "platform/core/Color.h"
#include "platform/gfx/Rect.h"
#include "platform/gfx/Texture.h"
#include "platform/widgets/Widget.h"

namespace stratum {

class TextureRect : public Widget {
public:
    enum class Stretch { scale, keep, keep_centered, keep_aspect };

    explicit TextureRect(std::string name = {}, TexturePtr texture = nullptr);

    TexturePtr texture;
    std::optional<RectI> region;
    Stretch stretch = Stretch::scale;
    bool flip_h = false;
    bool fit_texture = false;
    Color tint;

    // Where the picture lands in local space (empty without a picture).
    RectF picture_rect() const;
    void update_layout() override;

protected:
    void draw_widget(DrawContext& ctx) override;

private:
    RectI source() const;
};

}  // namespace stratum
