/*
 * Turns pointer positions into values and reports them. Changes of value go through set_value(),
 * which snaps and emits value_changed only on a real change; drag_to() adds the signal meant for
 * user drags. dragging_ spans the time from the press to the release or the loss of capture, and
 * both of these end in finish_drag(). Handlers may destroy the slider, so code that continues
 * after a signal checks a NodeHandle first.
 */
#include "platform/widgets/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/DrawContext.h"

namespace stratum {

Slider::Slider(std::string name) : Widget(std::move(name)) {}

void Slider::set_range(double min, double max) {
    if (!std::isfinite(min) || !std::isfinite(max)) return;
    if (max < min) std::swap(min, max);
    min_ = min;
    max_ = max;
    // The old value may no longer fit, so this can emit value_changed.
    set_value(value_);
}

void Slider::set_step(double step) {
    if (!std::isfinite(step) || step < 0) return;
    step_ = step;
    set_value(value_);
}

double Slider::snapped(double v) const {
    if (std::isnan(v)) v = min_;
    v = std::clamp(v, min_, max_);
    if (step_ > 0) {
        // Steps count from the minimum, not from zero: with minimum 3 and step 5 the values are 3,
        // 8, 13.
        v = min_ + std::round((v - min_) / step_) * step_;
        // The last step may pass the maximum when the range is no whole number of steps.
        if (v > max_ + 1e-9) v -= step_;
        // For 0 to 10 in steps of 4, an input of 10 rounds to 12 and the line above takes it back
        // to 8, so the maximum itself isn't reached. This clamp removes the tiny excess that line
        // tolerates.
        v = std::clamp(v, min_, max_);
    }
    return v;
}

void Slider::set_value(double v) {
    const double next = snapped(v);
    if (next == value_) return;
    value_ = next;
    value_changed.emit(value_);
}

double Slider::get_ratio() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0; }

double Slider::value_at(double x) const {
    const double travel = size.x - knob_width;
    // The knob's centre follows the pointer and travels the width less one knob: width 212 and
    // knob 12 give 200, so x = 106 is the middle.
    const double t = travel > 0 ? std::clamp((x - knob_width / 2.0) / travel, 0.0, 1.0) : 0.0;
    return min_ + t * (max_ - min_);
}

void Slider::drag_to(double x) {
    const double before = value_;
    const NodeHandle<Slider> self(this);
    set_value(value_at(x));
    // The handle is tested first because a value_changed handler may have destroyed the slider,
    // and value_ would then be gone.
    if (self && value_ != before) dragged.emit(value_);
}

void Slider::finish_drag() {
    if (!dragging_) return;
    // Cleared before the signal, so a nested call from a handler returns early and drag_ended
    // comes once per drag.
    dragging_ = false;
    drag_ended.emit(value_);
}

void Slider::on_capture_lost() { finish_drag(); }

void Slider::on_gui_input(WidgetEvent& ev) {
    if (ev.is_press() && ev.button() == MOUSE_BUTTON_LEFT && !dragging_) {
        ev.accept();
        // Set before drag_started, so its handlers already see is_dragging() as true.
        dragging_ = true;
        const NodeHandle<Slider> self(this);
        drag_started.emit();
        if (self) drag_to(ev.position.x);
        return;
    }
    if (!dragging_) return;
    if (ev.is_motion()) {
        ev.accept();
        drag_to(ev.position.x);
    } else if (ev.is_release() && ev.button() == MOUSE_BUTTON_LEFT) {
        ev.accept();
        finish_drag();
    }
}

void Slider::draw_widget(DrawContext& ctx) {
    const Color& m = draw_modulate();
    const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
    const float th = std::min(track_height, h);
    const RectF track{0, std::floor((h - th) / 2), w, th};
    const float knob_x = static_cast<float>((w - knob_width) * get_ratio());
    const Color dim = disabled ? Color(0.6f, 0.6f, 0.6f, 1) : Color();
    if (track_texture) {
        ctx.draw_texture(*track_texture, track, dim * m);
    } else {
        ctx.fill_rect(track, track_color * dim * m);
        // The fill ends under the knob's middle; a track texture replaces both the track and this
        // fill.
        ctx.fill_rect({track.x, track.y, knob_x + knob_width / 2, track.h}, fill_color * dim * m);
    }
    const RectF knob{knob_x, 0, knob_width, h};
    if (knob_texture) ctx.draw_texture(*knob_texture, knob, dim * m);
    else ctx.fill_rect(knob, knob_color * dim * m);
}

}  // namespace stratum
