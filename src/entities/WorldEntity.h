#pragma once
// The shared body of the beings the authority simulates (dropped items,
// arrows, mobs): the host finds their changed keys, corrects reported
// positions and sends them to every client; a client applies what it gets,
// gliding to received positions. A kind names its keys (update_state_dict)
// and how a received key sets its field (set_state_field).
#include <string>

#include "entities/PositionGlide.h"
#include "game/Entity.h"

namespace stratum {

class WorldEntity : public Entity {
public:
    using Entity::Entity;

    // Refreshes state_dict, only on the host of a multiplayer game.
    void update_local_state_dict();
    // Finds the changed keys, only on the host of a multiplayer game.
    void update_local_changed_state_dict();
    // The position test: a reported position too far from this one is replaced.
    void rectify_changed_state_dict() override;
    // "position" glides; any other key sets its field.
    void apply_changed_state_dict(const Value& changes) override;

    // The glide to the last received position advances.
    void process(double dt) override;

protected:
    // A received key other than "position"; unknown keys and values of the
    // wrong shape change nothing.
    virtual void set_state_field(const std::string& key, const Value& value);

private:
    PositionGlide glide_;
};

}  // namespace stratum
