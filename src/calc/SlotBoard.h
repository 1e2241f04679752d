#pragma once
// Everything a click in the inventory or crafting screens may touch, as plain
// values: the 36 slots, the pointer's stack, the two crafting grids and their
// results, and what the screens must redraw afterwards. The interface copies
// the player's lists in, runs an action and copies them back, so the click
// rules run and are tested without a window or a scene.
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "calc/CraftingRecipes.h"

namespace stratum {

class SlotBoard {
public:
    static constexpr int SLOT_COUNT = 36;
    static constexpr int HOTBAR_SIZE = 9;

    // The item tables the rules read.
    struct Rules {
        std::function<std::int64_t(const std::string&)> max_amount;
        std::function<bool(const std::string&)> is_durable;
    };

    // One crafting grid (size 2 or 3) with its result cell.
    struct CraftGrid {
        int size = 2;
        CraftingRecipes::Grid names;
        CraftingRecipes::Amounts amounts{};
        std::string result_name = "AIR";
        std::int64_t result_amount = 0;
        CraftGrid() { names.fill("AIR"); }
        explicit CraftGrid(int s) : size(s) { names.fill("AIR"); }
        bool empty() const;
    };

    // Which views the action left out of date.
    struct Refresh {
        bool item_grid = false;           // the nine HUD hotbar cells
        bool inventory = false;           // the inventory screen's 36 cells
        bool crafting_inventory = false;  // the crafting screen's 36 cells
        std::bitset<HOTBAR_SIZE> hotbar_cells;  // HUD cells to redraw at once
        bool name_label = false;          // the pointer's name label is replaced
    };

    SlotBoard();
    SlotBoard(Rules rules, const CraftingRecipes* recipes);

    std::vector<std::string> names;
    std::vector<std::int64_t> amounts;
    std::string pointer_name = "AIR";
    std::int64_t pointer_amount = 0;
    int selected_slot = 0;
    bool creative = false;
    CraftGrid inventory_grid{2};
    CraftGrid table_grid{3};
    Refresh refresh;
    // Crafting achievements earned, by the item taken, in order.
    std::vector<std::string> crafted;

    std::int64_t max_amount(const std::string& name) const;
    bool is_durable(const std::string& name) const;

    // The player's inventory operations on the lists (see GameCalculator):
    // what did not fit, and what was or would be removed.
    std::int64_t get_item(const std::string& name, std::int64_t amount, int begin, int end);
    std::int64_t if_get_item_left(const std::string& name, std::int64_t amount, int begin, int end) const;
    std::int64_t clear_item(const std::string& name, std::int64_t amount);
    std::int64_t if_clear_item_amount(const std::string& name, std::int64_t amount) const;

    // Writes slot n (an empty amount empties it) and marks its HUD cell.
    void write_slot(int n, const std::string& name, std::int64_t amount);
    void set_pointer(const std::string& name, std::int64_t amount);
    bool pointer_empty() const { return pointer_name == "AIR" || pointer_amount <= 0; }

    CraftGrid& grid(int size) { return size == 3 ? table_grid : inventory_grid; }
    // Writes a crafting input and matches its grid again.
    void write_craft_cell(int size, int cell, const std::string& name, std::int64_t amount);
    void recompute(int size);
    // The grid's view of the 36 slots: "inventory" for the 2 x 2 grid's screen.
    void mark_view(int size);

    struct Stack {
        std::string name;
        std::int64_t amount = 0;
        friend bool operator==(const Stack&, const Stack&) = default;
    };
    // A screen closes: the pointer's stack, then the grid's items summed per
    // name in the order first met (row by row), to be thrown out. The pointer
    // and the grid are emptied.
    std::vector<Stack> take_screen_items(int size);
    // Before a save: the pointer's stack and both grids go back into the 36
    // slots; what does not fit is returned, to be dropped. Nothing of them
    // stays where a save cannot see it.
    std::vector<Stack> fold_back();

private:
    Rules rules_;
    const CraftingRecipes* recipes_ = nullptr;
};

}  // namespace stratum
