#pragma once
// The two inventory screens of a game and their shared controller: built on
// first use under the game's interface root, shown and hidden by name
// ("inventory", "crafting"). Hiding a screen, whatever hid it, throws out
// the pointer's stack and the screen's grid.
#include <memory>
#include <string_view>

#include "platform/core/NodeHandle.h"
#include "platform/core/Vector2.h"

namespace stratum {

class Game;
class InventoryController;
class InventoryScreen;

class InventoryScreens {
public:
    InventoryScreens();
    ~InventoryScreens();

    // True when the name is one of these screens (and it was handled).
    bool set_visible(Game& game, std::string_view screen, bool visible);
    bool is_visible(std::string_view screen) const;
    // The screen of that name once built, else null.
    const InventoryScreen* screen(std::string_view name) const;
    void resize(Vector2 window);
    // The wheel over an open screen moves its catalogue strip by rows
    // (nothing shows a strip outside creative).
    void scroll_catalogue(int rows);
    InventoryController* controller() const { return controller_.get(); }

private:
    std::unique_ptr<InventoryController> controller_;
    NodeHandle<InventoryScreen> inventory_;
    NodeHandle<InventoryScreen> crafting_;
    Vector2 window_{1280, 720};
};

}  // namespace stratum
