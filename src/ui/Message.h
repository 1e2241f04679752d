#pragma once
// Message: one chat line, a label that may count down and fade away. The
// overlay's copy of a line disappears after a while; the history's copy
// never does (is_disappearing stays false).
#include <string>

#include "platform/widgets/Label.h"

namespace stratum {

class Message : public Label {
public:
    // Seconds a disappearing line stays fully shown, then the length of its fade.
    static constexpr double SHOWN_TIME = 10;
    static constexpr double FADE_TIME = 0.2;
    static constexpr float BACKDROP_PAD = 4;
    // The height of one line in the font the lines use.
    static constexpr int LINE_HEIGHT = 16;

    explicit Message(std::string text = {});

    bool is_disappearing = false;
    // Drawn behind the text a little wider than it, fading with the line, so
    // a line reads over a bright sky. None by default.
    Color backdrop{0, 0, 0, 0};
    // Scrolled out of its list's view: laid out as ever, but not drawn.
    bool culled = false;

    // Starts the count-down when the line is disappearing; else nothing.
    void detect_and_disappear();
    bool is_counting_down() const { return counting_; }
    // Seconds since the count-down started.
    double age() const { return age_; }

    void process(double dt) override;

protected:
    void draw_widget(DrawContext& ctx) override;

private:
    bool counting_ = false;
    double age_ = 0;
};

}  // namespace stratum
