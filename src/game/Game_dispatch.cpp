// The host's dispatch of the beings' change sets. The kinds fill and correct
// their own change sets (the entities layer); this pass decides who is sent
// what: a player's owner never gets its own report back but for a
// correction, no client ever gets another client's block list or inventory,
// and a frozen player's changes wait until it moves again.
#include "game/Game.h"
#include "world/StaticLoad.h"

namespace stratum {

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
                !p->changed_state_dict.empty())
                network().rpc_entity_func_by_uuid(p->uuid, "apply_changed_state_dict", p->changed_state_dict,
                                                  Value::array({p->player_peer_id, host}), false);
            p->changed_state_dict = Value::object();
        }
        if (!p->only_server_change_state_dict.empty()) {
            // Every client, the owner included.
            if (has_clients)
                network().rpc_entity_func_by_uuid(p->uuid, "apply_changed_state_dict",
                                                  p->only_server_change_state_dict, "others", true);
            p->only_server_change_state_dict = Value::object();
        }
    }
    entities_.visit_pruning([&](Entity& e) {
        if (e.entity_type == "player" || e.changed_state_dict.empty()) return;
        e.rectify_changed_state_dict();
        if (has_clients)
            network().rpc_entity_func_by_uuid(e.uuid, "apply_changed_state_dict", e.changed_state_dict, "others", true);
        e.changed_state_dict = Value::object();
    });
}

}  // namespace stratum
