#pragma once
// ItemIconView: an ItemIcon as a widget, for screens that show an item's
// picture beside a text (the achievement toasts and rows). Without textures
// (headless) it remembers the item and draws nothing.
#include <string>

#include "platform/widgets/Widget.h"
#include "ui/ItemIcon.h"

namespace stratum {

class TextureCache;

// Where the pictures of item icons come from: the window's texture cache
// and the pack the game draws with.
struct IconSource {
    TextureCache* textures = nullptr;
    std::string pack;
};

class ItemIconView : public Widget {
public:
    explicit ItemIconView(std::string name = "ItemIcon");

    // The item in any case; nothing is drawn for "" or without textures.
    void set_item(const std::string& item, const IconSource& source);
    const std::string& item() const { return item_; }

protected:
    void draw_widget(DrawContext& ctx) override;

private:
    std::string item_;
    TextureCache* textures_ = nullptr;
    ItemIcon icon_;
};

}  // namespace stratum
