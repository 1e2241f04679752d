#pragma once
// Where the dropped stacks of broken blocks go. The scene hands each stack to
// its sink; the entity layer installs one that makes the dropped items. The
// class itself makes them through the scene's entity factory: a world's fall
// by Game::create_entity (only where the chunk of the spot has a record, and
// sent on by the host), a player's break on this peer alone.
#include <cstdint>
#include <string>

#include "platform/core/Vector2.h"
#include "platform/io/Value.h"

namespace stratum {

class Game;
class PlayerEntity;

class DropSink {
public:
    struct ItemDrop {
        std::string name;
        std::int64_t amount = 0;
        Vector2 position;  // pixels
        Vector2 velocity;  // pixels per second; only the horizontal part travels
        double no_collect_time = 0.0;
        std::string uuid;
        // ["item", name, position, amount, horizontal speed, no-collect time, uuid]
        Value to_create_args() const;
    };

    virtual ~DropSink() = default;

    // A stack of a block the world felled; made only where a chunk record
    // holds the spot.
    virtual void create_item(Game& game, const ItemDrop& drop);
    // A stack of a block a player broke, made on this peer alone for that
    // player (the queue relays it to the other peers), wherever it lies.
    virtual void summon_item(Game& game, PlayerEntity& breaker, const ItemDrop& drop);
};

}  // namespace stratum
