#pragma once
// One input event as a widget receives it: the event itself, where it happened
// in the widget's own coordinates, and whether a widget has taken it.
#include "platform/core/Vector2.h"
#include "platform/input/InputEvent.h"

namespace stratum {

struct WidgetEvent {
    InputEvent event;
    // The pointer (or finger) in the receiving widget's local space. Keys and
    // text carry the last pointer position.
    Vector2 position;
    // A press of the same button on the same widget that the input layer flags
    // as the second of a double click (time and distance are its rule).
    bool double_click = false;

    InputEventType type() const { return event.type; }
    bool is_press() const { return event.type == InputEventType::mouse_button_down; }
    bool is_release() const { return event.type == InputEventType::mouse_button_up; }
    bool is_motion() const { return event.type == InputEventType::mouse_motion; }
    bool is_wheel() const { return event.type == InputEventType::mouse_wheel; }
    bool is_key_down() const { return event.type == InputEventType::key_down; }
    int button() const { return event.button; }

    // Taking the event ends its way up the tree; handlers of the gui_input
    // signal may take it too, hence const.
    void accept() const { accepted = true; }
    bool is_accepted() const { return accepted; }

    mutable bool accepted = false;
};

}  // namespace stratum
