#include "game/ChunkLightQueue.h"

namespace stratum {

std::size_t ChunkLightQueue::find_index(const std::string& key) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].first == key) return i;
    }
    return npos;
}

const std::string* ChunkLightQueue::find(const std::string& key) const {
    const std::size_t i = find_index(key);
    return i == npos ? nullptr : &entries_[i].second;
}

void ChunkLightQueue::set(const std::string& key, const std::string& state) { (*this)[key] = state; }

std::string& ChunkLightQueue::operator[](const std::string& key) {
    const std::size_t i = find_index(key);
    if (i != npos) return entries_[i].second;
    entries_.emplace_back(key, std::string());
    return entries_.back().second;
}

bool ChunkLightQueue::erase(const std::string& key) {
    const std::size_t i = find_index(key);
    if (i == npos) return false;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
}

}  // namespace stratum
