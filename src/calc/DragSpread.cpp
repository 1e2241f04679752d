/*
 * Carries a drag through arm, leave, enter and end. Arming only records the button; the first
 * leave fixes the item and total from the pointer and makes that cell the first member, and each
 * fitting new cell entered later is appended. Both then call compute, which rewrites cells on the
 * board and, for left and right, the pointer. The lists members_ and added_ run in parallel, so
 * they must grow and shrink together.
 */
#include "calc/DragSpread.h"

namespace stratum {

using Kind = SlotClickActions::Kind;
using Button = SlotClickActions::Button;

std::string DragSpread::state_name() const {
    switch (state_) {
    case State::left:
        return "left";
    case State::right:
        return "right";
    case State::middle:
        return "middle";
    case State::none:
        break;
    }
    return "null";
}

bool DragSpread::takes_part(const Cell& cell) {
    return cell.kind == Kind::player_slot || cell.kind == Kind::craft_input;
}

// The grid counts only for crafting inputs; player slots match on their index alone.
bool DragSpread::same(const Cell& a, const Cell& b) {
    return a.kind == b.kind && a.index == b.index && (a.kind != Kind::craft_input || a.grid == b.grid);
}

bool DragSpread::contains(const Cell& cell) const {
    for (const Cell& m : members_)
        if (same(m, cell)) return true;
    return false;
}

// A cell out of range or of another kind reads as AIR with 0, as does a stack without a positive
// amount, so callers can test for empty by name alone.
void DragSpread::read(const SlotBoard& board, const Cell& cell, std::string& name, std::int64_t& amount) {
    name = "AIR";
    amount = 0;
    if (cell.kind == Kind::player_slot) {
        if (cell.index < 0 || cell.index >= SlotBoard::SLOT_COUNT) return;
        const auto i = static_cast<std::size_t>(cell.index);
        name = board.names[i];
        amount = board.amounts[i];
    } else if (cell.kind == Kind::craft_input) {
        if (cell.index < 0 || cell.index > 8) return;
        const SlotBoard::CraftGrid& g = cell.grid == 3 ? board.table_grid : board.inventory_grid;
        const auto i = static_cast<std::size_t>(cell.index);
        name = g.names[i];
        amount = g.amounts[i];
    }
    if (amount <= 0) name = "AIR", amount = 0;
}

void DragSpread::write(SlotBoard& board, const Cell& cell, const std::string& name, std::int64_t amount) {
    if (cell.kind == Kind::player_slot) {
        board.write_slot(cell.index, name, amount);
        if (cell.index < SlotBoard::HOTBAR_SIZE) board.refresh.item_grid = true;
    } else if (cell.kind == Kind::craft_input) {
        board.write_craft_cell(cell.grid, cell.index, name, amount);
    }
}

bool DragSpread::arm(const SlotBoard& board, const Cell& cell, Button button) {
    // While one button's spread is armed, a press of another is refused until end resets the
    // state.
    if (!takes_part(cell) || board.pointer_empty() || state_ != State::none) return false;
    std::string name;
    std::int64_t amount = 0;
    read(board, cell, name, amount);
    if (name != "AIR" && name != board.pointer_name) return false;
    if (button == Button::left)
        state_ = State::left;
    else if (button == Button::right)
        state_ = State::right;
    else if (button == Button::middle && board.creative)
        state_ = State::middle;
    else
        return false;
    begun_ = false;
    item_ = "null";
    return true;
}

void DragSpread::leave(SlotBoard& board, const Cell& cell) {
    if (state_ == State::none || begun_ || !takes_part(cell) || board.pointer_empty()) return;
    // Sharing out a durable item would split its durability; the middle button writes whole
    // stacks, so it may go on.
    if (board.is_durable(board.pointer_name) && state_ != State::middle) return;
    begun_ = true;
    item_ = board.pointer_name;
    // Saved before compute changes the pointer, because every later share is worked out from this
    // total.
    total_ = board.pointer_amount;
    members_.assign(1, cell);
    added_.assign(1, 0);
    compute(board);
}

void DragSpread::enter(SlotBoard& board, const Cell& cell) {
    if (state_ == State::none) {
        clear_members();
        return;
    }
    // A cell crossed twice joins once, or it would get two shares.
    if (!begun_ || !takes_part(cell) || contains(cell)) return;
    std::string name;
    std::int64_t amount = 0;
    read(board, cell, name, amount);
    if (name != "AIR" && name != item_) return;
    members_.push_back(cell);
    added_.push_back(0);
    compute(board);
}

void DragSpread::end() {
    state_ = State::none;
    begun_ = false;
    item_ = "null";
}

void DragSpread::clear_members() {
    members_.clear();
    added_.clear();
}

void DragSpread::compute(SlotBoard& board) {
    if (members_.empty() || item_ == "null") return;
    const std::int64_t max = board.max_amount(item_);
    // Earlier shares come off first, so the amounts read below no longer include them. The middle
    // button records nothing in added_, so it has nothing to take back.
    if (state_ != State::middle) {
        for (std::size_t i = 0; i < members_.size(); ++i) {
            if (added_[i] == 0) continue;
            std::string name;
            std::int64_t amount = 0;
            read(board, members_[i], name, amount);
            write(board, members_[i], item_, amount - added_[i]);
            added_[i] = 0;
        }
    }
    const auto size = static_cast<std::int64_t>(members_.size());
    if (state_ == State::left) {
        const std::int64_t share = total_ / size;
        const std::int64_t remainder = total_ % size;
        std::int64_t rest = 0;
        for (std::size_t i = 0; i < members_.size(); ++i) {
            // A total of 10 over 3 cells gives share 3 and remainder 1, so the portions are 4, 3
            // and 3.
            std::int64_t portion = share + (static_cast<std::int64_t>(i) < remainder ? 1 : 0);
            // With 2 items over 3 cells the third portion is 0, and so would be any after it.
            if (portion == 0) break;
            std::string name;
            std::int64_t amount = 0;
            read(board, members_[i], name, amount);
            std::int64_t next = amount + portion;
            // With max 64, a cell holding 63 and a portion of 3, next is 66: 2 go to rest and
            // portion drops to 1, so added_ records only what the cell took.
            if (next > max) {
                rest += next - max;
                portion -= next - max;
                next = max;
            }
            added_[i] = portion;
            if (next != amount) write(board, members_[i], item_, next);
        }
        board.set_pointer(item_, rest);
    } else if (state_ == State::right) {
        std::int64_t remaining = total_;
        for (std::size_t i = 0; i < members_.size() && remaining > 0; ++i) {
            std::string name;
            std::int64_t amount = 0;
            read(board, members_[i], name, amount);
            // A full cell uses up nothing, leaving its item for later cells or the pointer.
            if (amount >= max) continue;
            write(board, members_[i], item_, amount + 1);
            added_[i] = 1;
            --remaining;
        }
        board.set_pointer(item_, remaining);
    } else if (state_ == State::middle && board.creative) {
        // Only the newest member is written, as the earlier ones were filled when they joined; the
        // pointer keeps its stack.
        write(board, members_.back(), item_, max);
    }
}

}  // namespace stratum
