#pragma once
// One tab of the creative inventory's tab row: the icon of its item over the
// panel's colour, and a darkening cover while another tab is selected. A
// button pressed on the cover selects the tab (the selected tab has no cover,
// so clicking it does nothing).
#include <functional>
#include <string>

#include "platform/widgets/Widget.h"
#include "ui/ItemIcon.h"
#include "ui/TextureCache.h"

namespace stratum {

class Panel;

class InventoryTab : public Widget {
public:
    // `name` is the tab's name ("Blocks"); the node is named name + "Tab".
    InventoryTab(const std::string& name, const std::string& icon_item, const std::string& pack);

    const std::string& tab_name() const { return tab_name_; }
    void place(Vector2 at, Vector2 tab_size);
    void set_darkened(bool darkened);
    bool darkened() const;
    const Panel& dark_mask() const { return *mask_; }
    // Called when the cover is clicked.
    std::function<void()> on_select;

protected:
    void draw_widget(DrawContext& context) override;

private:
    std::string tab_name_;
    ItemIcon icon_;
    TextureCache textures_;
    Panel* mask_ = nullptr;
};

}  // namespace stratum
