#include "world/ChunkEntityList.h"

namespace stratum {

ChunkEntityList::ChunkEntityList(std::initializer_list<std::string> uuids) {
    for (const auto& u : uuids) push_back(u);
}

ChunkEntityList::ChunkEntityList(const std::vector<std::string>& uuids) {
    for (const auto& u : uuids) push_back(u);
}

bool ChunkEntityList::push_back(const std::string& uuid) {
    const auto [it, added] = index_.try_emplace(uuid, slots_.size());
    if (!added) return false;
    slots_.push_back(uuid);
    return true;
}

bool ChunkEntityList::erase(const std::string& uuid) {
    const auto it = index_.find(uuid);
    if (it == index_.end()) return false;
    index_.erase(it);
    ++removed_;
    return true;
}

void ChunkEntityList::clear() {
    slots_.clear();
    index_.clear();
    removed_ = 0;
}

const std::vector<std::string>& ChunkEntityList::order() const {
    if (removed_ != 0) compact();
    return slots_;
}

void ChunkEntityList::compact() const {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const auto it = index_.find(slots_[i]);
        // A uuid removed and listed again lives in its later slot only.
        if (it == index_.end() || it->second != i) continue;
        it->second = kept;
        if (kept != i) slots_[kept] = std::move(slots_[i]);
        ++kept;
    }
    slots_.resize(kept);
    removed_ = 0;
}

}  // namespace stratum
