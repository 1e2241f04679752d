#pragma once
// BlockSelection: the cell the local player aims at. In survival a world
// action reaches only as far as a walk from the head toward the pointer
// goes: the walk stops inside the first block of the solid layer that a body
// cannot pass (an 11 px wide line, so no corner gap lets it through) or just
// beyond 250 px from the body's centre. In creative the pointer itself is
// aimed at. The box that shows the selection is BlockSelectionBox.
#include "game/GridPos.h"
#include "platform/core/Vector2.h"

namespace stratum {

class Game;

class BlockSelection {
public:
    static constexpr double REACH = 250.0;
    static constexpr double STEP = 5.0;
    // Above the feet: the head, and the body's centre.
    static constexpr double HEAD_HEIGHT = 60.0;
    static constexpr double BODY_HEIGHT = 24.0;

    // The point reachable from a player standing at `feet` on the way to
    // `target` (both world pixels).
    static Vector2 restricted_point(const Game& game, Vector2 feet, Vector2 target);
    // For the local player; the target itself without one.
    static Vector2 get_restricted_block_selection_pos(const Game& game, Vector2 target);
    // What the local player's world actions aim at: the pointer in creative,
    // its reach-limited point otherwise.
    static Vector2 aimed_point(const Game& game, Vector2 pointer_world);
    // The cell that holds a point, toward minus infinity on both axes.
    static GridPos cell_of(Vector2 point);
    // Makes the cell of `pos` the local player's selected cell; with
    // refresh the box's time to show starts again.
    static void set_block_selection_pos(Game& game, Vector2 pos, bool is_timer_refresh);
};

}  // namespace stratum
