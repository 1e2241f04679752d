/*
 * Keeps three views of the same beings in step: the map by uuid, the packed list, and a table from
 * node index to list slot. Entries come in through add and go out through drop, which erase,
 * forget and enter_player share, so each map entry has exactly one list slot and knows its number.
 * The slot table is only a hint that may go stale, so forget checks it before trusting it. The
 * peer list, the chunk lists and the waiting lists stand apart, and erase touches none of them.
 */
#include "game/EntityRegistry.h"

#include <algorithm>

namespace stratum {

void EntityRegistry::add(Entity& entity) {
    const auto [it, added] = entities_.try_emplace(entity.uuid);
    // A uuid already present is taken over by the new node: the map entry and its slot stay, and
    // only the handle and the player mark change.
    it->second.handle = NodeHandle<Entity>(&entity);
    const bool is_player = entity.entity_type == "player";
    if (!added) {
        beings_[it->second.slot].handle = it->second.handle;
        beings_[it->second.slot].is_player = is_player;
        slot_of_node(it->second.id()) = it->second.slot + 1;
        return;
    }
    it->second.slot = static_cast<std::uint32_t>(beings_.size());
    // The list can hold the map iterator because std::map iterators stay valid until their own
    // element is erased.
    beings_.push_back({it->second.handle, it, is_player});
    slot_of_node(it->second.id()) = it->second.slot + 1;
}

std::uint32_t& EntityRegistry::slot_of_node(NodeId id) {
    // The returned reference lasts only until the next call, which may grow the table and move it.
    if (id.index >= slot_by_node_.size()) slot_by_node_.resize(std::size_t{id.index} + 1, 0);
    return slot_by_node_[id.index];
}

bool EntityRegistry::erase(const std::string& uuid) {
    const auto it = entities_.find(uuid);
    if (it == entities_.end()) return false;
    drop(it);
    return true;
}

EntityRegistry::Map::iterator EntityRegistry::drop(Map::iterator it) {
    // The last entry fills the hole, so the list stays packed.
    const std::uint32_t slot = it->second.slot;
    // A node entered under two uuids has one hint, for the later entry; it is cleared only if it
    // names the slot being dropped.
    if (std::uint32_t& known = slot_of_node(it->second.id()); known == slot + 1) known = 0;
    if (slot + 1 != beings_.size()) {
        const auto last = static_cast<std::uint32_t>(beings_.size());
        // With three entries and slot 0 dropped, the entry of slot 2 moves to 0, its map entry
        // gets slot 0, and its hint goes from 3 to 1.
        beings_[slot] = beings_.back();
        beings_[slot].entry->second.slot = slot;
        if (std::uint32_t& known = slot_of_node(beings_[slot].handle.id()); known == last) known = slot + 1;
    }
    beings_.pop_back();
    return entities_.erase(it);
}

Entity* EntityRegistry::find(const std::string& uuid) const {
    const auto it = entities_.find(uuid);
    return it == entities_.end() ? nullptr : it->second.get();
}

void EntityRegistry::forget(const Entity& entity) {
    // Most beings are entered once under the uuid they keep: their entry is
    // found by node, without comparing uuids down the map.
    const NodeId id = entity.get_id();
    if (id.index < slot_by_node_.size()) {
        const std::uint32_t known = slot_by_node_[id.index];
        // A stale hint may point past the list or at another being, so range, node and uuid must
        // all agree; otherwise the lookup by uuid below decides.
        if (known != 0 && known <= beings_.size() && beings_[known - 1].handle.id() == id && beings_[known - 1].uuid() == entity.uuid) {
            drop(beings_[known - 1].entry);
            std::erase_if(player_peers_, [&](const auto& entry) { return entry.second.id() == id; });
            return;
        }
    }
    const auto it = entities_.find(entity.uuid);
    // Another node may have taken over this uuid since, and its entry must stay.
    if (it != entities_.end() && it->second.id() == entity.get_id()) drop(it);
    std::erase_if(player_peers_, [&](const auto& entry) { return entry.second.id() == entity.get_id(); });
}

void EntityRegistry::enter_player(PlayerEntity& player) {
    // The whole map is walked because the node may stand under a uuid other than its present one.
    for (auto it = entities_.begin(); it != entities_.end();)
        it = it->second.id() == player.get_id() ? drop(it) : std::next(it);
    add(player);
    // A peer that enters again keeps its place in the order.
    auto same = [&](const auto& entry) {
        return entry.first == player.player_peer_id || entry.second.id() == player.get_id();
    };
    const auto first = std::find_if(player_peers_.begin(), player_peers_.end(), same);
    // With peers 1, 5, 7, a returning 5 has place 1 and goes back between 1 and 7; a new peer
    // finds no match and lands at the end.
    auto place = static_cast<std::size_t>(first - player_peers_.begin());
    std::erase_if(player_peers_, same);
    place = std::min(place, player_peers_.size());
    player_peers_.insert(player_peers_.begin() + static_cast<std::ptrdiff_t>(place),
                         {player.player_peer_id, NodeHandle<PlayerEntity>(&player)});
}

PlayerEntity* EntityRegistry::player_of_peer(std::int64_t peer_id) const {
    for (const auto& [peer, handle] : player_peers_)
        if (peer == peer_id) return handle.get();
    return nullptr;
}

void EntityRegistry::drop_player_peer(std::int64_t peer_id) {
    std::erase_if(player_peers_, [&](const auto& entry) { return entry.first == peer_id; });
}

std::vector<std::int64_t> EntityRegistry::peers_except(std::initializer_list<std::int64_t> left_out) const {
    std::vector<std::int64_t> out;
    // Only ids are compared, so a peer counts until its entry is dropped, even if its node is
    // gone.
    for (const auto& entry : player_peers_)
        if (std::find(left_out.begin(), left_out.end(), entry.first) == left_out.end()) out.push_back(entry.first);
    return out;
}

void EntityRegistry::list_in_chunk(Entity& entity) {
    Chunk* record = chunks_.record(entity.chunk_pos);
    if (!record) return;
    record->entity_list.push_back(entity.uuid);
    record->is_to_save = true;
}

void EntityRegistry::unlist_from_chunk(Entity& entity) {
    if (Chunk* record = chunks_.record(entity.chunk_pos)) record->entity_list.erase(entity.uuid);
}

void EntityRegistry::move_to_chunk(Entity& entity, GridPos now) {
    // A move within its chunk keeps its place (and must not unlist it).
    if (now == entity.get_chunk_pos() && chunks_.record(now)) {
        entity.chunk_pos = now;
        return;
    }
    // A side without a record is skipped on its own, and chunk_pos changes either way.
    if (Chunk* target = chunks_.record(now)) {
        target->entity_list.push_back(entity.uuid);
        target->is_to_save = true;
    }
    if (Chunk* old = chunks_.record(entity.get_chunk_pos())) {
        old->entity_list.erase(entity.uuid);
        old->is_to_save = true;
    }
    entity.chunk_pos = now;
}

void EntityRegistry::wait_for_chunk(GridPos chunk, const std::string& uuid) {
    // The list is created with its first uuid and erased when taken, so an empty one is never
    // stored.
    auto& waiting = waiting_[chunk];
    if (std::find(waiting.begin(), waiting.end(), uuid) == waiting.end()) waiting.push_back(uuid);
}

const std::vector<std::string>* EntityRegistry::waiting_for(GridPos chunk) const {
    const auto it = waiting_.find(chunk);
    return it == waiting_.end() ? nullptr : &it->second;
}

std::vector<std::string> EntityRegistry::take_waiting(GridPos chunk) {
    const auto it = waiting_.find(chunk);
    if (it == waiting_.end()) return {};
    // The list is moved out before its entry is erased, so a uuid that waits again starts a new
    // list.
    std::vector<std::string> out = std::move(it->second);
    waiting_.erase(it);
    return out;
}

Node* EntityRegistry::player_icon(const std::string& uuid) const {
    const auto it = player_icons_.find(uuid);
    // nullptr stands both for no icon entered and for an icon node that is gone.
    return it == player_icons_.end() ? nullptr : it->second.get();
}

}  // namespace stratum
