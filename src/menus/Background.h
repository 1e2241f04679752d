#pragma once
// Background: a layer of clouds that drifts 50 pixels a second to the left
// without end. The offset is a double, so after days of running it still
// moves (a float would stop advancing); the host sends it to joining clients.
#include "platform/gfx/Texture.h"
#include "platform/widgets/Widget.h"

namespace stratum {

class Background : public Widget {
public:
    static constexpr double SPEED = 50.0;  // pixels a second
    static constexpr double TILE_SCALE = 3.0;

    Background();

    // The horizontal and vertical base offset, pixels; only x moves.
    double base_offset_x = 0.0;
    double base_offset_y = 0.0;
    TexturePtr texture;
    Color tint{1, 1, 1, 0.85f};

    void process(double dt) override;

protected:
    void draw_widget(DrawContext& ctx) override;
};

}  // namespace stratum
