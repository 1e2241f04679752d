/*
 * Turns a click on a cell into changes of a SlotBoard. act drops the wheel buttons and hands the
 * click to the handler for the cell's kind; player slots and crafting inputs share stack_table,
 * which stores the cell through a callback. Handlers copy the stacks they read before writing,
 * since a write replaces the strings and lists they came from. The returned flag says whether the
 * action counts, which act never reports for crafting cells. gather is a separate entry point that
 * fills the pointer's stack.
 */
#include "calc/SlotClickActions.h"

namespace stratum {

namespace {

bool both_empty(const SlotBoard& board, const std::string& cell_name) {
    return board.pointer_empty() && cell_name == "AIR";
}

}  // namespace

// The first two names must match exactly, while the tools match on a part of the name, so one key
// serves a whole family. Other items give an empty string.
std::string SlotClickActions::achievement_key(const std::string& item) {
    if (item == "CRAFTING_TABLE") return "make_crafting_table";
    if (item == "BREAD") return "make_bread";
    if (item.find("PICKAXE") != std::string::npos) return "make_pickaxe";
    if (item.find("HOE") != std::string::npos) return "make_hoe";
    if (item.find("SWORD") != std::string::npos) return "make_sword";
    return {};
}

template <class Write>
bool SlotClickActions::stack_table(SlotBoard& board, const std::string& c, std::int64_t m, const Click& click,
                                   Write write) {
    // A copy, because swap overwrites the pointer before it writes the pointer's old stack into
    // the cell.
    const std::string p = board.pointer_name;
    const std::int64_t a = board.pointer_empty() ? 0 : board.pointer_amount;
    const bool c_durable = board.is_durable(c);
    const std::int64_t max_c = board.max_amount(c);
    // Name the cell holds after the action, for the return value. Only swap changes it; the
    // merging branches leave the same item in place.
    std::string after = c;
    auto swap = [&] {
        board.set_pointer(c, m);
        write(p, a);
        after = a > 0 ? p : "AIR";
        board.refresh.name_label = true;
    };
    switch (click.button) {
    case Button::left:
        // Different or durable items trade places, and equal ones merge up to the limit. With a
        // limit of 64, a cell of 40 and a pointer of 30 make 70, so the cell becomes 64 and the
        // pointer keeps 6. Two empty stacks also land in the merge, write "AIR" again and return
        // false.
        if (p != c || c_durable) {
            swap();
        } else if (m + a <= max_c) {
            write(c, m + a);
            board.set_pointer("AIR", 0);
        } else {
            write(c, max_c);
            board.set_pointer(p, m + a - max_c);
        }
        return !both_empty(board, after);
    case Button::right:
        // The pointer takes the smaller half: of 5 it gets 2 and the cell keeps 3. At least 2 are
        // required, since half of 1 would be nothing.
        if (a == 0 && m >= 2 && !c_durable && c != "AIR") {
            board.set_pointer(c, m / 2);
            write(c, m - m / 2);
            return true;
        }
        // Drops one item onto the same kind. A full cell takes nothing, yet the click still
        // counts.
        if (a > 0 && p == c && !c_durable) {
            if (m < max_c) {
                write(c, m + 1);
                board.set_pointer(p, a - 1);
            }
            return !both_empty(board, after);
        }
        if (a > 0 && !board.is_durable(p) && c == "AIR") {
            write(p, 1);
            board.set_pointer(p, a - 1);
            return true;
        }
        // A durable cell is swapped on a right click too, whether or not the pointer is empty.
        if (c_durable) {
            swap();
            return !both_empty(board, after);
        }
        return false;
    case Button::middle:
        // Copies without taking from the cell. A durable item keeps the cell's own amount, others
        // come as a full stack.
        if (board.creative && a == 0 && c != "AIR") {
            board.set_pointer(c, c_durable ? m : max_c);
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool SlotClickActions::player_slot(SlotBoard& board, int n, const Click& click) {
    if (n < 0 || n >= SlotBoard::SLOT_COUNT) return false;
    const auto i = static_cast<std::size_t>(n);
    // A copy, since c is still needed after write_slot has emptied the slot. A slot with no amount
    // is read as "AIR" here.
    const std::string c = board.amounts[i] > 0 ? board.names[i] : "AIR";
    const std::int64_t m = c == "AIR" ? 0 : board.amounts[i];
    if (click.button == Button::left && click.shift) {
        if (c == "AIR") return false;
        // From the hotbar the stack goes to slots 9 to 35, and what does not fit returns to the
        // slot: 20 items with room for 12 leave 8.
        if (click.main_rows_shown && n < SlotBoard::HOTBAR_SIZE) {
            board.write_slot(n, "AIR", 0);
            const std::int64_t left = board.get_item(c, m, 9, 36);
            board.write_slot(n, left > 0 ? c : "AIR", left);
            board.refresh.inventory = true;
            // Read again by index, because get_item has replaced the list. If the whole stack
            // moved and the pointer is empty, the click does not count; the opposite direction
            // below always does.
            return !both_empty(board, board.names[i]);
        }
        if (click.main_rows_shown) {
            board.write_slot(n, "AIR", 0);
            const std::int64_t left = board.get_item(c, m, 0, 9);
            board.write_slot(n, left > 0 ? c : "AIR", left);
            board.refresh.inventory = true;
            board.refresh.item_grid = true;
            return true;
        }
        // With the main rows hidden there is nowhere to move the stack, so in creative mode
        // shift-click deletes it.
        if (board.creative) {
            board.write_slot(n, "AIR", 0);
            return !board.pointer_empty();
        }
        return false;
    }
    return stack_table(board, c, m, click,
                       [&](const std::string& name, std::int64_t amount) { board.write_slot(n, name, amount); });
}

void SlotClickActions::craft_input(SlotBoard& board, int size, int k, const Click& click) {
    if (k < 0 || k > 8) return;
    SlotBoard::CraftGrid& g = board.grid(size);
    const auto i = static_cast<std::size_t>(k);
    const std::string c = g.amounts[i] > 0 ? g.names[i] : "AIR";
    const std::int64_t m = c == "AIR" ? 0 : g.amounts[i];
    if (click.button == Button::left && click.shift) {
        if (c == "AIR") return;
        std::int64_t left = 0;
        // When the hotbar can take at least one item, a single call covers all 36 slots; otherwise
        // the main rows are tried before the hotbar.
        if (board.if_get_item_left(c, m, 0, 9) < m) {
            left = board.get_item(c, m, 0, 36);
        } else {
            left = board.get_item(c, m, 9, 36);
            if (left > 0) left = board.get_item(c, left, 0, 9);
        }
        // Writes the remainder back, zero emptying the cell, and matches the recipe again.
        board.write_craft_cell(size, k, c, left);
        board.refresh.item_grid = true;
        board.mark_view(size);
        return;
    }
    // The returned flag is dropped, as crafting inputs do not count. Writes go through
    // write_craft_cell, so the result is matched again at once.
    stack_table(board, c, m, click,
                [&](const std::string& name, std::int64_t amount) { board.write_craft_cell(size, k, name, amount); });
}

void SlotClickActions::craft_result(SlotBoard& board, int size, const Click& click) {
    SlotBoard::CraftGrid& g = board.grid(size);
    // Name and amount are copied because consume matches the grid again and overwrites the result
    // cell.
    const std::string r = g.result_name;
    const std::int64_t q = g.result_amount;
    if (r == "AIR" || q <= 0) return;
    const std::string p = board.pointer_name;
    const std::int64_t a = board.pointer_empty() ? 0 : board.pointer_amount;
    // Runs once per click, however many batches are crafted.
    auto award = [&] { board.crafted.push_back(r); };
    auto take_into_slots = [&](std::int64_t total) {
        const std::int64_t left = board.get_item(r, total, 9, 36);
        if (left > 0) board.get_item(r, left, 0, 9);
        board.refresh.item_grid = true;
    };
    // The inputs are changed directly on the grid, so the result has to be recomputed afterwards.
    auto consume = [&](std::int64_t k) {
        CraftingRecipes::consume(g.names, g.amounts, g.size, k);
        board.recompute(size);
    };
    if (click.shift && click.button == Button::left) {
        const std::int64_t n = CraftingRecipes::max_craft_amount(g.names, g.amounts, g.size);
        // Starts from what the inputs allow and steps down until the whole yield fits. With 5
        // possible crafts of 4 items and room for 14, 20 and 16 fail and 12 fits, so 3 are made.
        std::int64_t k = n;
        while (k > 0 && board.if_get_item_left(r, k * q, 0, 36) != 0) --k;
        if (k <= 0) return;
        award();
        take_into_slots(k * q);
        consume(k);
        board.mark_view(size);
        return;
    }
    // Shift with another button crafts one batch into the slots, and only if it fits completely;
    // otherwise the inputs stay untouched.
    if (click.shift) {
        if (board.if_get_item_left(r, q, 0, 36) != 0) return;
        award();
        take_into_slots(q);
        consume(1);
        board.mark_view(size);
        return;
    }
    // A different or durable item cannot join the held stack, so the pointer must be empty.
    if (p != r || board.is_durable(r)) {
        if (a != 0) return;
        board.set_pointer(r, q);
        award();
        consume(1);
        board.refresh.name_label = true;
        return;
    }
    // A batch is taken whole or not at all. With a limit of 64 and a batch of 4, a pointer of 60
    // takes it, while one of 62 leaves grid and pointer as they are.
    if (a + q <= board.max_amount(r)) {
        board.set_pointer(r, a + q);
        award();
        consume(1);
    }
}

bool SlotClickActions::catalogue(SlotBoard& board, const std::string& c, const Click& click) {
    if (!board.creative || c == "AIR") return false;
    const std::string p = board.pointer_name;
    const std::int64_t a = board.pointer_empty() ? 0 : board.pointer_amount;
    const std::int64_t max_c = board.max_amount(c);
    switch (click.button) {
    case Button::left:
        if (click.shift) {
            // What does not fit in the hotbar is simply dropped, since the catalogue is not
            // reduced by taking from it.
            board.get_item(c, max_c, 0, 9);
            board.refresh.inventory = true;
            board.refresh.item_grid = true;
        } else if (a == 0) {
            // A durable item is handed out with its full amount, others one at a time; further
            // left clicks on the same item add one up to the limit, and a click on a different
            // item empties the pointer.
            board.set_pointer(c, board.is_durable(c) ? max_c : 1);
        } else if (p == c && !board.is_durable(c)) {
            if (a < max_c) board.set_pointer(p, a + 1);
        } else if (p != c) {
            board.set_pointer("AIR", 0);
        }
        break;
    case Button::right:
        // A durable item goes at once, others lose one; set_pointer turns a remaining 0 into
        // "AIR".
        if (a != 0) board.set_pointer(p, board.is_durable(p) ? 0 : a - 1);
        break;
    case Button::middle:
        if (a == 0) board.set_pointer(c, max_c);
        break;
    default:
        return false;
    }
    // The cell always shows its item, so the action counts.
    return true;
}

bool SlotClickActions::delete_cell(SlotBoard& board, const Click& click) {
    // The creative shift-click empties the 36 slots but leaves the pointer's stack alone; other
    // clicks empty only the pointer.
    if (click.shift && board.creative) {
        for (int n = 0; n < SlotBoard::SLOT_COUNT; ++n) board.write_slot(n, "AIR", 0);
        board.refresh.item_grid = true;
        board.refresh.inventory = true;
    } else {
        board.set_pointer("AIR", 0);
    }
    return true;
}

void SlotClickActions::gather(SlotBoard& board, int open_grid) {
    if (board.pointer_empty()) return;
    const std::string p = board.pointer_name;
    const std::int64_t a = board.pointer_amount;
    const std::int64_t max_p = board.max_amount(p);
    if (board.is_durable(p) || a >= max_p) return;
    // total + need stays equal to max_p throughout. With a limit of 64 and 50 held, need is 14: a
    // grid cell of 10 is emptied, then a cell of 6 gives 4 and keeps 2.
    std::int64_t need = max_p - a;
    std::int64_t total = a;
    // Checked explicitly, because grid() would answer 0 with the inventory grid and gather from a
    // grid that is not open.
    if (open_grid == 2 || open_grid == 3) {
        SlotBoard::CraftGrid& g = board.grid(open_grid);
        bool any = false;
        for (int cell : CraftingRecipes::grid_cells(open_grid)) {
            const auto i = static_cast<std::size_t>(cell);
            if (g.names[i] != p || g.amounts[i] <= 0 || need <= 0) continue;
            any = true;
            if (g.amounts[i] <= need) {
                total += g.amounts[i];
                need -= g.amounts[i];
                g.names[i] = "AIR";
                g.amounts[i] = 0;
            } else {
                g.amounts[i] -= need;
                total = max_p;
                need = 0;
            }
        }
        // Cells were edited directly, so one match after the loop brings the result up to date.
        if (any) board.recompute(open_grid);
    }
    if (need > 0) {
        // Asks first how much the slots hold, so the removal and the pointer's gain use the same
        // number.
        const std::int64_t r = board.if_clear_item_amount(p, need);
        if (r > 0) {
            board.clear_item(p, r);
            total += r;
        }
    }
    if (total > a) {
        board.set_pointer(p, total);
        board.refresh.item_grid = true;
        if (open_grid == 3)
            board.refresh.crafting_inventory = true;
        else
            board.refresh.inventory = true;
    }
}

bool SlotClickActions::act(SlotBoard& board, const Cell& cell, const Click& click) {
    // craft_result and delete_cell do not reject other buttons themselves, so without this filter
    // a wheel step would craft or delete.
    if (click.button != Button::left && click.button != Button::right && click.button != Button::middle) return false;
    switch (cell.kind) {
    case Kind::player_slot:
        return player_slot(board, cell.index, click);
    case Kind::craft_input:
        craft_input(board, cell.grid, cell.index, click);
        return false;
    case Kind::craft_result:
        craft_result(board, cell.grid, click);
        return false;
    case Kind::catalogue:
        return catalogue(board, cell.item, click);
    case Kind::delete_cell:
        return delete_cell(board, click);
    case Kind::armour:
        return false;
    }
    return false;
}

}  // namespace stratum
