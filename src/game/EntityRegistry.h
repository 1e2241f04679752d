#pragma once
// Every live being of the scene by uuid, the players by the peer that owns
// them, the beings waiting at the border of a chunk that is not ready, and the
// players' icons on the map. Every entry is a handle, so a being that is gone
// is never reached through a stale pointer. On the
// authority every being but the players is also listed in the entity_list of
// the chunk record it stands in; this part keeps those lists (and the save
// mark that comes with a change of them).
//
// Beside the map by uuid the same entries lie in one flat list, so the
// frame's walks over every being (the chunk check) read a packed array and
// skip the players without touching them.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/ChunkStore.h"
#include "game/Entity.h"
#include "game/PlayerEntity.h"
#include "platform/core/NodeHandle.h"

namespace stratum {

class EntityRegistry {
public:
    // A being's entry: its handle, and its place in the flat list.
    struct Entry {
        NodeHandle<Entity> handle;
        std::uint32_t slot = 0;
        Entity* get() const { return handle.get(); }
        NodeId id() const { return handle.id(); }
    };
    using Map = std::map<std::string, Entry>;
    // An entry of the flat list, in no particular order.
    struct Being {
        NodeHandle<Entity> handle;
        Map::iterator entry;
        // Players are left out of most walks: known at entry, so no walk reads their type.
        bool is_player = false;
        const std::string& uuid() const { return entry->first; }
    };

    explicit EntityRegistry(ChunkStore& chunks) : chunks_(chunks) {}
    EntityRegistry(const EntityRegistry&) = delete;
    EntityRegistry& operator=(const EntityRegistry&) = delete;

    // ---- by uuid ----
    void add(Entity& entity);
    // The being of a uuid, nullptr when it is gone.
    Entity* find(const std::string& uuid) const;
    bool erase(const std::string& uuid);
    // Drops the uuid's entry when it stands for this being, and its peer
    // entry when it is a player.
    void forget(const Entity& entity);
    std::size_t size() const { return entities_.size(); }
    Map::const_iterator begin() const { return entities_.begin(); }
    Map::const_iterator end() const { return entities_.end(); }
    // Each being still in the tree and not being freed, in uuid order; the
    // entries of the others are dropped on the way.
    template <class F>
    void visit_pruning(F&& each);
    // Every entry once, in no particular order (the uuid order is begin/end's).
    const std::vector<Being>& beings() const { return beings_; }

    // ---- players by peer (player_peer_dict), in the order they entered ----
    using PeerList = std::vector<std::pair<std::int64_t, NodeHandle<PlayerEntity>>>;
    // Enters a started player under its uuid and its player_peer_id; an
    // earlier entry of the same node (under another uuid) or of the same peer
    // is replaced.
    void enter_player(PlayerEntity& player);
    // The player of a peer, nullptr when there is none or it is gone.
    PlayerEntity* player_of_peer(std::int64_t peer_id) const;
    void drop_player_peer(std::int64_t peer_id);
    const PeerList& player_peer_dict() const { return player_peers_; }
    // The peer ids of player_peer_dict but those listed, in order.
    std::vector<std::int64_t> peers_except(std::initializer_list<std::int64_t> left_out) const;

    // ---- chunk lists ----
    // Lists a being in the record of its chunk_pos and marks the chunk to save.
    void list_in_chunk(Entity& entity);
    void unlist_from_chunk(Entity& entity);
    // Moves a being's listing from its chunk to `now` (loaded), marking both to save.
    void move_to_chunk(Entity& entity, GridPos now);

    // ---- waiting at a border ----
    void wait_for_chunk(GridPos chunk, const std::string& uuid);
    // The uuids waiting for a chunk, nullptr when none.
    const std::vector<std::string>* waiting_for(GridPos chunk) const;
    // The waiting uuids, which wait no longer.
    std::vector<std::string> take_waiting(GridPos chunk);

    // ---- the players' map icons, by player uuid ----
    void set_player_icon(const std::string& uuid, Node& icon) { player_icons_[uuid] = NodeHandle<Node>(&icon); }
    Node* player_icon(const std::string& uuid) const;
    void drop_player_icon(const std::string& uuid) { player_icons_.erase(uuid); }

private:
    // Drops an entry from the map and the flat list; the next entry after it.
    Map::iterator drop(Map::iterator it);
    // The slot + 1 of the entry last made for a node, by the node's index
    // (0: none known), so forget finds its entry without a walk of the map.
    std::uint32_t& slot_of_node(NodeId id);


    ChunkStore& chunks_;
    Map entities_;
    std::vector<Being> beings_;
    std::vector<std::uint32_t> slot_by_node_;
    PeerList player_peers_;
    std::map<GridPos, std::vector<std::string>> waiting_;
    std::map<std::string, NodeHandle<Node>> player_icons_;
};

template <class F>
void EntityRegistry::visit_pruning(F&& each) {
    for (auto it = entities_.begin(); it != entities_.end();) {
        Entity* e = it->second.get();
        if (!e || e->get_is_freed()) {
            it = drop(it);
            continue;
        }
        each(*e);
        ++it;
    }
}

}  // namespace stratum
