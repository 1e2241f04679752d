#pragma once
// The uuids of the beings a chunk holds, in the order they came in (the chunk
// file writes them in that order). Each uuid is listed once. A flat hash
// index beside the order makes a look-up or a removal O(1) without a node per
// uuid: a removed entry is left behind in the order and dropped by the next
// read, so a thousand removals in a frame cost one pass, not a thousand.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace stratum {

class ChunkEntityList {
public:
    using value_type = std::string;
    using const_iterator = std::vector<std::string>::const_iterator;
    using iterator = const_iterator;

    ChunkEntityList() = default;
    ChunkEntityList(std::initializer_list<std::string> uuids);
    ChunkEntityList(const std::vector<std::string>& uuids);  // NOLINT: a plain list converts

    // Appends a uuid; false (and no change) when it is listed already.
    bool push_back(const std::string& uuid);
    // False when it was not listed.
    bool erase(const std::string& uuid);
    bool contains(const std::string& uuid) const { return find(uuid, hash_of(uuid)) != NONE; }
    void clear();

    std::size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }
    const_iterator begin() const { return order().begin(); }
    const_iterator end() const { return order().end(); }
    // The listed uuids in their order.
    const std::vector<std::string>& order() const;
    operator std::vector<std::string>() const { return order(); }  // NOLINT

    friend bool operator==(const ChunkEntityList& a, const ChunkEntityList& b) { return a.order() == b.order(); }
    friend bool operator==(const ChunkEntityList& a, const std::vector<std::string>& b) { return a.order() == b; }

private:
    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);
    // One cell of the index: the uuid's hash and its place in slots_.
    struct Cell {
        std::uint64_t hash = 0;
        std::size_t at = NONE;
    };
    static std::uint64_t hash_of(const std::string& uuid);
    std::size_t home(std::uint64_t hash) const { return static_cast<std::size_t>(hash) & (index_.size() - 1); }
    // The index cell holding the uuid, NONE when it is not listed.
    std::size_t find(const std::string& uuid, std::uint64_t hash) const;
    void put(Cell cell);
    void grow();
    void compact() const;

    // Removed entries stay in slots_ until the next read; an entry is live
    // when its index cell points at its own slot.
    mutable std::vector<std::string> slots_;
    mutable std::vector<std::uint64_t> slot_hash_;
    // Open addressing with linear probing, at most half full; a removal
    // shifts the cells after it back, so no cell is ever a tombstone.
    mutable std::vector<Cell> index_;
    std::size_t live_ = 0;
    mutable std::size_t removed_ = 0;
};

}  // namespace stratum
