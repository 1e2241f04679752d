#pragma once
// Widget: a rectangle of the interface, (0, 0) to `size` in its own space, that
// takes pointer and keyboard input through a GuiRoot above it and keeps its
// state apart from drawing, so that tests drive it without a window.
//
// Input (see GuiRoot for the whole route):
// - on_gui_input() gets every event aimed at the widget; a widget that takes
//   one calls event.accept(), else the event goes on to the widget's parents.
//   The gui_input signal is emitted afterwards with the same event.
// - mouse_filter: `stop` widgets are hit and keep what nobody took from
//   reaching widgets beneath them (the world included); `pass` widgets are hit
//   but let untaken events fall through to what lies beneath; `ignore`
//   widgets are never hit (labels, pictures, layout holders).
// - A disabled widget is still hit and still hovered (so it can show a
//   hovered look) but is handed no events.
// - focus_mode `click`: a press on the widget gives it the keyboard focus.
//
// Drawing: draw() clips to every ancestor that clips its contents and calls
// draw_widget() with the widget's own space as the current transform; the
// tree is drawn by draw_tree() (gfx/DrawTree.h) or any walker that pushes each
// node's global transform before calling draw().
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Node2D.h"
#include "platform/core/Signal.h"
#include "platform/core/Vector2.h"
#include "platform/gfx/Rect.h"
#include "platform/widgets/WidgetEvent.h"

namespace stratum {

class DrawContext;
class Font;
class GuiRoot;

class Widget : public Node2D {
public:
    enum class MouseFilter { stop, pass, ignore };
    enum class FocusMode { none, click };

    explicit Widget(std::string name = {});
    ~Widget() override;

    Vector2 size;
    MouseFilter mouse_filter = MouseFilter::stop;
    FocusMode focus_mode = FocusMode::none;
    bool disabled = false;
    // Children are drawn and hit only inside this widget's rectangle.
    bool clip_contents = false;

    RectF get_rect() const;
    // Whether a point of local space is on the widget.
    virtual bool has_point(Vector2 local) const;

    // State kept by the GuiRoot.
    bool is_hovered() const { return hovered_; }
    bool has_focus() const { return focused_; }
    // Asks the GuiRoot above for the keyboard focus (nothing without one).
    void grab_focus();
    void release_focus();
    GuiRoot* get_gui_root() const;

    // Text widgets want the system's text input (and its input method) while focused.
    virtual bool wants_text_input() const { return false; }
    // While captured, a widget that says yes keeps the pointer even when a
    // scroll list around it would take over the drag (a slider being dragged).
    virtual bool keeps_pointer() const { return false; }

    Signal<> mouse_entered;
    Signal<> mouse_exited;
    Signal<> focus_entered;
    Signal<> focus_exited;
    Signal<WidgetEvent> gui_input;

    // Brings this widget's own size and its children's places up to date; the
    // children have been brought up to date first (layout_tree, GuiRoot).
    virtual void update_layout() {}

    // Calls the widget's own handling, then the gui_input signal.
    void deliver(WidgetEvent& event);

    void draw(DrawContext& context) final;

    // The one font the interface measures and draws with.
    static Font& ui_font();

protected:
    virtual void on_gui_input(WidgetEvent& event);
    virtual void on_mouse_enter() {}
    virtual void on_mouse_exit() {}
    virtual void on_focus_enter() {}
    virtual void on_focus_exit() {}
    // The pointer this widget had captured went elsewhere (a scroll list took
    // the drag, the widget was hidden or disabled): drop any half-done press.
    virtual void on_capture_lost() {}
    // A scroll list sees pointer events on their way to its descendants; taking
    // one (true) makes it the pointer's new owner. Only called for widgets
    // with a captured descendant or a press under them.
    virtual bool intercept_pointer(const WidgetEvent&) { return false; }

    virtual void draw_widget(DrawContext&) {}
    // The global modulate, valid inside draw_widget.
    const Color& draw_modulate() const { return draw_modulate_; }

private:
    friend class GuiRoot;

    bool hovered_ = false;
    bool focused_ = false;
    Color draw_modulate_;
};

}  // namespace stratum
