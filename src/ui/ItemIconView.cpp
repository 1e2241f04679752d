/*
 * Shows an ItemIcon as a widget that takes no pointer input. set_item borrows the texture cache,
 * which must outlive its use in draw_widget.
 */
#include "ui/ItemIconView.h"

#include <utility>

namespace stratum {

ItemIconView::ItemIconView(std::string name) : Widget(std::move(name)) {
    mouse_filter = MouseFilter::ignore;
    size = {40, 40};
}

void ItemIconView::set_item(const std::string& item, const IconSource& source) {
    item_ = item;
    textures_ = source.textures;
    // Starts afresh so that an empty item leaves no old picture.
    icon_ = ItemIcon();
    if (textures_ && !item.empty()) icon_.init_icon(item, source.pack);
}

void ItemIconView::draw_widget(DrawContext& ctx) {
    if (!textures_ || item_.empty()) return;
    icon_.draw(ctx, *textures_, get_rect(), draw_modulate().a);
}

}  // namespace stratum
