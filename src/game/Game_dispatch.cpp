// The host's dispatch of the beings' change sets. The kinds fill and correct
// their own change sets (the entities layer); this pass decides who is sent
// what: a player's owner never gets its own report back but for a
// correction, no client ever gets another client's block list or inventory,
// and a frozen player's changes wait until it moves again.
#include "game/Game.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

// Empties a change set keeping its storage: the next frame's changes fill
// the same entries without asking for new ones.
void empty_change_set(Value& changes) {
    if (changes.is_object()) {
        changes.clear();
    } else {
        changes = Value::object();
    }
}

}  // namespace

void Game::dispatch_all_entity_state_dict() {
    if (!is_host()) return;
    constexpr std::int64_t host = MultiplayerService::HOST_PEER_ID;
    // A copy: the players' own handling may not change who is entered, but a
    // pass must not depend on it.
    const EntityRegistry::PeerList peers = entities_.player_peer_dict();
    // The relay sends only to the peers entered in player_peer_dict ("others"
    // are the entered ones but this peer); a peer still joining gets each
    // being's whole state with its start instead.
    const bool has_clients = !entities_.peers_except({host}).empty();
    // The pass sends many calls: their names and peer lists are made once.
    static const std::string apply = "apply_changed_state_dict";
    static const Value others = "others";
    Value owner_and_host = Value::array({std::int64_t{0}, host});
    for (const auto& [peer, handle] : peers) {
        PlayerEntity* p = handle.get();
        if (!p || p->get_is_freed() || p->is_frozen) continue;
        if (!p->changed_state_dict.empty()) {
            // Sends the owner its correction, when one is due.
            p->rectify_changed_state_dict();
            // The host's copy takes a client's report; this takes the block
            // list and the inventory out of it.
            if (p->player_peer_id != host) p->apply_changed_state_dict(p->changed_state_dict);
            // Every entered peer but the owner and the host.
            if (entities_.player_peer_dict().size() > (p->player_peer_id == host ? 1u : 2u) &&
                !p->changed_state_dict.empty()) {
                owner_and_host[0] = p->player_peer_id;
                network().rpc_entity_func_by_uuid(p->uuid, apply, p->changed_state_dict, owner_and_host, false);
            }
            empty_change_set(p->changed_state_dict);
        }
        if (!p->only_server_change_state_dict.empty()) {
            // Every client, the owner included.
            if (has_clients)
                network().rpc_entity_func_by_uuid(p->uuid, apply, p->only_server_change_state_dict, others, true);
            empty_change_set(p->only_server_change_state_dict);
        }
    }
    entities_.visit_pruning([&](Entity& e) {
        if (e.entity_type == "player" || e.changed_state_dict.empty()) return;
        e.rectify_changed_state_dict();
        if (has_clients)
            network().rpc_entity_func_by_uuid(e.uuid, apply, e.changed_state_dict, others, true);
        empty_change_set(e.changed_state_dict);
    });
}

}  // namespace stratum
