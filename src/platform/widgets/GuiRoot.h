#pragma once
// GuiRoot: the top of an interface tree. It takes the frame's input events
// (Input::take_events) and hands them to the widgets beneath it, and keeps the
// pointer's hover, the pointer's owner and the keyboard focus.
//
// The route of an event:
// - Pointer events find the widgets under the point, topmost first (the last
//   drawn is on top; hidden widgets, widgets clipped away by an ancestor and
//   `ignore` widgets are never hit). The topmost one gets the event; what it
//   does not take goes up to its parents, until one takes it. When nobody
//   took it and none on that way was a `stop` widget, the next widget under
//   the point beneath them has its turn.
// - The widget that takes a button press owns the pointer until that button
//   goes up: motion and the release go to it, wherever the pointer is (its
//   release far from it tells it the press came to nothing). A scroll list
//   above it may take the pointer over when the press turns into a drag.
// - Hover follows the topmost widget under the pointer, also while another
//   widget owns the pointer, and is checked again every frame, so a widget
//   that appears under a still pointer is entered and one that is hidden is
//   left. Leaving comes before entering.
// - A press gives the keyboard focus to the first widget on its way up that
//   takes focus by click, or takes the focus away when there is none.
// - Keys and text go to the focused widget, then up through its parents.
// - A double click is a press the input layer flags as one (Input's rule of
//   time and distance) on the same widget that took the press before.
//
// handle_event() tells whether the interface kept the event, so that the game
// does not act on a click or a key that a widget took.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Node2D.h"
#include "platform/core/NodeHandle.h"
#include "platform/core/Vector2.h"
#include "platform/gfx/Rect.h"
#include "platform/input/InputEvent.h"

namespace stratum {

class Widget;

class GuiRoot : public Node2D {
public:
    explicit GuiRoot(std::string name = "GuiRoot");
    ~GuiRoot() override;

    // True when a widget took the event or a `stop` widget kept it.
    bool handle_event(const InputEvent& event);
    // The events the interface did not keep, in order.
    std::vector<InputEvent> handle_events(const std::vector<InputEvent>& events);

    // Lays out the widgets beneath and checks hover, pointer owner and focus
    // again (run by the main loop every frame; tests may call it directly).
    void refresh();
    void process(double dt) override;

    Widget* get_hovered() const { return hovered_.get(); }
    Widget* get_focused() const { return focused_.get(); }
    Widget* get_pointer_owner() const { return owner_.get(); }
    Vector2 get_pointer_position() const { return pointer_; }

    // A widget that is not beneath this root, hidden or disabled is refused.
    void set_focus(Widget* widget);
    void release_focus();

    // The topmost widget under a point of this root's parent space (window pixels).
    Widget* widget_at(Vector2 point) const;

    // Switches the system's text input (and its input method window, placed
    // at `area` in window pixels) on and off as text widgets take and lose the
    // focus. By default it drives SDL when SDL's video is running, else nothing.
    std::function<void(bool on, const RectF& area)> text_input_switch;
    // The system clipboard; SDL's by default when its video is running.
    std::function<std::string()> clipboard_get;
    std::function<void(const std::string&)> clipboard_set;

private:
    struct Route {
        bool kept = false;
        Widget* taker = nullptr;
    };

    std::vector<Widget*> hits(Vector2 point) const;
    Route send_pointer(const InputEvent& event, Vector2 point, bool double_tap);
    Route send_up(Widget* start, const InputEvent& event, Vector2 point, bool double_tap, std::vector<Widget*>* tried);
    bool send_keys(const InputEvent& event);
    bool pointer_event(const InputEvent& event);
    bool touch_event(const InputEvent& event);
    bool offer_to_interceptors(Widget* target, const InputEvent& event, Vector2 point);
    void update_hover();
    void focus_from_press(Widget* top);
    void deliver_to(Widget& w, const InputEvent& event, Vector2 point);
    void drop_owner();
    bool usable(const Widget* w) const;
    bool is_mine(const Widget* w) const;
    void switch_text_input(Widget* w, bool on);

    NodeHandle<Widget> hovered_;
    NodeHandle<Widget> focused_;
    NodeHandle<Widget> owner_;       // the pointer's owner between a press and its release
    int owner_button_ = 0;
    NodeHandle<Widget> last_press_;  // for double clicks
    struct FingerOwner {
        int finger;
        NodeHandle<Widget> widget;
    };
    std::vector<FingerOwner> fingers_;
    Vector2 pointer_;
    bool pointer_seen_ = false;
    bool text_input_on_ = false;
};

}  // namespace stratum
