#include "menus/DragScroll.h"

#include <cmath>

#include "world/StaticLoad.h"

namespace stratum {

DragScroll::DragScroll(std::string name) : ScrollContainer(std::move(name)) {
    // The list's own drag is replaced by the rule below.
    drag_scroll = false;
}

void DragScroll::_on_scrollcontainer_gui_input(const WidgetEvent& event) {
    if (static_load().run().is_on_mobile_platform) return;
    if (event.is_press() && !event.is_wheel()) {
        dragging_ = true;
        last_y_ = event.position.y;
    } else if (event.is_release()) {
        dragging_ = false;
        last_y_ = 0.0;
    }
    if (dragging_ && (event.is_press() || event.is_motion())) {
        const double offset = event.position.y - last_y_;
        set_scroll_y(get_scroll().y - offset);
        last_y_ = event.position.y;
    }
}

void DragScroll::on_gui_input(WidgetEvent& event) {
    if (event.is_press() || event.is_release() || event.is_motion()) {
        _on_scrollcontainer_gui_input(event);
        if (!event.is_motion()) event.accept();
        return;
    }
    ScrollContainer::on_gui_input(event);
}

bool DragScroll::intercept_pointer(const WidgetEvent& event) {
    if (static_load().run().is_on_mobile_platform) return false;
    // A press on an entry stays the entry's click; once the pointer has moved
    // far enough with the button held, the list takes the pointer and the
    // rest of the drag (and its release) comes to it.
    if (event.is_press()) {
        dragging_ = false;
        last_y_ = event.position.y;
        return false;
    }
    if (event.is_motion() && std::abs(event.position.y - last_y_) > drag_threshold) {
        dragging_ = true;
        _on_scrollcontainer_gui_input(event);
        return true;
    }
    return false;
}

}  // namespace stratum
