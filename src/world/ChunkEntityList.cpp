/*
 * Keeps uuids in insertion order in slots_, their hashes at the same positions in slot_hash_, and
 * finds them through the probing table index_. Adding appends a slot and an index cell; erasing
 * touches the index alone and counts the leftover slot in removed_. The next ordered read compacts
 * the slots, so even a const read may move strings and invalidate earlier iterators.
 */
#include "world/ChunkEntityList.h"

#include <functional>

namespace stratum {

ChunkEntityList::ChunkEntityList(std::initializer_list<std::string> uuids) {
    for (const auto& u : uuids) push_back(u);
}

ChunkEntityList::ChunkEntityList(const std::vector<std::string>& uuids) {
    for (const auto& u : uuids) push_back(u);
}

std::uint64_t ChunkEntityList::hash_of(const std::string& uuid) {
    // Spread over the low bits, which pick the home cell.
    return static_cast<std::uint64_t>(std::hash<std::string>{}(uuid)) * 0x9E3779B97F4A7C15ull >> 7;
}

std::size_t ChunkEntityList::find(const std::string& uuid, std::uint64_t hash) const {
    // An empty table has no valid mask, and the probe below ends only at an empty cell, which the
    // half-full limit guarantees.
    if (index_.empty()) return NONE;
    const std::size_t mask = index_.size() - 1;
    for (std::size_t i = home(hash);; i = (i + 1) & mask) {
        const Cell& c = index_[i];
        if (c.at == NONE) return NONE;
        if (c.hash == hash && slots_[c.at] == uuid) return i;
    }
}

void ChunkEntityList::put(Cell cell) {
    const std::size_t mask = index_.size() - 1;
    std::size_t i = home(cell.hash);
    while (index_[i].at != NONE) i = (i + 1) & mask;
    index_[i] = cell;
}

void ChunkEntityList::grow() {
    std::vector<Cell> old = std::move(index_);
    // Sizes run 16, 32, 64: home and the probes mask with size - 1, which needs a power of two.
    // Homes depend on the size, so every used cell is placed anew.
    index_.assign(old.empty() ? 16 : 2 * old.size(), Cell{});
    for (const Cell& c : old)
        if (c.at != NONE) put(c);
}

bool ChunkEntityList::push_back(const std::string& uuid) {
    const std::uint64_t hash = hash_of(uuid);
    if (find(uuid, hash) != NONE) return false;
    // With 8 live uuids in 16 cells, 2 * 9 = 18 exceeds 16, so the table doubles before the ninth
    // goes in.
    if (2 * (live_ + 1) > index_.size()) grow();
    // slots_.size() is the place the uuid takes on the next line, so the cell must be made before
    // the append.
    put({hash, slots_.size()});
    slots_.push_back(uuid);
    slot_hash_.push_back(hash);
    ++live_;
    return true;
}

bool ChunkEntityList::erase(const std::string& uuid) {
    std::size_t hole = find(uuid, hash_of(uuid));
    if (hole == NONE) return false;
    // Each later cell of the run moves back into the hole unless its home
    // lies cyclically after the hole and up to the cell itself.
    const std::size_t mask = index_.size() - 1;
    for (std::size_t j = (hole + 1) & mask; index_[j].at != NONE; j = (j + 1) & mask) {
        const std::size_t k = home(index_[j].hash);
        // In 16 cells with the hole at 14, a cell at 1 whose home is 15 stays, but one whose home
        // is 14 moves back, or find would stop at the hole and miss it.
        const bool stays = hole <= j ? (hole < k && k <= j) : (hole < k || k <= j);
        if (stays) continue;
        index_[hole] = index_[j];
        hole = j;
    }
    index_[hole] = Cell{};
    --live_;
    ++removed_;
    return true;
}

void ChunkEntityList::clear() {
    slots_.clear();
    slot_hash_.clear();
    index_.clear();
    live_ = 0;
    removed_ = 0;
}

const std::vector<std::string>& ChunkEntityList::order() const {
    if (removed_ != 0) compact();
    return slots_;
}

void ChunkEntityList::compact() const {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const std::size_t cell = find(slots_[i], slot_hash_[i]);
        // A uuid removed and listed again lives in its later slot only.
        if (cell == NONE || index_[cell].at != i) continue;
        // For the slots a, b, a, where the first a was removed, slot 0 is skipped, b moves to 0
        // and the second a to 1.
        index_[cell].at = kept;
        if (kept != i) {
            slots_[kept] = std::move(slots_[i]);
            slot_hash_[kept] = slot_hash_[i];
        }
        ++kept;
    }
    slots_.resize(kept);
    slot_hash_.resize(kept);
    removed_ = 0;
}

}  // namespace stratum
