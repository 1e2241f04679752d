#pragma once
// Spreading the pointer's stack over player slots and crafting inputs while
// a mouse button is held: the left button shares it evenly (the remainder to
// the cells that joined first, the excess over a full stack back on the
// pointer), the right button puts one into each cell, and in creative the
// middle button fills each cell with a full stack. Each time a cell joins,
// what the spread added is taken back and the whole spread computed again
// from the stack the pointer held when it began.
#include <cstdint>
#include <string>
#include <vector>

#include "calc/SlotBoard.h"
#include "calc/SlotClickActions.h"

namespace stratum {

class DragSpread {
public:
    enum class State { none, left, right, middle };
    using Cell = SlotClickActions::Cell;

    State state() const { return state_; }
    // "null", "left", "right" or "middle".
    std::string state_name() const;
    bool begun() const { return begun_; }
    const std::string& item() const { return item_; }
    std::int64_t total() const { return total_; }
    const std::vector<Cell>& members() const { return members_; }
    bool contains(const Cell& cell) const;

    // A press on a cell; true when it armed a spread.
    bool arm(const SlotBoard& board, const Cell& cell, SlotClickActions::Button button);
    // The pointer leaves a cell: an armed spread begins there.
    void leave(SlotBoard& board, const Cell& cell);
    // The pointer enters a cell: it joins a begun spread. Entering any cell
    // with no spread armed forgets the last spread's cells.
    void enter(SlotBoard& board, const Cell& cell);
    // The arming button is released: nothing more is spread; the cells stay
    // members until the next entry or the release on the pressed cell.
    void end();
    void clear_members();

    void compute(SlotBoard& board);

private:
    static bool takes_part(const Cell& cell);
    static bool same(const Cell& a, const Cell& b);
    static void read(const SlotBoard& board, const Cell& cell, std::string& name, std::int64_t& amount);
    static void write(SlotBoard& board, const Cell& cell, const std::string& name, std::int64_t amount);

    State state_ = State::none;
    bool begun_ = false;
    std::string item_ = "null";
    std::int64_t total_ = 0;
    std::vector<Cell> members_;
    // What the spread has added to each member, by member.
    std::vector<std::int64_t> added_;
};

}  // namespace stratum
