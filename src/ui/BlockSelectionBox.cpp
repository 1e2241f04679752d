/*
 * Drives and draws the selection frame. Each update first settles the opacity from the mode and
 * the shared timer in the interface state, then aims, stores the selected cell on the player and
 * moves the box there; draw only reads the results. The game and texture cache are held by
 * reference and must outlive the box.
 */
#include "ui/BlockSelectionBox.h"

#include <algorithm>
#include <string>

#include "game/Game.h"
#include "platform/gfx/DrawContext.h"
#include "ui/BlockSelection.h"
#include "ui/TextureCache.h"
#include "world/StaticLoad.h"

namespace stratum {

BlockSelectionBox::BlockSelectionBox(Game& game, TextureCache& textures)
    : Node2D("BlockSelectionUI"), game_(game), textures_(textures) {
    z_index = 10;
}

void BlockSelectionBox::place_on(GridPos cell) {
    cell_ = cell;
    position = Game::get_cell_centre(cell);
}

double BlockSelectionBox::opacity_for(const std::string& mode, double& timer, bool is_input_frozen, double dt,
                                      double current) {
    if (mode == "always_show") return 1.0;
    if (mode == "never_show") return 0.0;
    if (mode != "show_when_changing") return current;
    // An open screen hides the box at once.
    if (is_input_frozen) timer = 0.0;
    const double fade = StaticLoad::BLOCK_SELECTION_DISAPPEAR_TIME;
    // Full while more than the fade time is left, then linear: half the fade time left gives 0.5.
    // It is computed before dt is taken off, so a timer just restarted shows in full even on a
    // long frame.
    const double result = timer > fade ? 1.0 : timer > 0.0 ? timer / fade : 0.0;
    if (timer > 0.0) timer -= dt;
    return result;
}

void BlockSelectionBox::update(Game& game, Vector2 pointer_world, double dt) {
    InterfaceState& ui = game.interface_state();
    opacity = opacity_for(game.block_selection_box, ui.block_selection_timer, ui.is_input_frozen, dt, opacity);
    const Vector2 at = BlockSelection::aimed_point(game, pointer_world);
    // Passing false leaves the timer alone; restarting it every frame would keep the box from ever
    // fading.
    BlockSelection::set_block_selection_pos(game, at, false);
    place_on(BlockSelection::cell_of(at));
}

void BlockSelectionBox::draw(DrawContext& context) {
    if (!is_shown() || opacity <= 0.0) return;
    // It takes its cell's light, but never so little that it is lost in the dark.
    const Color light = game_.light_tint_at(position);
    // Each channel is raised to at least 0.45: a light of 0.1 becomes 0.45, while 0.8 stays.
    const auto lit = [](float level) { return std::max(level, 0.45f); };
    const Color tint(lit(light.r), lit(light.g), lit(light.b), static_cast<float>(opacity));
    // Coordinates are relative to the node, which place_on puts at the cell's centre.
    const RectF box{-25.0f, -25.0f, 50.0f, 50.0f};
    // A dark rim keeps the box readable on dark blocks and in the dark.
    context.draw_rect_outline(box, Color(0.0f, 0.0f, 0.0f, 0.75f * tint.a), 3.0f);
    if (const TexturePtr& t = textures_.file(context, "Textures/GUI/block_selection.png")) {
        context.draw_texture(*t, box, tint);
    } else {
        // Without a texture a thin outline, 2 px inside the box, stands in for it.
        context.draw_rect_outline({-23.0f, -23.0f, 46.0f, 46.0f}, tint, 1.0f);
    }
}

}  // namespace stratum
