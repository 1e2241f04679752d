/*
 * Keeps the stacks that clicks move about and the rules for writing them. Slot transfers and
 * removals are computed by GameCalculator, which returns fresh lists that replace the board's own,
 * while single writes turn a stack with no amount into "AIR" with 0. A write to a crafting cell
 * matches its grid again, so the result follows the inputs; code that edits a grid directly has to
 * call recompute itself. Redraw flags are only ever raised here, so they add up over successive
 * calls.
 */
#include "calc/SlotBoard.h"

#include <algorithm>

#include "calc/GameCalculator.h"

namespace stratum {

// Looks at names alone, and only at the cells that belong to this grid's size.
bool SlotBoard::CraftGrid::empty() const {
    for (int c : CraftingRecipes::grid_cells(size))
        if (names[static_cast<std::size_t>(c)] != "AIR") return false;
    return true;
}

SlotBoard::SlotBoard() : names(SLOT_COUNT, "AIR"), amounts(SLOT_COUNT, 0) {}

SlotBoard::SlotBoard(Rules rules, const CraftingRecipes* recipes)
    : names(SLOT_COUNT, "AIR"), amounts(SLOT_COUNT, 0), rules_(std::move(rules)), recipes_(recipes) {}

// A missing rule or a limit of zero or less becomes 64, so callers can subtract from the limit and
// always work with a positive stack size.
std::int64_t SlotBoard::max_amount(const std::string& name) const {
    const std::int64_t m = rules_.max_amount ? rules_.max_amount(name) : 64;
    return m > 0 ? m : 64;
}

bool SlotBoard::is_durable(const std::string& name) const { return rules_.is_durable && rules_.is_durable(name); }

std::int64_t SlotBoard::get_item(const std::string& name, std::int64_t amount, int begin, int end) {
    // selected_slot is a public field that can hold any number, so it is brought into 0 to 8
    // before it is used as a hotbar index.
    const int selected = std::clamp(selected_slot, 0, HOTBAR_SIZE - 1);
    GameCalculator::GetItemResult r = GameCalculator::get_item(name, amount, begin, end, names, amounts,
                                                               is_durable(name), max_amount(name), selected);
    names = std::move(r.names);
    amounts = std::move(r.amounts);
    // Set only when something fitted; fold_back reads this flag to decide whether the screens need
    // redrawing.
    if (r.left < amount) refresh.item_grid = true;
    return r.left;
}

std::int64_t SlotBoard::if_get_item_left(const std::string& name, std::int64_t amount, int begin, int end) const {
    return GameCalculator::if_get_item_left(name, amount, begin, end, names, amounts, is_durable(name),
                                            max_amount(name));
}

// Raises no redraw flag, so the caller marks the views, as gather does.
std::int64_t SlotBoard::clear_item(const std::string& name, std::int64_t amount) {
    GameCalculator::ClearItemResult r = GameCalculator::clear_item(name, amount, names, amounts);
    names = std::move(r.names);
    amounts = std::move(r.amounts);
    return r.removed;
}

// Runs the same calculation as clear_item and drops the resulting lists, so the two agree on the
// amount.
std::int64_t SlotBoard::if_clear_item_amount(const std::string& name, std::int64_t amount) const {
    return GameCalculator::clear_item(name, amount, names, amounts).removed;
}

void SlotBoard::write_slot(int n, const std::string& name, std::int64_t amount) {
    if (n < 0 || n >= SLOT_COUNT || static_cast<std::size_t>(n) >= names.size()) return;
    // Either sign of emptiness is enough: writing "BREAD" with 0 to slot 3 stores "AIR" with 0 and
    // still marks hotbar cell 3.
    const bool empty = name == "AIR" || amount <= 0;
    names[static_cast<std::size_t>(n)] = empty ? "AIR" : name;
    amounts[static_cast<std::size_t>(n)] = empty ? 0 : amount;
    if (n < HOTBAR_SIZE) refresh.hotbar_cells.set(static_cast<std::size_t>(n));
}

void SlotBoard::set_pointer(const std::string& name, std::int64_t amount) {
    const bool empty = name == "AIR" || amount <= 0;
    pointer_name = empty ? "AIR" : name;
    pointer_amount = empty ? 0 : amount;
}

void SlotBoard::write_craft_cell(int size, int cell, const std::string& name, std::int64_t amount) {
    // Both grids share the row * 3 + column numbering, so the bound is 8 even for size 2, where
    // row 1, column 0 is cell 3.
    if (cell < 0 || cell > 8) return;
    CraftGrid& g = grid(size);
    const bool empty = name == "AIR" || amount <= 0;
    g.names[static_cast<std::size_t>(cell)] = empty ? "AIR" : name;
    g.amounts[static_cast<std::size_t>(cell)] = empty ? 0 : amount;
    recompute(size);
}

void SlotBoard::recompute(int size) {
    CraftGrid& g = grid(size);
    CraftingRecipes::Result r;
    if (recipes_) {
        // The match uses g.size, not the argument, because grid() answers any size other than 3
        // with the inventory grid.
        r = recipes_->match(
            g.names, g.size, [this](const std::string& n) { return is_durable(n); },
            [this](const std::string& n) { return max_amount(n); });
    }
    g.result_name = r.name;
    g.result_amount = r.amount;
}

void SlotBoard::mark_view(int size) {
    if (size == 3)
        refresh.crafting_inventory = true;
    else
        refresh.inventory = true;
}

std::vector<SlotBoard::Stack> SlotBoard::take_screen_items(int size) {
    std::vector<Stack> out;
    if (!pointer_empty()) out.push_back({pointer_name, pointer_amount});
    set_pointer("AIR", 0);
    CraftGrid& g = grid(size);
    // Grid stacks merge only with entries from this index on, so the pointer's stack stays
    // separate. A pointer with 5 BREAD and grid cells of 2 and 3 BREAD give two stacks of 5.
    const std::size_t first_grid_stack = out.size();
    for (int c : CraftingRecipes::grid_cells(g.size)) {
        const auto i = static_cast<std::size_t>(c);
        // Copied, because the cell is overwritten before the name is used.
        const std::string name = g.names[i];
        const std::int64_t amount = g.amounts[i];
        g.names[i] = "AIR";
        g.amounts[i] = 0;
        if (name == "AIR" || amount <= 0) continue;
        bool merged = false;
        for (std::size_t k = first_grid_stack; k < out.size() && !merged; ++k) {
            if (out[k].name != name) continue;
            out[k].amount += amount;
            merged = true;
        }
        if (!merged) out.push_back({name, amount});
    }
    recompute(size);
    return out;
}

std::vector<SlotBoard::Stack> SlotBoard::fold_back() {
    std::vector<Stack> loose;
    auto put_back = [&](const std::string& name, std::int64_t amount) {
        if (name == "AIR" || amount <= 0) return;
        const std::int64_t left = get_item(name, amount, 0, SLOT_COUNT);
        if (left > 0) loose.push_back({name, left});
    };
    // The pointer's stack goes first and so has first claim on free room; the inventory grid
    // follows, then the table grid.
    put_back(pointer_name, pointer_amount);
    set_pointer("AIR", 0);
    for (CraftGrid* g : {&inventory_grid, &table_grid}) {
        for (int c : CraftingRecipes::grid_cells(g->size)) {
            const auto i = static_cast<std::size_t>(c);
            const std::string name = g->names[i];
            const std::int64_t amount = g->amounts[i];
            g->names[i] = "AIR";
            g->amounts[i] = 0;
            put_back(name, amount);
        }
        recompute(g->size);
    }
    // The flag may already have been set by an earlier action; both screens are then marked even
    // if nothing moved here.
    if (!loose.empty() || refresh.item_grid) refresh.inventory = refresh.crafting_inventory = true;
    return loose;
}

}  // namespace stratum
