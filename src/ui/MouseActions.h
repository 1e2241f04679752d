#pragma once
// MouseActions: the mouse buttons held over the world, once a frame. The
// left button breaks (a timer in survival, at once every frame in
// creative), punches a being in an empty cell with the bare hand, or swings
// a sword; the right one eats, draws the bow or places the held block on
// every frame it is held; letting it go fires the bow or stops eating.
// Placing asks the scene's check_place_block_state first (the player's place_block).
#include <string>

#include "game/GridPos.h"
#include "platform/core/Vector2.h"
#include "platform/io/Value.h"
#include "world/BlockLayer.h"

namespace stratum {

class Game;
class Input;
class Player;
class WindowInterface;

class MouseActions {
public:
    MouseActions(WindowInterface& owner, Input& input);

    void process_mouse_action(Game& game);
    // The bare-hand punch at a cell: the first being there is hit, at most
    // once a second; true when one was.
    bool bare_hand_punch(Game& game, GridPos cell);

    // The cell a being stands in: the one just above the floor its feet
    // rest on (a position on a cell's top edge belongs to the cell above).
    static GridPos standing_cell(Vector2 feet);

    // The operations the buttons share with the touch controls.
    static bool is_sword(const std::string& item);
    static bool is_food(const std::string& item);
    // A swing, when the last one has cooled down.
    static void swing_sword(Player& p);
    // Eating starts (not in creative, not when full).
    static void start_eating(Player& p);
    static void stop_eating(Player& p);
    // The bow in the selected slot is drawn (in survival only with an arrow).
    static void draw_bow(Player& p);
    // A drawn bow is let go: the arrow flies when it was drawn at all.
    void fire_bow(Game& game, Player& p);
    // One frame more of the survival break on the selected cell.
    static void add_break_time(Game& game, Player& p);
    // The break starts over: its time and its overlay.
    static void restart_break(Game& game, Player& p);

private:
    void release_right(Game& game, Player& p);
    void hold_left(Game& game, Player& p, GridPos c0, GridPos c);
    void hold_right(Game& game, Player& p, GridPos c0, GridPos c);

    WindowInterface& owner_;
    Input& input_;
    bool right_held_ = false;  // on the last frame with no screen open
};

}  // namespace stratum
