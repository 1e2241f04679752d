/*
 * Turns input events into deliveries to widgets. handle_event() sorts events by type: mouse events
 * go through pointer_event(), touches through touch_event(), keys and text through send_keys(). A
 * press or touch is routed by hit testing, and the widget that accepts it is remembered in a
 * handle, so what follows goes straight there. refresh() lays out the tree first and then drops
 * hover, owners and focus that no longer hold. Handlers may free widgets, which is why state is
 * kept in NodeHandles and checked again after a call.
 */
#include "platform/widgets/GuiRoot.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/DrawOrder.h"
#include "platform/core/Transform2D.h"
#include "platform/widgets/Widget.h"
#include "platform/widgets/WidgetTree.h"

namespace stratum {
namespace {

// Widgets under `p` beneath `n`, topmost first: the reverse of drawing order
// (the same order of children as the drawing walk, so what is seen on top is hit first).
void collect(Node& n, const Transform2D& parent_global, Vector2 p, std::vector<Widget*>& out) {
    Transform2D global;  // a plain node starts a fresh space, as in Node2D
    if (auto* n2 = dynamic_cast<Node2D*>(&n)) {
        if (!n2->visible) return;
        global = parent_global * n2->get_transform();
    }
    auto* w = dynamic_cast<Widget*>(&n);
    bool inside = false;
    if (w) {
        // The point is taken back into the widget's own space, so has_point() needs to know
        // nothing of position, turning or scale.
        inside = w->has_point(global.inverse().xform(p));
        // A clipping widget that misses the point cuts off its whole subtree; without clipping,
        // children that stick out of their parent can still be hit.
        if (w->clip_contents && !inside) return;
    }
    for_each_child_in_draw_order(n, true, [&](Node& c) { collect(c, global, p, out); });
    // Added after its children, because a parent is drawn beneath them and the list runs from the
    // top down.
    if (w && inside && w->mouse_filter != Widget::MouseFilter::ignore) out.push_back(w);
}

bool contains(const std::vector<Widget*>& v, const Widget* w) { return std::find(v.begin(), v.end(), w) != v.end(); }

bool is_pointer_type(InputEventType t) {
    return t == InputEventType::mouse_button_down || t == InputEventType::mouse_button_up ||
           t == InputEventType::mouse_motion || t == InputEventType::mouse_wheel;
}

bool is_touch_type(InputEventType t) {
    return t == InputEventType::touch_down || t == InputEventType::touch_up || t == InputEventType::touch_motion;
}

// The widget's rectangle in window pixels (its bounding box when turned).
RectF global_box(const Widget& w) {
    const Transform2D g = w.get_global_transform();
    const RectF r = w.get_rect();
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The first corner seeds the box; starting from zero would stretch it to the origin. A 100 by
    // 20 rectangle turned by 90 degrees gives a box 20 wide and 100 high.
    bool first = true;
    for (const Vector2 c : {Vector2{r.x, r.y}, Vector2{r.right(), r.y}, Vector2{r.x, r.bottom()}, Vector2{r.right(), r.bottom()}}) {
        const Vector2 q = g.xform(c);
        x0 = first ? q.x : std::min(x0, q.x), x1 = first ? q.x : std::max(x1, q.x);
        y0 = first ? q.y : std::min(y0, q.y), y1 = first ? q.y : std::max(y1, q.y);
        first = false;
    }
    return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)};
}

}  // namespace

GuiRoot::GuiRoot(std::string name) : Node2D(std::move(name)) {
    // Headless runs (tests, the dedicated server) have no SDL video and no
    // text input to switch.
    text_input_switch = [](bool on, const RectF& area) {
        if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
        if (on) {
            SDL_Rect r{static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.w), static_cast<int>(area.h)};
            SDL_SetTextInputRect(&r);
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    };
    clipboard_get = []() -> std::string {
        if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText()) return {};
        char* text = SDL_GetClipboardText();
        std::string out = text ? text : "";
        // SDL hands over a copy that the caller must free, so the text is moved into a string
        // first.
        SDL_free(text);
        return out;
    };
    clipboard_set = [](const std::string& text) {
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
    };
}

GuiRoot::~GuiRoot() {
    // The system's text input outlives this object, so it is switched off here if a focused widget
    // left it on.
    if (text_input_on_ && text_input_switch) text_input_switch(false, {});
}

void GuiRoot::process(double) { refresh(); }

bool GuiRoot::is_mine(const Widget* w) const {
    for (const Node* n = w; n; n = n->get_parent()) {
        if (n == this) return true;
    }
    return false;
}

// The common test before a widget is given an event or kept as owner or focus. Null gives false,
// so an expired handle can be passed in directly.
bool GuiRoot::usable(const Widget* w) const {
    return w && !w->disabled && w->is_visible_in_tree() && !w->is_dying() && is_mine(w);
}

std::vector<Widget*> GuiRoot::hits(Vector2 point) const {
    std::vector<Widget*> out;
    if (!visible) return out;
    // This root's own transform is the start of the walk, so points are given in the space of its
    // parent.
    const Transform2D global = get_global_transform();
    for_each_child_in_draw_order(*this, true, [&](Node& c) { collect(c, global, point, out); });
    return out;
}

Widget* GuiRoot::widget_at(Vector2 point) const {
    const std::vector<Widget*> h = hits(point);
    return h.empty() ? nullptr : h.front();
}

// Offers the event to start and then to its ancestors until one accepts. Widgets in tried were
// already asked on an earlier way up and are not asked twice, but a stop widget among them still
// marks the route as kept. A disabled stop widget does so too, without getting the event.
GuiRoot::Route GuiRoot::send_up(Widget* start, const InputEvent& event, Vector2 point, bool double_tap,
                                std::vector<Widget*>* tried) {
    Route route;
    Node* n = start;
    while (n && n != this) {
        auto* w = dynamic_cast<Widget*>(n);
        if (!w) {
            n = n->get_parent();
            continue;
        }
        const bool seen = tried && contains(*tried, w);
        if (tried && !seen) tried->push_back(w);
        if (w->mouse_filter == Widget::MouseFilter::stop) route.kept = true;
        if (!seen && w->mouse_filter != Widget::MouseFilter::ignore && !w->disabled && !w->is_dying()) {
            WidgetEvent we;
            we.event = event;
            we.position = w->to_local(point);
            // last_press_ still names the taker of the previous press here; pointer_event()
            // replaces it only after the route is done.
            we.double_click = double_tap && last_press_.get() == w;
            const NodeHandle<Widget> alive(w);
            w->deliver(we);
            if (we.accepted) {
                route.kept = true;
                route.taker = alive.get();
                return route;
            }
            // The parent can't be read from a freed widget, so the climb ends here, with kept as
            // it stood.
            if (!alive) return route;  // its handler took it out of the tree and dropped it
        }
        n = w->get_parent();
    }
    return route;
}

GuiRoot::Route GuiRoot::send_pointer(const InputEvent& event, Vector2 point, bool double_tap) {
    std::vector<Widget*> tried;
    for (Widget* h : hits(point)) {
        // A widget already asked as an ancestor of an earlier hit is skipped. With a button on a
        // panel, the panel is asked on the button's way up and not again as a hit of its own.
        if (contains(tried, h)) continue;
        const Route r = send_up(h, event, point, double_tap, &tried);
        if (r.kept) return r;
    }
    return {};
}

void GuiRoot::deliver_to(Widget& w, const InputEvent& event, Vector2 point) {
    WidgetEvent we;
    we.event = event;
    we.position = w.to_local(point);
    w.deliver(we);
}

void GuiRoot::drop_owner() {
    // The handle is cleared before the call, so on_capture_lost() already sees no owner.
    // owner_button_ stays set, so the rest of the held press is still kept from other widgets.
    Widget* old = owner_.get();
    owner_.reset();
    if (old) old->on_capture_lost();
}

// Asks the ancestors of target, nearest first, whether they want the pointer; target itself is not
// asked. The first to agree becomes the owner, and a different earlier owner is told that it lost
// the pointer.
bool GuiRoot::offer_to_interceptors(Widget* target, const InputEvent& event, Vector2 point) {
    if (!target) return false;
    std::vector<Widget*> above;
    for (Node* n = target->get_parent(); n && n != this; n = n->get_parent()) {
        if (auto* w = dynamic_cast<Widget*>(n)) above.push_back(w);
    }
    // The nearest scroll list has the first say: it is the one the drag is most likely meant for.
    for (Widget* w : above) {
        if (!usable(w)) continue;
        WidgetEvent we;
        we.event = event;
        we.position = w->to_local(point);
        if (!w->intercept_pointer(we)) continue;
        if (owner_.get() != w) {
            drop_owner();
            owner_ = w;
        }
        return true;
    }
    return false;
}

void GuiRoot::focus_from_press(Widget* top) {
    // The walk begins at the widget that took the press, or at the topmost hit if none did. A null
    // top runs no step and just releases the focus.
    for (Node* n = top; n && n != this; n = n->get_parent()) {
        auto* w = dynamic_cast<Widget*>(n);
        if (w && w->focus_mode == Widget::FocusMode::click && usable(w)) {
            set_focus(w);
            return;
        }
    }
    release_focus();
}

bool GuiRoot::pointer_event(const InputEvent& in) {
    InputEvent e = in;
    if (e.type == InputEventType::mouse_wheel) {
        e.x = static_cast<float>(pointer_.x);  // the wheel has no place of its own
        e.y = static_cast<float>(pointer_.y);
    } else {
        const bool moved = !pointer_seen_ || pointer_ != Vector2{e.x, e.y};
        pointer_ = {e.x, e.y};
        pointer_seen_ = true;
        if (moved) update_hover();  // a press may come with no motion before it
    }
    const Vector2 point = pointer_;

    switch (e.type) {
    case InputEventType::mouse_motion: {
        if (owner_button_ != 0) {
            Widget* owner = owner_.get();
            // The event that triggers the takeover is also delivered to the new owner, so it
            // misses no motion. An owner whose keeps_pointer() is true is not put up for takeover.
            if (owner && !owner->keeps_pointer() && offer_to_interceptors(owner, e, point)) owner = owner_.get();
            if (owner && usable(owner)) deliver_to(*owner, e, point);
            // Kept even when the owner is gone or unusable: until the button goes up, the motion
            // belongs to that press.
            return true;
        }
        return send_pointer(e, point, false).kept;
    }
    case InputEventType::mouse_button_down: {
        if (owner_button_ != 0) {
            // Another button while one is held belongs to the same owner.
            if (Widget* owner = owner_.get(); owner && usable(owner)) deliver_to(*owner, e, point);
            return true;
        }
        const std::vector<Widget*> under = hits(point);
        Route r;
        if (!under.empty() && offer_to_interceptors(under.front(), e, point)) {
            r.kept = true;
            r.taker = owner_.get();
            // An interceptor gets the press directly and counts as its taker whether or not it
            // accepts the event.
            if (r.taker) deliver_to(*r.taker, e, point);
        } else {
            r = send_pointer(e, point, e.double_tap);
        }
        focus_from_press(r.taker ? r.taker : under.empty() ? nullptr : under.front());
        last_press_ = r.taker;
        // Without a taker owner_button_ stays 0, so later motion and the release are routed by hit
        // testing like unowned events.
        if (r.taker) {
            owner_ = r.taker;
            owner_button_ = e.button;
        }
        return r.kept;
    }
    case InputEventType::mouse_button_up: {
        if (owner_button_ != 0) {
            Widget* owner = owner_.get();
            // Ownership ends before the release is delivered, so the handler finds no pointer
            // owner. The release of another button reaches the owner but leaves it in place.
            if (e.button == owner_button_) {
                owner_button_ = 0;
                owner_.reset();
            }
            if (owner && usable(owner)) deliver_to(*owner, e, point);
            return true;
        }
        return send_pointer(e, point, false).kept;
    }
    case InputEventType::mouse_wheel:
        return send_pointer(e, point, false).kept;
    default:
        return false;
    }
}

// Each finger has its own owner, so several widgets can be held at once. Touches leave hover,
// focus and the mouse's owner alone.
bool GuiRoot::touch_event(const InputEvent& e) {
    const Vector2 point{e.x, e.y};
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const FingerOwner& f) { return f.finger == e.finger; });
    if (e.type == InputEventType::touch_down) {
        if (it != fingers_.end()) fingers_.erase(it);  // its lift was lost
        const Route r = send_pointer(e, point, false);
        if (r.taker) fingers_.push_back({e.finger, r.taker});
        return r.kept;
    }
    if (it == fingers_.end()) return send_pointer(e, point, false).kept;
    // The owner is read first, since erasing the entry makes the iterator invalid.
    Widget* owner = it->widget.get();
    if (e.type == InputEventType::touch_up) fingers_.erase(it);
    if (owner && usable(owner)) deliver_to(*owner, e, point);
    return true;
}

bool GuiRoot::send_keys(const InputEvent& e) {
    Widget* focused = focused_.get();
    if (!focused || !usable(focused)) return false;
    // Only the focused widget must be usable; on the way up, disabled parents are passed over and
    // mouse_filter plays no part.
    Node* n = focused;
    while (n && n != this) {
        auto* w = dynamic_cast<Widget*>(n);
        if (w && !w->disabled) {
            WidgetEvent we;
            we.event = e;
            we.position = w->to_local(pointer_);
            const NodeHandle<Widget> alive(w);
            w->deliver(we);
            if (we.accepted) return true;
            if (!alive) return false;
        }
        n = n->get_parent();
    }
    return false;
}

bool GuiRoot::handle_event(const InputEvent& e) {
    if (is_pointer_type(e.type)) return pointer_event(e);
    if (is_touch_type(e.type)) return touch_event(e);
    switch (e.type) {
    case InputEventType::key_down:
    case InputEventType::key_up:
    case InputEventType::text_input:
    case InputEventType::text_editing:
        return send_keys(e);
    default:
        return false;
    }
}

std::vector<InputEvent> GuiRoot::handle_events(const std::vector<InputEvent>& events) {
    std::vector<InputEvent> left;
    for (const InputEvent& e : events) {
        if (!handle_event(e)) left.push_back(e);
    }
    return left;
}

void GuiRoot::update_hover() {
    if (!pointer_seen_) return;
    Widget* now = widget_at(pointer_);
    Widget* before = hovered_.get();
    if (now == before) return;
    // Set before the handlers run, so get_hovered() already gives the new widget inside them.
    hovered_ = now;
    const NodeHandle<Widget> next(now);
    if (before) {
        before->hovered_ = false;
        before->on_mouse_exit();
        before->mouse_exited.emit();
    }
    // The exit handlers may have changed the tree; enter only what still stands there.
    now = next.get();
    // The second test covers an exit handler that caused another hover change: the widget is
    // entered only if it is still the hovered one.
    if (now && hovered_.get() == now) {
        now->hovered_ = true;
        now->on_mouse_enter();
        now->mouse_entered.emit();
    }
}

void GuiRoot::refresh() {
    // Layout comes first, because the hover check needs the positions of this frame.
    layout_tree(*this);
    update_hover();
    if (owner_button_ != 0 && owner_ && !usable(owner_.get())) drop_owner();
    // A handle to a freed widget reads as null, which usable() refuses, so its finger is forgotten
    // as well.
    std::erase_if(fingers_, [this](const FingerOwner& f) { return !usable(f.widget.get()); });
    if (focused_ && !usable(focused_.get())) release_focus();
    if (!focused_ && text_input_on_) switch_text_input(nullptr, false);  // the focused widget was freed
}

void GuiRoot::switch_text_input(Widget* w, bool on) {
    // A repeated off is dropped, while a repeated on goes through and passes the area again.
    if (on == text_input_on_ && !on) return;
    text_input_on_ = on;
    if (text_input_switch) text_input_switch(on, on && w ? global_box(*w) : RectF{});
}

void GuiRoot::set_focus(Widget* w) {
    if (!usable(w) || focused_.get() == w) return;
    // The old widget's exit handlers run before the new one is marked as focused, so leaving comes
    // before entering. Focusing the same widget again returns earlier and emits nothing.
    release_focus();
    focused_ = w;
    w->focused_ = true;
    if (w->wants_text_input()) switch_text_input(w, true);
    const NodeHandle<Widget> alive(w);
    w->on_focus_enter();
    if (alive) w->focus_entered.emit();
}

void GuiRoot::release_focus() {
    Widget* old = focused_.get();
    // Cleared before the handlers, so a release_focus() call from one of them finds nothing left
    // to release.
    focused_.reset();
    if (text_input_on_) switch_text_input(nullptr, false);
    if (!old) return;
    old->focused_ = false;
    const NodeHandle<Widget> alive(old);
    old->on_focus_exit();
    if (alive) old->focus_exited.emit();
}

}  // namespace stratum
