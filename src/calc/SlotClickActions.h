#pragma once
// What a click does to a cell of the inventory and crafting screens once it
// has passed the cell's gates (SlotGates): the tables of the player slots,
// the crafting inputs, the result cells, the creative catalogue and the
// delete cell, and the double-click gathering. Each action changes a
// SlotBoard and says whether it counts as operated for the host's check of
// a client's inventory.
#include <cstdint>
#include <string>

#include "calc/SlotBoard.h"

namespace stratum {

class SlotClickActions {
public:
    enum class Kind { player_slot, craft_input, craft_result, catalogue, delete_cell, armour };
    enum class Button { left = 1, right = 2, middle = 3, wheel_up = 4, wheel_down = 5 };

    struct Cell {
        Kind kind = Kind::player_slot;
        // A player slot's index (0-35), a crafting input's row * 3 + column.
        int index = 0;
        // The grid of a crafting input or result: 2 (inventory) or 3 (table).
        int grid = 2;
        // A catalogue cell's item.
        std::string item = "AIR";
    };

    struct Click {
        Button button = Button::left;
        bool shift = false;
        // The open screen shows its main rows (hidden behind a catalogue tab).
        bool main_rows_shown = true;
    };

    // Runs the cell's table; true when the action counts for the host.
    static bool act(SlotBoard& board, const Cell& cell, const Click& click);

    static bool player_slot(SlotBoard& board, int n, const Click& click);
    static void craft_input(SlotBoard& board, int size, int k, const Click& click);
    static void craft_result(SlotBoard& board, int size, const Click& click);
    static bool catalogue(SlotBoard& board, const std::string& item, const Click& click);
    static bool delete_cell(SlotBoard& board, const Click& click);

    // Gathers the pointer's item from the open screen's grid (2 or 3; 0 for
    // none) and then the 36 slots, up to a full stack.
    static void gather(SlotBoard& board, int open_grid);

    // The crafting achievement's progress key for a taken item, or "".
    static std::string achievement_key(const std::string& item);

private:
    // The shared table of player slots and crafting inputs on the cell's
    // stack (name, amount); `write` stores the cell's new stack.
    template <class Write>
    static bool stack_table(SlotBoard& board, const std::string& c, std::int64_t m, const Click& click, Write write);
};

}  // namespace stratum
