/*
 * Keeps the picture of the held stack in step with the game: update stores what to show, and draw
 * paints that without changing it.
 */
#include "ui/PointerStack.h"

#include "platform/gfx/DrawContext.h"
#include "ui/HotbarCell.h"
#include "world/StaticLoad.h"

namespace stratum {

void PointerStack::update(const std::string& item, std::int64_t amount, Vector2 pointer, const std::string& pack) {
    if (item == "AIR" || item.empty()) {
        shown_ = false;
        count_.clear();
        return;
    }
    // The icon is also set up again after the stack was hidden, even for the same item.
    if (!shown_ || item != shown_name_) {
        icon_.init_icon(item, pack);
        shown_name_ = item;
        shown_ = true;
    }
    amount_ = amount;
    durable_ = static_load().get_is_durable_by_name(item);
    count_ = durable_ ? std::string() : HotbarCell::count_text(amount);
    position_ = {pointer.x - 50.0, pointer.y - 50.0};
}

void PointerStack::draw(DrawContext& context, TextureCache& textures, float cell) const {
    if (!shown_) return;
    const RectF at{static_cast<float>(position_.x), static_cast<float>(position_.y), cell, cell};
    icon_.draw(context, textures, at);
    if (durable_) {
        // For a durable item the amount is read as its durability. With a cell of 50 and a fill of
        // 0.5 the bar is 23 wide.
        const auto d = HotbarCell::durability_of(shown_name_, amount_);
        context.fill_rect({at.x + 2, at.bottom() - 5, at.w - 4, 3}, Color(0, 0, 0, 1));
        context.fill_rect({at.x + 2, at.bottom() - 5, static_cast<float>((at.w - 4) * d.fill), 3}, d.color);
    } else if (!count_.empty()) {
        // Reckons 8 px a character, so "64" starts 18 px left of the cell's right edge.
        context.draw_text(count_, at.right() - 8.0f * static_cast<float>(count_.size()) - 2, at.bottom() - 16, 16);
    }
}

}  // namespace stratum
