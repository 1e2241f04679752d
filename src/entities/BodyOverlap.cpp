/*
 * Finds which players and mobs overlap a sensor's box and reports the ones that were not there at
 * the previous look. The static find does the search, and update compares its result with the
 * remembered handles before replacing them. Each sensor needs its own object, since that memory
 * belongs to one box.
 */
#include "entities/BodyOverlap.h"

#include <algorithm>

#include "game/Game.h"

namespace stratum {

BodyBox BodyBox::of(const Entity& e) {
    // The body box is relative to the position: an arrow at (100, 50) with half size 4 covers 96
    // to 104 by 46 to 54.
    const std::array<double, 4> b = e.get_body_box();
    return {e.position.x + b[0], e.position.y + b[1], e.position.x + b[2], e.position.y + b[3]};
}

std::vector<Entity*> BodyOverlap::find(const Game& game, const BodyBox& box, const Entity* self) {
    std::vector<Entity*> out;
    for (const Node2D* container : {game.players, game.mobs, game.undead_mobs}) {
        if (!container) continue;
        const std::size_t n = container->get_child_count();
        for (std::size_t i = 0; i < n; ++i) {
            auto* e = dynamic_cast<Entity*>(container->get_child(i));
            if (!e || e == self || e->get_is_freed()) continue;
            if (BodyBox::of(*e).overlaps(box)) out.push_back(e);
        }
    }
    return out;
}

std::vector<Entity*> BodyOverlap::update(const Game& game, const BodyBox& box, const Entity* self) {
    std::vector<Entity*> now = find(game, box, self);
    std::vector<Entity*> entered;
    for (Entity* e : now) {
        const NodeHandle<Entity> h(e);
        if (std::find(overlapping_.begin(), overlapping_.end(), h) == overlapping_.end()) entered.push_back(e);
    }
    // Replaced only after the comparison. A body that left is forgotten here, so it counts as
    // entered when it returns.
    overlapping_.clear();
    for (Entity* e : now) overlapping_.emplace_back(e);
    return entered;
}

std::vector<Entity*> BodyOverlap::overlapping() const {
    std::vector<Entity*> out;
    for (const auto& h : overlapping_)
        if (Entity* e = h.get(); e && !e->get_is_freed()) out.push_back(e);
    return out;
}

}  // namespace stratum
