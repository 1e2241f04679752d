/*
 * Sets the colours, pictures and borders that menu buttons and panels share.
 */
#include "menus/MenuLook.h"

#include "menus/MenuContext.h"

namespace stratum {

std::unique_ptr<Button> MenuLook::button(MenuContext& ctx, const std::string& name, const std::string& text,
                                         Vector2 size) {
    auto b = std::make_unique<Button>(name, text);
    b->size = size;
    style_button(ctx, *b);
    return b;
}

// Leaves the size alone, so a caller may set it before or after. The fills are set in any case and
// remain the look when packaged_texture gives null. Since that call caches by path, buttons styled
// with the same context share their pictures.
void MenuLook::style_button(MenuContext& ctx, Button& b) {
    b.normal_look.fill = Color(0.33f, 0.33f, 0.36f, 0.95f);
    b.hovered_look.fill = Color(0.42f, 0.48f, 0.68f, 0.95f);
    b.pressed_look.fill = Color(0.30f, 0.36f, 0.56f, 1.0f);
    b.disabled_look.fill = Color(0.20f, 0.20f, 0.20f, 0.9f);
    b.normal_look.texture = ctx.packaged_texture("Textures/GUI/button_normal.png");
    b.hovered_look.texture = ctx.packaged_texture("Textures/GUI/button_chosen.png");
    b.disabled_look.texture = ctx.packaged_texture("Textures/GUI/button_disabled.png");
    b.font_size = 16;
}

void MenuLook::style_panel(Panel& panel) {
    panel.color = Color(0.08f, 0.08f, 0.10f, 1.0f);
    panel.border_color = Color(0.75f, 0.75f, 0.80f, 1.0f);
    panel.border_width = 2;
}

}  // namespace stratum
