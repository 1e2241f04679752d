#include "entities/EntityCallTable.h"

#include <array>

#include "entities/Player.h"
#include "game/Game.h"

namespace stratum {

namespace {

void run_set_changed_state_dict(Entity& target, const Value& changes) {
    if (auto* p = dynamic_cast<Player*>(&target)) p->set_changed_state_dict(changes);
}

void run_apply_changed_state_dict(Entity& target, const Value& changes) { target.apply_changed_state_dict(changes); }

void run_destroy_entity(Entity& target, const Value& args) { target.destroy_entity(args); }

constexpr std::array<EntityCallRow, 3> ROWS{{
    // A player's change set, from its own peer to the host.
    {"set_changed_state_dict", {EntityKind::player}, CallSender::owner, CallArgument::map, run_set_changed_state_dict},
    // The host's change sets and corrections, to the clients.
    {"apply_changed_state_dict", EntityKindSet::all(), CallSender::authority, CallArgument::map,
     run_apply_changed_state_dict},
    // The host removes an item, arrow or mob everywhere (a player leaves otherwise).
    {"destroy_entity", EntityKindSet::beings_but_players(), CallSender::authority, CallArgument::list,
     run_destroy_entity},
}};

bool sender_allowed(CallSender sender, std::int64_t sender_peer_id, const Entity& target) {
    switch (sender) {
        case CallSender::authority:
            return sender_peer_id == MultiplayerService::HOST_PEER_ID;
        case CallSender::owner: {
            const auto* p = dynamic_cast<const PlayerEntity*>(&target);
            return p && p->player_peer_id == sender_peer_id;
        }
        case CallSender::any_peer:
            return true;
    }
    return false;
}

bool argument_fits(CallArgument shape, const Value& argument) {
    return shape == CallArgument::map ? argument.is_object() : argument.is_array();
}

}  // namespace

std::span<const EntityCallRow> EntityCallTable::rows() { return ROWS; }

const EntityCallRow* EntityCallTable::find(std::string_view name) {
    for (const EntityCallRow& row : ROWS)
        if (row.name == name) return &row;
    return nullptr;
}

EntityCallTable::Outcome EntityCallTable::deliver(Game& game, std::int64_t sender_peer_id, const std::string& uuid,
                                                  const std::string& method, const Value& argument) {
    auto refuse = [&](Outcome why) {
        ++game.refused_entity_calls[method];
        return why;
    };
    const EntityCallRow* row = find(method);
    if (!row) return refuse(Outcome::unknown_method);
    Entity* target = game.get_entity(uuid);
    if (!target || target->get_is_freed()) return Outcome::no_entity;
    const auto kind = entity_kind_of(target->entity_type);
    if (!kind || !row->kinds.contains(*kind)) return refuse(Outcome::wrong_kind);
    if (!sender_allowed(row->sender, sender_peer_id, *target)) return refuse(Outcome::sender_refused);
    if (!argument_fits(row->argument, argument)) return refuse(Outcome::bad_argument);
    row->run(*target, argument);
    return Outcome::carried_out;
}

EntityCallTable::Outcome EntityCallTable::call_here(Game& game, const std::string& uuid, const std::string& method,
                                                    const Value& argument) {
    return deliver(game, game.own_peer_id(), uuid, method, argument);
}

}  // namespace stratum
