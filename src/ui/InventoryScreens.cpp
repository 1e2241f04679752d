#include "ui/InventoryScreens.h"

#include "entities/Player.h"
#include "game/Game.h"
#include "platform/widgets/Widget.h"
#include "ui/InventoryController.h"
#include "ui/InventoryScreen.h"

namespace stratum {

InventoryScreens::InventoryScreens() = default;
InventoryScreens::~InventoryScreens() = default;

bool InventoryScreens::set_visible(Game& game, std::string_view screen, bool visible) {
    const bool inventory = screen == "inventory";
    if (!inventory && screen != "crafting") return false;
    if (!controller_) controller_ = std::make_unique<InventoryController>(game);
    NodeHandle<InventoryScreen>& handle = inventory ? inventory_ : crafting_;
    InventoryScreen* s = handle.get();
    if (!s && visible) {
        Node* under = game.interface_root ? game.interface_root : static_cast<Node*>(&game);
        s = under->add_child(std::make_unique<InventoryScreen>(game, *controller_, inventory ? 2 : 3));
        handle = s;
    }
    if (!s) return true;
    const bool was = s->visible;
    if (visible) {
        auto* p = dynamic_cast<Player*>(game.get_local_player());
        s->set_creative(p && p->gamemode == "creative");
        s->layout(window_);
        if (s->get_parent()) s->get_parent()->move_child(s, s->get_parent()->get_child_count() - 1);
    }
    s->visible = visible;
    if (was && !visible) controller_->close_screen(inventory ? 2 : 3);
    return true;
}

bool InventoryScreens::is_visible(std::string_view screen) const {
    const InventoryScreen* s = screen == "inventory" ? inventory_.get() : screen == "crafting" ? crafting_.get() : nullptr;
    return s && s->visible;
}

const InventoryScreen* InventoryScreens::screen(std::string_view name) const {
    return name == "inventory" ? inventory_.get() : name == "crafting" ? crafting_.get() : nullptr;
}

void InventoryScreens::resize(Vector2 window) {
    window_ = window;
    if (InventoryScreen* s = inventory_.get()) s->layout(window);
    if (InventoryScreen* s = crafting_.get()) s->layout(window);
}

void InventoryScreens::scroll_catalogue(int rows) {
    for (InventoryScreen* s : {inventory_.get(), crafting_.get()})
        if (s && s->visible) s->scroll_catalogue(rows);
}

}  // namespace stratum
