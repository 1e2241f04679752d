#pragma once
// Every method that may travel through the entity-call relay, in one table:
// its name, the kinds it applies to, who may send it, the shape of its one
// argument, and how it is carried out. A call from a peer is checked against
// its row with the sender id its transport reports and dropped (and counted
// in Game::refused_entity_calls) when the row does not allow it; single
// player carries out its own calls through the same table.
//
// Every method that a later rule relays gets its row here, nowhere else.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "entities/EntityKind.h"
#include "platform/io/Value.h"

namespace stratum {

class Entity;
class Game;

// Who may send a call.
enum class CallSender {
    authority,  // the host (peer 1) only
    owner,      // the target player's own peer only
    // the target player's own peer when it calls the host, the host when it
    // calls a client: what a client says reaches the others through the host
    owner_then_host,
    any_peer,
    // the host, or the target player's own peer (a hit that peer computed)
    authority_or_owner,
};

// The shape of a call's one argument.
enum class CallArgument {
    map,   // a change set
    list,  // an argument list (possibly empty)
};

struct EntityCallRow {
    std::string_view name;
    EntityKindSet kinds;
    CallSender sender;
    CallArgument argument;
    void (*run)(Entity& target, const Value& argument);
    // For a call whose checks depend on who sent it: run in place of `run`,
    // with the sender's peer id.
    void (*run_from)(Entity& target, const Value& argument, std::int64_t sender_peer_id) = nullptr;
};

class EntityCallTable {
public:
    static std::span<const EntityCallRow> rows();
    // The row of a method name, nullptr when no method of that name travels.
    static const EntityCallRow* find(std::string_view name);

    enum class Outcome {
        carried_out,
        no_entity,        // the scene knows no live being of that uuid
        unknown_method,   // refused: no row
        wrong_kind,       // refused: the row does not apply to the target's kind
        sender_refused,   // refused: the row does not allow that sender
        bad_argument,     // refused: the argument has another shape
    };
    // A call that arrived from `sender_peer_id`. A refusal is counted under
    // the method's name; a call for a being not there (yet) is left to the
    // relay, which may replay it.
    static Outcome deliver(Game& game, std::int64_t sender_peer_id, const std::string& uuid,
                           const std::string& method, const Value& argument);
    // A call of this peer on its own scene (single player, or the host on its
    // own copy): the same checks with this peer as the sender.
    static Outcome call_here(Game& game, const std::string& uuid, const std::string& method, const Value& argument);
};

}  // namespace stratum
