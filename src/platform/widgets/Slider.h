#pragma once
// Slider: a value picked along a horizontal track, between a minimum and a
// maximum, in steps counted from the minimum (step 0: any value).
//
// Pressing on the track moves the knob under the pointer and starts a drag;
// while the button is held the knob follows the pointer, also beyond the
// track's ends (the value stops at the range). `value_changed` follows every
// change, from code or from the user; `drag_started`, `dragged` (each new
// value the user drags it to, the jump of the press included) and `drag_ended` tell the
// user's drag apart from code, so that a screen can word its label
// differently while the slider is being dragged.
#include "platform/core/Color.h"
#include "platform/gfx/Texture.h"
#include "platform/widgets/Widget.h"

namespace stratum {

class Slider : public Widget {
public:
    explicit Slider(std::string name = {});

    double get_min() const { return min_; }
    double get_max() const { return max_; }
    double get_step() const { return step_; }
    double get_value() const { return value_; }
    // A range given upside down is turned round; the value is held inside it.
    void set_range(double min, double max);
    void set_step(double step);
    // Held in the range and snapped to the step; emits value_changed when it moves.
    void set_value(double value);
    double get_ratio() const;
    bool is_dragging() const { return dragging_; }

    Color track_color{0.2f, 0.2f, 0.2f, 1};
    Color fill_color{0.45f, 0.45f, 0.45f, 1};
    Color knob_color{0.85f, 0.85f, 0.85f, 1};
    TexturePtr track_texture;
    TexturePtr knob_texture;
    float knob_width = 12;
    float track_height = 6;

    Signal<double> value_changed;
    Signal<> drag_started;
    Signal<double> dragged;
    Signal<double> drag_ended;

    bool keeps_pointer() const override { return dragging_; }

protected:
    void on_gui_input(WidgetEvent& event) override;
    void on_capture_lost() override;
    void draw_widget(DrawContext& ctx) override;

private:
    double snapped(double v) const;
    double value_at(double local_x) const;
    void drag_to(double local_x);
    void finish_drag();

    double min_ = 0;
    double max_ = 100;
    double step_ = 1;
    double value_ = 0;
    bool dragging_ = false;
};

}  // namespace stratum
