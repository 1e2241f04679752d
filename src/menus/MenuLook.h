#pragma once
// MenuLook: the least look the menus give their buttons and panels until the
// button skins come: the packaged button pictures when there is a drawing
// context, flat colours otherwise. Everything a screen makes goes through
// here, so a later skin replaces these few functions and nothing else.
#include <memory>
#include <string>

#include "platform/core/Vector2.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Panel.h"

namespace stratum {

class MenuContext;

class MenuLook {
public:
    // A button with a translated caption, of that size.
    static std::unique_ptr<Button> button(MenuContext& ctx, const std::string& name, const std::string& text,
                                          Vector2 size);
    // Gives an existing button (an OptionButton, a list entry) the same look.
    static void style_button(MenuContext& ctx, Button& button);
    // A dialog's background: dark, with a light border.
    static void style_panel(Panel& panel);
    // The bright text colour of titles.
    static Color title_color() { return {1.0f, 1.0f, 0.63f, 1.0f}; }
};

}  // namespace stratum
