#pragma once
// What saving a player asks of it. The player implements it.
#include <string>

#include "world/PlayerRecord.h"

namespace stratum {

class PlayerSaveView {
public:
    virtual ~PlayerSaveView() = default;

    virtual std::string get_player_name() const = 0;
    virtual bool get_is_dead() const = 0;
    // Back at the spawn with full health and hunger, without the animation.
    virtual void respawn_without_animation() = 0;
    virtual void set_is_flying(bool is_flying) = 0;
    // The player's current ten saved fields.
    virtual PlayerRecord get_player_record() const = 0;
};

}  // namespace stratum
