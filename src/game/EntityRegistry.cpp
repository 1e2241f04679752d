#include "game/EntityRegistry.h"

#include <algorithm>

namespace stratum {

Entity* EntityRegistry::find(const std::string& uuid) const {
    const auto it = entities_.find(uuid);
    return it == entities_.end() ? nullptr : it->second.get();
}

void EntityRegistry::list_in_chunk(Entity& entity) {
    Chunk* record = chunks_.record(entity.chunk_pos);
    if (!record) return;
    auto& list = record->entity_list;
    if (std::find(list.begin(), list.end(), entity.uuid) == list.end()) list.push_back(entity.uuid);
    record->is_to_save = true;
}

void EntityRegistry::unlist_from_chunk(Entity& entity) {
    if (Chunk* record = chunks_.record(entity.chunk_pos)) std::erase(record->entity_list, entity.uuid);
}

void EntityRegistry::move_to_chunk(Entity& entity, GridPos now) {
    if (Chunk* target = chunks_.record(now)) {
        target->entity_list.push_back(entity.uuid);
        target->is_to_save = true;
    }
    if (Chunk* old = chunks_.record(entity.get_chunk_pos())) {
        std::erase(old->entity_list, entity.uuid);
        old->is_to_save = true;
    }
    entity.chunk_pos = now;
}

void EntityRegistry::wait_for_chunk(GridPos chunk, const std::string& uuid) {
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
    std::vector<std::string> out = std::move(it->second);
    waiting_.erase(it);
    return out;
}

Node* EntityRegistry::player_icon(const std::string& uuid) const {
    const auto it = player_icons_.find(uuid);
    return it == player_icons_.end() ? nullptr : it->second.get();
}

}  // namespace stratum
