#pragma once
// Panorama: the main menu's view all around, a wrapped picture seen through a
// camera that turns about the vertical axis by a fixed step every frame (not
// scaled by the frame time). The picture covers a full turn, so the camera's
// angle picks the part shown.
#include "platform/gfx/Texture.h"
#include "platform/widgets/Widget.h"

namespace stratum {

class Panorama : public Widget {
public:
    static constexpr double TURN_PER_FRAME = -0.0001;  // radians

    Panorama();

    TexturePtr texture;
    // The camera's turn about the vertical axis, radians.
    double camera_yaw = 0.0;

    void process(double dt) override;

protected:
    void draw_widget(DrawContext& ctx) override;
};

}  // namespace stratum
