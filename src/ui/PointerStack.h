#pragma once
// PointerStack: the stack the pointer holds while the inventory or crafting
// screen is open, drawn 50 px up and left of the pointer with its count or
// its durability bar. It redraws its icon only when the item changes.
#include <cstdint>
#include <string>

#include "platform/core/Vector2.h"
#include "platform/gfx/Rect.h"
#include "ui/ItemIcon.h"

namespace stratum {

class DrawContext;
class TextureCache;

class PointerStack {
public:
    // One frame: the pointer's item and amount and where the pointer is.
    void update(const std::string& item, std::int64_t amount, Vector2 pointer, const std::string& pack);

    bool is_shown() const { return shown_; }
    const ItemIcon& icon() const { return icon_; }
    // Empty for 1 or less, and for a durable item (its bar shows instead).
    const std::string& count_text() const { return count_; }
    bool shows_durability() const { return durable_; }
    Vector2 position() const { return position_; }

    void draw(DrawContext& context, TextureCache& textures, float cell) const;

private:
    bool shown_ = false;
    ItemIcon icon_;
    std::string shown_name_;
    std::int64_t amount_ = 0;
    std::string count_;
    bool durable_ = false;
    Vector2 position_;
};

}  // namespace stratum
