#pragma once
// DragScroll: a vertical scroll list whose content follows the mouse while a
// button is held over it: a press starts the drag at the pointer's height,
// every motion scrolls by the distance moved (content down by 30 pixels:
// the list scrolls up by 30), the release ends it. On a phone touches scroll
// the list by themselves and this does nothing.
#include "platform/widgets/ScrollContainer.h"

namespace stratum {

class DragScroll : public ScrollContainer {
public:
    explicit DragScroll(std::string name = "DragScroll");

    bool is_drag_scrolling() const { return dragging_; }
    double last_pointer_y() const { return last_y_; }

    // The handler of the list's input events (also called by tests).
    void _on_scrollcontainer_gui_input(const WidgetEvent& event);

protected:
    void on_gui_input(WidgetEvent& event) override;
    bool intercept_pointer(const WidgetEvent& event) override;

private:
    bool dragging_ = false;
    double last_y_ = 0.0;
};

}  // namespace stratum
