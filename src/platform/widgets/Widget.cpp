/*
 * Gives widgets their shared behaviour: bounds, focus requests, event delivery and clipped
 * drawing. Focus requests are handed to the nearest GuiRoot above, which is looked up on each
 * call, so moving a widget in the tree needs no update here. draw() stores the modulate, pushes
 * the clips of its ancestors, calls draw_widget() if the widget is in view, and pops the clips.
 */
#include "platform/widgets/Widget.h"

#include <algorithm>
#include <memory>

#include "platform/gfx/DrawContext.h"
#include "platform/gfx/Font.h"
#include "platform/widgets/GuiRoot.h"

namespace stratum {

Widget::Widget(std::string name) : Node2D(std::move(name)) {}

Widget::~Widget() = default;

RectF Widget::get_rect() const { return {0, 0, static_cast<float>(size.x), static_cast<float>(size.y)}; }

bool Widget::has_point(Vector2 local) const {
    // The right and bottom edges are excluded, so two widgets side by side never both claim a
    // point on their border.
    return local.x >= 0 && local.y >= 0 && local.x < size.x && local.y < size.y;
}

GuiRoot* Widget::get_gui_root() const {
    for (Node* n = get_parent(); n; n = n->get_parent()) {
        if (auto* root = dynamic_cast<GuiRoot*>(n)) return root;
    }
    return nullptr;
}

void Widget::grab_focus() {
    if (GuiRoot* root = get_gui_root()) root->set_focus(this);
}

void Widget::release_focus() {
    // Without this check, a widget lacking the focus could take it from the one that has it.
    if (!focused_) return;
    if (GuiRoot* root = get_gui_root()) root->release_focus();
}

void Widget::deliver(WidgetEvent& event) {
    // A handler may take this widget out of the tree and drop it.
    const NodeHandle<Widget> self(this);
    on_gui_input(event);
    if (self) gui_input.emit(event);
}

void Widget::on_gui_input(WidgetEvent&) {}

Font& Widget::ui_font() {
    // Opened at the first call and shared by every widget from then on.
    static std::shared_ptr<Font> font = Font::open_default();
    return *font;
}

void Widget::draw(DrawContext& ctx) {
    draw_modulate_ = get_global_modulate();
    // Ancestors that clip: their rectangles, brought into this widget's space.
    int pushed = 0;
    const Transform2D to_local = get_global_transform().inverse();
    for (const Node* n = get_parent(); n; n = n->get_parent()) {
        const auto* w = dynamic_cast<const Widget*>(n);
        if (!w) {
            if (!dynamic_cast<const Node2D*>(n)) break;  // a plain node starts a fresh space
            continue;
        }
        if (!w->clip_contents) continue;
        const Transform2D rel = to_local * w->get_global_transform();
        const RectF r = w->get_rect();
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool first = true;
        // A rotated ancestor isn't upright in this space, so the clip is the box around its four
        // corners. Unrotated, a 100x50 ancestor with this widget at (10, 20) gives (-10, -20) to
        // (90, 30).
        for (const Vector2 corner : {Vector2{r.x, r.y}, Vector2{r.right(), r.y}, Vector2{r.x, r.bottom()},
                                     Vector2{r.right(), r.bottom()}}) {
            const Vector2 p = rel.xform(corner);
            if (first) {
                x0 = x1 = p.x;
                y0 = y1 = p.y;
                first = false;
            } else {
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            }
        }
        ctx.push_clip({static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                       static_cast<float>(y1 - y0)});
        ++pushed;
    }
    // Widgets wholly outside the output (the long tail of a scroll list) cost nothing.
    const RectF seen = ctx.visible_rect();
    const RectF mine = get_rect();
    // Only the widget's own rectangle is tested, so anything draw_widget() paints beyond it
    // disappears too once that rectangle is out of view.
    if (seen.w > 0 && seen.h > 0 && mine.x < seen.right() && mine.y < seen.bottom() && mine.right() > seen.x &&
        mine.bottom() > seen.y) {
        draw_widget(ctx);
    }
    // Runs even when drawing was skipped, to keep pushes and pops in balance.
    for (int i = 0; i < pushed; ++i) ctx.pop_clip();
}

}  // namespace stratum
