/*
 * Shows part of a larger child by placing it at the negated scroll offset. Wheel, drag, layout and
 * calls from code change the offset through set_scroll(), which clamps it, moves the content and
 * emits the signal. A drag starts either in on_gui_input(), for presses that reach the container
 * itself, or in intercept_pointer(), which watches the pointer and takes over after the threshold.
 * Both record the press position and the offset at that time, from which drag_to() works.
 */
#include "platform/widgets/ScrollContainer.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/DrawContext.h"

namespace stratum {

ScrollContainer::ScrollContainer(std::string name) : Widget(std::move(name)) { clip_contents = true; }

Widget* ScrollContainer::get_content() const {
    for (std::size_t i = 0; i < get_child_count(); ++i) {
        if (auto* w = dynamic_cast<Widget*>(get_child(i))) return w;
    }
    return nullptr;
}

Vector2 ScrollContainer::get_max_scroll() const {
    const Widget* content = get_content();
    if (!content) return {};
    // The content's scaled size counts: height 300 at scale 2 in a container 200 high allows 400
    // of scroll.
    return {horizontal ? std::max(0.0, content->size.x * content->scale.x - size.x) : 0.0,
            vertical ? std::max(0.0, content->size.y * content->scale.y - size.y) : 0.0};
}

void ScrollContainer::place_content() {
    if (Widget* content = get_content()) content->position = {-scroll_.x, -scroll_.y};
}

void ScrollContainer::set_scroll(Vector2 s) {
    const Vector2 most = get_max_scroll();
    if (!std::isfinite(s.x)) s.x = 0;
    if (!std::isfinite(s.y)) s.y = 0;
    const Vector2 next{std::clamp(s.x, 0.0, most.x), std::clamp(s.y, 0.0, most.y)};
    // Done even when the offset stays the same, since the content may have been replaced or moved
    // since the last call.
    place_content();
    if (next == scroll_) return;
    scroll_ = next;
    place_content();
    scrolled.emit(scroll_);
}

void ScrollContainer::scroll_to_end() {
    pin_end_ = true;
    set_scroll({scroll_.x, get_max_scroll().y});
}

void ScrollContainer::update_layout() {
    const Vector2 most = get_max_scroll();
    // Compares with the limit of the previous layout, before the content grew. At offset 200 with
    // an old limit of 200 and a new one of 260, the view was at the end and follows to 260;
    // against the new limit it would seem to have left it. Half a pixel of slack absorbs rounding.
    const bool was_at_end = scroll_.y >= last_max_y_ - 0.5;
    last_max_y_ = most.y;
    if (pin_end_ || (follow_end && was_at_end)) {
        pin_end_ = false;
        set_scroll({scroll_.x, most.y});
    } else {
        set_scroll(scroll_);  // the content may have shrunk
    }
}

bool ScrollContainer::past_threshold(Vector2 local) const {
    const Vector2 moved = local - press_at_;
    const double along = std::max(vertical ? std::fabs(moved.y) : 0.0, horizontal ? std::fabs(moved.x) : 0.0);
    return along >= drag_threshold;
}

void ScrollContainer::drag_to(Vector2 local) {
    const Vector2 moved = local - press_at_;
    // Measured from the press, not from the last motion, so movement beyond a limit doesn't add up
    // as error. From offset 100, dragging 30 down gives 70.
    set_scroll(press_scroll_ - moved);
}

bool ScrollContainer::intercept_pointer(const WidgetEvent& ev) {
    if (!drag_scroll) return false;
    if (ev.is_press()) {
        // Only notes the press and lets it pass; a press of another button disarms.
        armed_ = ev.button() == MOUSE_BUTTON_LEFT;
        press_at_ = ev.position;
        press_scroll_ = scroll_;
        return false;
    }
    if (ev.is_motion() && armed_ && !dragging_ && past_threshold(ev.position)) {
        // press_at_ stays at the original press, so the first drag_to() also covers the distance
        // spent reaching the threshold.
        dragging_ = true;
        return true;
    }
    return false;
}

void ScrollContainer::on_capture_lost() {
    armed_ = false;
    dragging_ = false;
}

void ScrollContainer::on_gui_input(WidgetEvent& ev) {
    if (ev.is_wheel()) {
        const Vector2 most = get_max_scroll();
        const int wx = ev.event.wheel_x, wy = ev.event.wheel_y;
        // Asks whether the axis can scroll at all, not whether it is at its end, so the wheel is
        // still accepted at a limit.
        const bool can = (wy != 0 && most.y > 0) || (wx != 0 && most.x > 0);
        if (!can) return;  // let a list around this one have it
        ev.accept();
        set_scroll({scroll_.x + wx * wheel_step, scroll_.y - wy * wheel_step});
        return;
    }
    if (!drag_scroll) return;
    if (ev.is_press() && ev.button() == MOUSE_BUTTON_LEFT) {
        ev.accept();
        armed_ = true;
        dragging_ = false;
        press_at_ = ev.position;
        press_scroll_ = scroll_;
        return;
    }
    if (ev.is_motion() && armed_) {
        ev.accept();
        if (!dragging_ && past_threshold(ev.position)) dragging_ = true;
        if (dragging_) drag_to(ev.position);
        return;
    }
    if (ev.is_release() && ev.button() == MOUSE_BUTTON_LEFT && armed_) {
        ev.accept();
        armed_ = false;
        dragging_ = false;
    }
}

void ScrollContainer::draw_widget(DrawContext& ctx) {
    const RectF box = get_rect();
    const Color& m = draw_modulate();
    ctx.fill_rect(box, back_color * m);
    const Widget* content = get_content();
    const Vector2 most = get_max_scroll();
    if (!content || most.y <= 0 || bar_width <= 0) return;
    const double total = content->size.y * content->scale.y;
    // A view of 100 over content of 400 gives a bar of 25; at offset 150 of 300 it sits at 75 *
    // 0.5 = 37.5. The return above also prevents a division by zero in the next line.
    const float bar_h = static_cast<float>(std::max(8.0, size.y * size.y / total));
    const float bar_y = static_cast<float>((size.y - bar_h) * (scroll_.y / most.y));
    ctx.fill_rect({box.right() - bar_width, bar_y, bar_width, bar_h}, bar_color * m);
}

}  // namespace stratum
