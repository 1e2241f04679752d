#pragma once
// Slogan: the pulsing line of the main menu: one of SLOGAN_1 .. SLOGAN_4,
// drawn at random when it starts, its font size running 40 -> 45 -> 35 -> 40
// (0.5 s, 1 s, 0.5 s) for as long as the label exists.
#include "platform/widgets/Label.h"

namespace stratum {

class Tween;

class Slogan : public Label {
public:
    static constexpr int slogan_num = 4;
    static constexpr int BASE_FONT_SIZE = 40;

    Slogan();
    void start_font_animation();

protected:
    void ready() override;

private:
    void _on_tween_finished();
};

}  // namespace stratum
