#pragma once
// ScrollContainer: a window onto a larger content, its first widget child.
// The content is moved by the scroll offset and clipped to the container.
//
// The wheel scrolls it by wheel_step a notch. With drag_scroll a press and a
// drag move the content with the pointer (dragging the content down 30 pixels
// scrolls 30 pixels up): a press on the container drags at once; a press on
// a widget inside it stays that widget's until the pointer has moved
// drag_threshold pixels along a scrolling axis, and then the container takes
// the drag over and the widget's press comes to nothing (a button is not
// clicked). A widget that keeps the pointer (a slider being dragged) is not
// taken over.
//
// scroll_to_end() goes to the end now and again once the content has been
// laid out, so lines added this frame are in view; with follow_end the
// container stays at the end while the content grows, as long as it was there.
#include "platform/core/Color.h"
#include "platform/core/Signal.h"
#include "platform/core/Vector2.h"
#include "platform/widgets/Widget.h"

namespace stratum {

class ScrollContainer : public Widget {
public:
    explicit ScrollContainer(std::string name = {});

    bool vertical = true;
    bool horizontal = false;
    bool follow_end = false;
    bool drag_scroll = true;
    float drag_threshold = 6;
    float wheel_step = 40;
    Color back_color{0, 0, 0, 0};
    Color bar_color{1, 1, 1, 0.35f};
    float bar_width = 4;

    Widget* get_content() const;
    Vector2 get_scroll() const { return scroll_; }
    // Held between 0 and the most the content allows; axes that do not scroll stay 0.
    void set_scroll(Vector2 scroll);
    void set_scroll_y(double y) { set_scroll({scroll_.x, y}); }
    Vector2 get_max_scroll() const;
    void scroll_to_end();
    bool is_dragging() const { return dragging_; }

    Signal<Vector2> scrolled;

    void update_layout() override;

protected:
    void on_gui_input(WidgetEvent& event) override;
    bool intercept_pointer(const WidgetEvent& event) override;
    void on_capture_lost() override;
    void draw_widget(DrawContext& ctx) override;

private:
    void place_content();
    void drag_to(Vector2 local);
    bool past_threshold(Vector2 local) const;

    Vector2 scroll_;
    bool pin_end_ = false;
    double last_max_y_ = 0;
    // A press that may turn into a drag: where it was and the offset then.
    bool armed_ = false;
    bool dragging_ = false;
    Vector2 press_at_;
    Vector2 press_scroll_;
};

}  // namespace stratum
