/*
 * Turns a pointer position into the point and cell the local player can act on. aimed_point picks
 * between the raw pointer and restricted_point, which samples the solid layer along a line from
 * the head; set_block_selection_pos then stores the resulting cell on the player.
 */
#include "ui/BlockSelection.h"

#include <cmath>

#include "game/Game.h"
#include "platform/util/Text.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

// Id 0 counts as empty, and blocks flagged untouchable let the walk continue.
bool stops_walk(const Game& game, Vector2 point) {
    const std::int64_t id = game.get_block_id(BlockSelection::cell_of(point), BlockLayer::solid);
    return id != 0 && !static_load().get_is_untouchable_by_id(id);
}

}  // namespace

GridPos BlockSelection::cell_of(Vector2 point) { return {pixel_to_cell(point.x), pixel_to_cell(point.y)}; }

Vector2 BlockSelection::restricted_point(const Game& game, Vector2 feet, Vector2 target) {
    const Vector2 head{feet.x, feet.y - HEAD_HEIGHT};
    const Vector2 body{feet.x, feet.y - BODY_HEIGHT};
    const Vector2 d{target.x - head.x, target.y - head.y};
    const double length = std::hypot(d.x, d.y);
    // Written as a negation so that NaN is caught as well; past this line, dividing by length is
    // valid.
    if (!(length > 0.0) || !std::isfinite(length)) return target;
    // A pointer far outside the world still ends the walk within its reach.
    const auto steps = static_cast<std::int64_t>(std::floor(std::min(length, 1.0e6) / STEP));
    // Perpendicular to the walk and STEP long, so the two side samples lie 5 px either side of the
    // centre one.
    const Vector2 side{d.y / length * STEP, -d.x / length * STEP};
    for (std::int64_t i = 0; i < steps; ++i) {
        const double f = STEP * static_cast<double>(i) / length;
        const Vector2 q{head.x + d.x * f, head.y + d.y * f};
        for (const Vector2 p : {q, Vector2{q.x + side.x, q.y + side.y}, Vector2{q.x - side.x, q.y - side.y}}) {
            if (stops_walk(game, p)) return p;
            // Reach is measured from the body's centre, not from the head where the walk starts,
            // so it extends differently upward and downward.
            if (std::hypot(p.x - body.x, p.y - body.y) > REACH) return p;
        }
    }
    return target;
}

Vector2 BlockSelection::get_restricted_block_selection_pos(const Game& game, Vector2 target) {
    const PlayerEntity* p = game.get_local_player();
    return p ? restricted_point(game, p->position, target) : target;
}

Vector2 BlockSelection::aimed_point(const Game& game, Vector2 pointer_world) {
    const PlayerEntity* p = game.get_local_player();
    if (!p || p->gamemode == "creative") return pointer_world;
    return restricted_point(game, p->position, pointer_world);
}

void BlockSelection::set_block_selection_pos(Game& game, Vector2 pos, bool is_timer_refresh) {
    const GridPos cell = cell_of(pos);
    if (PlayerEntity* p = game.get_local_player(); p && p->selected_block_pos != cell) p->selected_block_pos = cell;
    if (is_timer_refresh) game.interface_state().block_selection_timer = StaticLoad::BLOCK_SELECTION_TIME;
}

}  // namespace stratum
