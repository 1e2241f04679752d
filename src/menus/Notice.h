#pragma once
// Notice: a message box with a title, a scrollable body and one close button.
// A notice opened to close by itself goes 10 s after its countdown starts;
// its button closes it earlier (on release, with the click). Once closed,
// either way, the other way finds nothing to do (MenuDialog).
#include <string>

#include "menus/MenuDialog.h"

namespace stratum {

class Button;
class ScrollContainer;

class Notice : public MenuDialog {
public:
    static constexpr double LIFETIME = 10.0;

    // `big`: the larger layout of the big notice. `viewport` centres it.
    Notice(MenuContext& ctx, bool big = false, std::string name = "Notice");

    void set_text(const std::string& text);
    void set_button_text(const std::string& text);
    // Closes the notice silently LIFETIME seconds from now, unless it is
    // closed before.
    void destroy_count_down();
    // The click, then the notice goes.
    void close();

    Label* body_label() const { return body_; }
    Button* close_button() const { return button_; }

private:
    ScrollContainer* scroll_ = nullptr;
    Label* body_ = nullptr;
    Button* button_ = nullptr;
};

}  // namespace stratum
