/*
 * Holds the queued chunk jobs in one vector, where lookup, replacement and removal all go through
 * the same linear scan, which gives an index or npos.
 */
#include "game/ChunkLightQueue.h"

namespace stratum {

std::size_t ChunkLightQueue::find_index(GridPos chunk) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].first == chunk) return i;
    }
    return npos;
}

const LightJob* ChunkLightQueue::find(GridPos chunk) const {
    const std::size_t i = find_index(chunk);
    return i == npos ? nullptr : &entries_[i].second;
}

void ChunkLightQueue::set(GridPos chunk, LightJob job) {
    const std::size_t i = find_index(chunk);
    if (i != npos) {
        entries_[i].second = job;
    } else {
        entries_.emplace_back(chunk, job);
    }
}

bool ChunkLightQueue::erase(GridPos chunk) {
    const std::size_t i = find_index(chunk);
    if (i == npos) return false;
    // The later entries shift down one place, so the order of arrival survives a removal.
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
}

}  // namespace stratum
