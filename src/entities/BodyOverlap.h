#pragma once
// What a sensor of a being (a sword's sweep area, an arrow's head) touches
// among the bodies that can be struck: the players and the mobs of its scene.
// Items and arrows are never struck, so they are not looked at. Each update
// compares the boxes once and reports what entered since the last one; the
// bodies it keeps are handles, so a freed body simply drops out.
#include <array>
#include <vector>

#include "game/Entity.h"
#include "platform/core/NodeHandle.h"

namespace stratum {

class Game;

// A box in world pixels.
struct BodyBox {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool overlaps(const BodyBox& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
    // An entity's body where it stands.
    static BodyBox of(const Entity& e);
};

class BodyOverlap {
public:
    // The bodies whose box overlaps `box`, players first in the order they
    // stand in their container, then mobs, then undead mobs; never `self`,
    // nor a body being freed.
    static std::vector<Entity*> find(const Game& game, const BodyBox& box, const Entity* self);

    // Looks again; gives the bodies that overlap now and did not before, in
    // the order find gives them.
    std::vector<Entity*> update(const Game& game, const BodyBox& box, const Entity* self);
    // What overlapped at the last update, still alive.
    std::vector<Entity*> overlapping() const;
    void clear() { overlapping_.clear(); }

private:
    std::vector<NodeHandle<Entity>> overlapping_;
};

}  // namespace stratum
