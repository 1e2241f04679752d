#pragma once
// MenuDialog: what the menus' dialogs share. The panel's look, centred in the
// viewport, with a title along its top; and a life that ends once: the first
// close hides the dialog, frees it at the end of the frame and emits `closed`,
// and every later close (a second button, a countdown running out) finds
// nothing left to do. A countdown is a task of the dialog itself, so nothing
// of it runs on a closed or freed dialog. A dialog belongs to the node it was
// placed under and goes with it.
#include <string>

#include "platform/core/Signal.h"
#include "platform/core/Task.h"
#include "platform/widgets/Panel.h"

namespace stratum {

class Label;
class MenuContext;

class MenuDialog : public Panel {
public:
    void set_title(const std::string& title);
    bool is_closed() const { return closed_; }
    Label* title_label() const { return title_; }

    // Emitted once, by the first close.
    Signal<> closed;

protected:
    MenuDialog(MenuContext& ctx, std::string name, Vector2 size, int title_font_size);

    // Closes without a sound `delay` seconds from now, unless closed before.
    void close_after(double delay);
    // The one close: hidden, freed, `closed` emitted; false when it was closed before.
    bool finish();
    // For a dialog leaving the tree with its screen: it counts as closed
    // (nothing to hide or free, no signal); false when it was closed before.
    bool mark_closed();

    MenuContext& ctx_;

private:
    Task count_down(double delay);

    Label* title_ = nullptr;
    bool closed_ = false;
};

}  // namespace stratum
