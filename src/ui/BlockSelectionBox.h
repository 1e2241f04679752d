#pragma once
// BlockSelectionBox: the frame drawn on the selected cell, in the world's
// space. Its opacity carries the fade of the mode "show_when_changing"; it
// is hidden apart from that while a sword is selected and with the HUD. It
// takes the light of its cell, as everything drawn over the world does.
#include "game/GridPos.h"
#include "platform/core/Node2D.h"
#include "platform/core/Vector2.h"

namespace stratum {

class Game;
class TextureCache;

class BlockSelectionBox : public Node2D {
public:
    BlockSelectionBox(Game& game, TextureCache& textures);

    // Centres the box on a cell.
    void place_on(GridPos cell);
    GridPos cell() const { return cell_; }
    double opacity = 0.0;
    // Hidden while a sword is selected, and with the HUD.
    bool is_sword_hidden = false;
    bool is_hud_hidden = false;
    bool is_shown() const { return !is_sword_hidden && !is_hud_hidden; }

    // The opacity of a mode for the timer as it stands; the timer then loses
    // dt when positive. Any unknown mode keeps `current`.
    static double opacity_for(const std::string& mode, double& timer, bool is_input_frozen, double dt,
                              double current);

    // The frame step: the opacity by mode, then the selected cell from the
    // pointer (the pointer in creative, its reach-limited point otherwise).
    void update(Game& game, Vector2 pointer_world, double dt);

    void draw(DrawContext& context) override;

private:
    Game& game_;
    TextureCache& textures_;
    GridPos cell_;
};

}  // namespace stratum
