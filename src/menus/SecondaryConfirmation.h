#pragma once
// SecondaryConfirmation: a yes/no question. Its confirm button plays the
// click, runs the bound action to its end and closes the dialog; its cancel
// button closes it. A dialog opened under the guard (RunState's
// is_secondary_confirmation_poped, which the opener sets) clears the flag on
// cancel and when it goes with the screen it was placed under; confirming
// leaves the flag to the action, which clears it at its end.
#include <functional>
#include <string>

#include "menus/MenuDialog.h"

namespace stratum {

class Button;

class SecondaryConfirmation : public MenuDialog {
public:
    explicit SecondaryConfirmation(MenuContext& ctx);
    ~SecondaryConfirmation() override;

    void set_text(const std::string& text);
    void connect_secondary_confirmation_button_1(std::function<void()> function);
    // Marks the dialog as the one the guard flag stands for.
    void set_guarded(bool guarded) { guarded_ = guarded; }

    void confirm();
    // Cancel: the click, the guard flag cleared, the dialog gone.
    void close();

    Button* confirm_button() const { return confirm_; }
    Button* cancel_button() const { return cancel_; }
    Label* body_label() const { return body_; }

protected:
    void exit_tree() override;

private:
    void release_guard();

    Label* body_ = nullptr;
    Button* confirm_ = nullptr;
    Button* cancel_ = nullptr;
    std::function<void()> action_;
    bool guarded_ = false;
};

}  // namespace stratum
