#pragma once
// The rules of the inventory and crafting screens bound to a game: a cell's
// mouse events go through the gates to the action tables on the local
// player's slots, pointer stack and the scene's crafting grids; drag-spreads
// follow the pointer; closing a screen throws out the pointer's stack and the
// grid. The screens' widgets only draw what this leaves and pass their
// events here, so every rule runs headless.
#include <cstdint>
#include <string>

#include "calc/CraftingRecipes.h"
#include "calc/CreativeCatalogue.h"
#include "calc/DragSpread.h"
#include "calc/SlotBoard.h"
#include "calc/SlotClickActions.h"
#include "calc/SlotGates.h"
#include "calc/SlotNameLabel.h"

namespace stratum {

class Game;
class Player;

class InventoryController {
public:
    using Cell = SlotClickActions::Cell;
    using Button = SlotClickActions::Button;

    // The recipes and the catalogues are read once, when the game starts.
    explicit InventoryController(Game& game);

    const CraftingRecipes& recipes() const { return recipes_; }
    const CreativeCatalogue& catalogue() const { return catalogue_; }
    const DragSpread& drag() const { return drag_; }

    // A cell's kind from its node name and slot function: "InventoryGrid<n>",
    // "Craft<k>" with a function naming "inventory" or "table" (and
    // "craft_result" for the result), "InfiniteGrid<n>", "delete",
    // "armor_...". Unknown cells come back as armour, which ignores everything.
    // A catalogue cell's function names its catalogue ("blocks" or "items").
    Cell classify(const std::string& node_name, const std::string& slot_function) const;
    // The node name of a cell, as the screens name them.
    static std::string node_name(const Cell& cell);

    struct ButtonEvent {
        Button button = Button::left;
        bool pressed = false;
        bool double_click = false;
    };
    // One mouse-button event on a cell. `main_rows_shown` is false while a
    // catalogue tab covers the inventory panel; `open_grid` is 2 or 3 for
    // the open screen's grid.
    void button(const Cell& cell, const ButtonEvent& event, bool main_rows_shown, int open_grid);
    // The pointer enters or leaves a cell; the cell under the pointer.
    void enter(const Cell& cell);
    void leave(const Cell& cell);
    const Cell* under_pointer() const { return has_under_ ? &under_ : nullptr; }
    // The button that armed a spread is released anywhere.
    void release_anywhere(Button button);

    // The screen of that grid closes: the pointer's stack, then the grid's
    // items summed per name, are thrown out in front of the player, with one
    // "pop" when anything was thrown.
    void close_screen(int grid_size);
    // A left click on the darkened area throws the pointer's stack.
    void dark_mask_click();
    // A hotbar number key over a catalogue cell in creative: a full stack of
    // its item into that hotbar slot.
    void catalogue_to_hotbar(const std::string& item, int slot);

    // One frame of the name label's countdown over the cell under the pointer.
    void tick(double dt);
    // The label over the cell under the pointer: shown after the pointer
    // rested a second on a stack, gone when it leaves.
    const SlotNameLabel& name_label() const { return label_; }

    // The stack a cell shows now (the truth after the last action).
    SlotBoard::Stack shown(const Cell& cell) const;
    std::string pointer_name() const;
    std::int64_t pointer_amount() const;

private:
    Player* player() const;
    SlotBoard load() const;
    // Writes the board back and brings the views and achievements in step.
    void store(SlotBoard& board);
    void report();

    Game& game_;
    CraftingRecipes recipes_;
    CreativeCatalogue catalogue_;
    DragSpread drag_;
    Cell under_;
    bool has_under_ = false;
    SlotNameLabel label_;
};

}  // namespace stratum
