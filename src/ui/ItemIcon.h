#pragma once
// ItemIcon: the picture of an item or a block as slots, tabs and hotbar
// cells show it, by the item's model type: nothing (0), a flat picture
// (1 items, 2 tools and bows; a spawn egg is its base and overlay tinted by
// the kind's two colours), or a small cube made from the block's ModelBlocks
// picture (3, also for names the table does not list). A picture the pack
// lacks shows its missing_texture.png, never what the icon showed before.
#include <string>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/gfx/Rect.h"
#include "platform/image/Image.h"

namespace stratum {

class DrawContext;
class TextureCache;

class ItemIcon {
public:
    enum class Form { none, flat, spawn_egg, cube };

    // Draws the item (any case; the tables are read in capitals) from a pack.
    void init_icon(std::string_view name, std::string_view pack);

    Form form() const { return form_; }
    const std::string& name() const { return name_; }
    // The base picture (the flat picture, the egg, or the cube) and the egg's overlay.
    const Image& picture() const { return picture_ ? *picture_ : empty_image(); }
    const Image& overlay() const { return overlay_ ? *overlay_ : empty_image(); }
    Color tint() const { return tint_; }
    Color overlay_tint() const { return overlay_tint_; }

    void draw(DrawContext& context, TextureCache& textures, const RectF& at, float opacity = 1.0f) const;

    // An isometric cube of a square face: the top as it is, the left side and
    // the right side darker. 2n x 2n for an n x n face.
    static Image cube_picture(const Image& face);
    // "#rrggbb" or "#rrggbbaa" (the "#" optional); white for anything else.
    static Color html_color(std::string_view text);

private:
    Form form_ = Form::none;
    std::string name_;
    std::string pack_;
    const Image* picture_ = nullptr;
    const Image* overlay_ = nullptr;
    Color tint_, overlay_tint_;
    std::string key_;  // the cached textures of this picture
    static const Image& empty_image();
};

}  // namespace stratum
