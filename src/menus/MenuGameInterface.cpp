#include "menus/MenuGameInterface.h"

#include "game/Game.h"
#include "menus/Language.h"
#include "menus/Options.h"
#include "menus/ResourcePack.h"
#include "ui/InGameScreens.h"

namespace stratum {

namespace {

// Shows (building it on first use) or hides one screen of the game.
template <class T, class Make>
T* show(NodeHandle<T>& handle, Game& game, bool visible, Make make) {
    T* screen = handle.get();
    if (!screen && visible) {
        Node* under = game.interface_root ? game.interface_root : static_cast<Node*>(&game);
        screen = under->add_child(make());
        // Over the interface's pause screen, from which it is opened.
        screen->z_index = InGameScreens::ROOT_Z + 1;
        handle = screen;
    }
    if (screen) {
        screen->visible = visible;
        // Drawn, and so hit, above everything else of the game.
        if (visible && screen->get_parent()) screen->get_parent()->move_child(screen, screen->get_parent()->get_child_count() - 1);
    }
    return screen;
}

}  // namespace

Options* MenuGameInterface::options() const { return options_.get(); }
Language* MenuGameInterface::language() const { return language_.get(); }
ResourcePack* MenuGameInterface::resource_pack() const { return resource_pack_.get(); }

void MenuGameInterface::set_screen_visible(Game& game, std::string_view screen, bool visible) {
    GameInterface::set_screen_visible(game, screen, visible);
    if (screen == "options") {
        Options* o = options_.get();
        // The wheel may have zoomed the mini-map since the screen was built.
        if (visible && o) o->load_in_game_options();
        show(options_, game, visible, [&] { return std::make_unique<Options>(ctx_, &game); });
    } else if (screen == "language") {
        show(language_, game, visible, [&] { return std::make_unique<Language>(ctx_, &game); });
    } else if (screen == "resource_pack") {
        if (ResourcePack* r = show(resource_pack_, game, visible, [&] { return std::make_unique<ResourcePack>(ctx_, &game); }); r && visible) r->load_options();
    }
}

}  // namespace stratum
