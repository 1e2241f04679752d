/*
 * Builds input events by hand and gives tests a GUI root to feed them to, with no real mouse or
 * keyboard. An event goes through GuiTest::send() into GuiRoot::handle_event(), and a Recorder
 * placed in the tree writes down which callbacks reached it and in what order. The main loop's
 * tree owns the widgets, and the tests hold plain pointers into it.
 */
#pragma once
// A main loop with a GuiRoot under its root, and the input events a test feeds it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/MainLoop.h"
#include "platform/input/InputEvent.h"
#include "platform/widgets/GuiRoot.h"
#include "platform/widgets/Widget.h"

namespace stratum::test {

inline InputEvent mouse(InputEventType type, float x, float y, int button = MOUSE_BUTTON_LEFT) {
    InputEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    // Motion carries no button, so the argument is dropped for it and the field is 0.
    e.button = type == InputEventType::mouse_motion ? 0 : button;
    return e;
}
inline InputEvent move_to(float x, float y) { return mouse(InputEventType::mouse_motion, x, y); }
inline InputEvent press_at(float x, float y, int button = MOUSE_BUTTON_LEFT) {
    return mouse(InputEventType::mouse_button_down, x, y, button);
}
inline InputEvent release_at(float x, float y, int button = MOUSE_BUTTON_LEFT) {
    return mouse(InputEventType::mouse_button_up, x, y, button);
}
inline InputEvent wheel(int steps_up) {
    InputEvent e;
    e.type = InputEventType::mouse_wheel;
    e.wheel_y = steps_up;
    return e;
}
inline InputEvent key_down(std::int32_t key, std::uint16_t modifiers = 0) {
    InputEvent e;
    e.type = InputEventType::key_down;
    e.key = key;
    e.modifiers = modifiers;
    return e;
}
inline InputEvent text(std::string t, InputEventType type = InputEventType::text_input) {
    InputEvent e;
    e.type = type;
    e.text = std::move(t);
    return e;
}

// Records what a widget was told, as short words, in order.
class Recorder : public Widget {
public:
    // With accept false the widget logs an event but leaves it untaken, so a test can watch where
    // it goes next.
    explicit Recorder(std::string name, Vector2 at, Vector2 extent, bool accept = true) : Widget(std::move(name)), accept_(accept) {
        position = at;
        size = extent;
    }
    std::vector<std::string> log;
    std::vector<WidgetEvent> events;

protected:
    void on_gui_input(WidgetEvent& ev) override {
        // Copied before accept() is called, so the stored event is as it arrived, with its
        // position in this widget's space.
        events.push_back(ev);
        switch (ev.type()) {
        // "double" replaces "press" and does not come on top of it, so code that counts presses
        // has to look for both words.
        case InputEventType::mouse_button_down: log.push_back(ev.double_click ? "double" : "press"); break;
        case InputEventType::mouse_button_up: log.push_back("release"); break;
        case InputEventType::mouse_motion: log.push_back("motion"); break;
        case InputEventType::mouse_wheel: log.push_back("wheel"); break;
        case InputEventType::key_down: log.push_back("key"); break;
        default: log.push_back("other"); break;
        }
        if (accept_) ev.accept();
    }
    void on_mouse_enter() override { log.push_back("enter"); }
    void on_mouse_exit() override { log.push_back("exit"); }
    void on_capture_lost() override { log.push_back("lost"); }

private:
    bool accept_;
};

class GuiTest : public ::testing::Test {
protected:
    GuiTest() { gui = loop.root().add_child(std::make_unique<GuiRoot>()); }

    template <class T>
    T* add(std::unique_ptr<T> w, Node* parent = nullptr) {
        // The cast gives both branches of the conditional the type Node*. Without a parent the
        // widget goes straight under the GUI root.
        return (parent ? parent : static_cast<Node*>(gui))->add_child(std::move(w));
    }
    bool send(const InputEvent& e) { return gui->handle_event(e); }
    void click(float x, float y) {
        // The move settles hover before the press. A bare press_at() brings the "enter" with the
        // press itself.
        send(move_to(x, y));
        send(press_at(x, y));
        send(release_at(x, y));
    }

    // Owns the whole tree, so gui and the pointers from add() are good no longer than this member.
    MainLoop loop;
    GuiRoot* gui = nullptr;
};

}  // namespace stratum::test
