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

class DrawContext;
class Game;
class InventoryController;
class InventoryScreen;

class InventoryScreens {
public:
    // A close button's screen closes this long after the press.
    static constexpr double CLOSE_DELAY = 0.01;

    InventoryScreens();
    ~InventoryScreens();

    // True when the name is one of these screens (and it was handled).
    bool set_visible(Game& game, std::string_view screen, bool visible);
    bool is_visible(std::string_view screen) const;
    // The screen of that name once built, else null.
    const InventoryScreen* screen(std::string_view name) const;
    InventoryScreen* screen(std::string_view name);
    void resize(Vector2 window);
    // The wheel over an open screen moves its catalogue strip by rows
    // (nothing shows a strip outside creative).
    void scroll_catalogue(int rows);
    InventoryController* controller() const { return controller_.get(); }

    // One frame: the name label's countdown, the player model's look at
    // `look_target` (the pointer less half the window, shifted), and a close
    // asked by a close button.
    void process(Game& game, double dt, Vector2 look_target);
    // A close button was pressed: the screen closes a moment later, as a
    // key would close it.
    void request_close(std::string_view screen);
    // The name label of the cell under the pointer, over everything of the
    // screens, beside the pointer (window pixels).
    void draw_name_label(DrawContext& context, Vector2 pointer) const;

private:
    std::unique_ptr<InventoryController> controller_;
    NodeHandle<InventoryScreen> inventory_;
    NodeHandle<InventoryScreen> crafting_;
    Vector2 window_{1280, 720};
    // Seconds until a close button's screen closes (below 0: none).
    double close_timer_ = -1;
    bool close_inventory_ = true;
};

}  // namespace stratum
