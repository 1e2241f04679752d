/*
 * Draws a tab with its item icon and lays a translucent child panel over it while it is darkened.
 * The panel's visible flag is the only record of that state, and its input signal is what leads to
 * on_select, so the owner has to call set_darkened for each tab when the selection changes.
 */
#include "ui/InventoryTab.h"

#include <algorithm>

#include "platform/gfx/DrawContext.h"
#include "platform/widgets/Panel.h"

namespace stratum {

InventoryTab::InventoryTab(const std::string& name, const std::string& icon_item, const std::string& pack)
    : Widget(name + "Tab"), tab_name_(name) {
    icon_.init_icon(icon_item, pack);
    auto mask = std::make_unique<Panel>("DarkMask");
    mask->color = Color(0, 0, 0, 0.45f);
    // The tree owns the panel; mask_ only borrows it.
    mask_ = add_child(std::move(mask));
    mask_->gui_input.connect(this, [this](const WidgetEvent& e) {
        // Press and release both call on_select, so the callback must bear being run twice for one
        // click.
        if ((e.is_press() || e.is_release()) && on_select) on_select();
    });
}

void InventoryTab::set_darkened(bool darkened) { mask_->visible = darkened; }

bool InventoryTab::darkened() const { return mask_->visible; }

void InventoryTab::place(Vector2 at, Vector2 tab_size) {
    position = at;
    size = tab_size;
    mask_->position = {0, 0};
    // The cover must follow the tab's size, or part of the tab would stay bright and unclickable.
    mask_->size = tab_size;
}

void InventoryTab::draw_widget(DrawContext& context) {
    const auto w = static_cast<float>(size.x);
    const auto h = static_cast<float>(size.y);
    // The panel's own colour and frame, open at the bottom where it meets the panel.
    context.fill_rect({0, 0, w, h}, Color(0.78f, 0.78f, 0.78f, 1.0f));
    const Color frame(0.1f, 0.1f, 0.1f, 1.0f);
    context.fill_rect({0, 0, w, 3}, frame);
    context.fill_rect({0, 0, 3, h}, frame);
    context.fill_rect({w - 3, 0, 3, h}, frame);
    const float side = std::min(w, h) * 0.62f;
    icon_.draw(context, textures_, {(w - side) / 2, (h - side) / 2, side, side});
}

}  // namespace stratum
