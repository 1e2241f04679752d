#pragma once
// Notice: a message box with a title, a scrollable body and one close button.
// A notice opened to close by itself goes 10 s after its countdown starts;
// its button closes it earlier (on release, with the click), and the
// countdown, a task of the notice itself, ends with it: nothing of it runs
// on a closed or freed notice. A notice belongs to the node it was placed
// under and goes with it.
#include <string>

#include "platform/core/Signal.h"
#include "platform/core/Task.h"
#include "platform/widgets/Panel.h"

namespace stratum {

class Button;
class Label;
class MenuContext;
class ScrollContainer;

class Notice : public Panel {
public:
    static constexpr double LIFETIME = 10.0;

    // `big`: the larger layout of the big notice. `viewport` centres it.
    Notice(MenuContext& ctx, bool big = false, std::string name = "Notice");

    void set_title(const std::string& title);
    void set_text(const std::string& text);
    void set_button_text(const std::string& text);
    // Closes the notice silently LIFETIME seconds from now, unless it is
    // closed before.
    void destroy_count_down();
    // The click, then the notice goes.
    void close();
    bool is_closed() const { return closed_; }

    Label* title_label() const { return title_; }
    Label* body_label() const { return body_; }
    Button* close_button() const { return button_; }

    // Emitted once when the notice closes, by its button or its countdown.
    Signal<> closed;

private:
    Task count_down();
    void finish();

    MenuContext& ctx_;
    Label* title_ = nullptr;
    ScrollContainer* scroll_ = nullptr;
    Label* body_ = nullptr;
    Button* button_ = nullptr;
    bool closed_ = false;
};

}  // namespace stratum
