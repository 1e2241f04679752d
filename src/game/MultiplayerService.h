#pragma once
// What the scene needs of the network: this peer's id, the entity-call relay,
// the host's side of the join, the requests a client sends to the host, and
// the forwarding of new entities to the clients. The multiplayer layer
// derives from this; the class itself is the single-player network: peer 1,
// no server, and a relay that delivers nothing.
#include <cstdint>
#include <string>

#include "game/GridPos.h"
#include "platform/io/Value.h"
#include "world/BlockLayer.h"

namespace stratum {

class Game;

class MultiplayerService {
public:
    static constexpr std::int64_t HOST_PEER_ID = 1;

    virtual ~MultiplayerService() = default;

    virtual std::int64_t get_own_peer_id() const { return HOST_PEER_ID; }

    // Calls the method of the entity with that uuid on other peers; with
    // is_to_send the list names the receivers, else the peers left out.
    // peer_id_list is a list of ids or the text "others". Only peers entered
    // in the scene's player_peer_dict receive (a peer still joining gets the
    // whole state with its start).
    virtual void rpc_entity_func_by_uuid(const std::string& /*uuid*/, const std::string& /*rpc_func_name*/,
                                         const Value& /*args*/, const Value& /*peer_id_list*/,
                                         bool /*is_to_send*/) {}

    // Opens the server; false (and is_muti_mode untouched) when it cannot.
    virtual bool start_server(Game&) { return false; }
    // Closes the peer and frees the other peers' players (a host leaving).
    virtual void clear_connections(Game&) {}
    // The host stops announcing its world on the local network.
    virtual void stop_announcing() {}

    // The local player of a client or host has started: every peer (this one
    // ignores its own) makes its copy of that peer's player.
    virtual void send_create_new_peer_player(std::int64_t /*peer_id*/) {}

    // A new entity made on the host, sent to every client first.
    virtual void send_create_entity(const Value& /*args*/) {}

    // The host's world time to every other peer (every 1000 ticks); each sets
    // its clock, and with is_fresh relights everything.
    virtual void reply_for_world_info(std::int64_t /*tick_timer*/, std::int64_t /*world_day*/,
                                      double /*cloud_offset*/, bool /*is_fresh*/) {}

    // --- blocks ---
    // The host's change of a cell, run as Game::set_block on every client.
    virtual void send_set_block(GridPos /*cell*/, std::int64_t /*block_id*/, BlockLayer /*layer*/,
                                bool /*is_pre_load*/) {}
    // The host asks every other peer to relight a chunk whose blocks changed
    // (unreliable delivery: a lost relight is made good by the next one).
    virtual void send_update_chunk_light_by_pos(GridPos /*chunk_pos*/) {}
    // --- end of blocks ---

    // ---- a client's requests to the host ----
    virtual void request_for_world_info(std::int64_t /*client_peer_id*/, bool /*is_fresh*/) {}
    virtual void request_for_player_info(std::int64_t /*client_peer_id*/, const std::string& /*player_name*/) {}
    virtual void request_for_update_player_inventory(std::int64_t /*client_peer_id*/,
                                                     const std::string& /*player_name*/) {}
    virtual void request_for_update_chunk(std::int64_t /*client_peer_id*/, bool /*is_init*/, std::int64_t /*x_chunk*/,
                                          std::int64_t /*y_chunk*/) {}
};

}  // namespace stratum
