#pragma once
// The uuids of the beings a chunk holds, in the order they came in (the chunk
// file writes them in that order). Each uuid is listed once. A hash index
// beside the order makes a look-up or a removal O(1): a removed entry is left
// behind in the order and dropped by the next read, so a thousand removals in
// a frame cost one pass, not a thousand.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <unordered_map>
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
    bool contains(const std::string& uuid) const { return index_.count(uuid) != 0; }
    void clear();

    std::size_t size() const { return index_.size(); }
    bool empty() const { return index_.empty(); }
    const_iterator begin() const { return order().begin(); }
    const_iterator end() const { return order().end(); }
    // The listed uuids in their order.
    const std::vector<std::string>& order() const;
    operator std::vector<std::string>() const { return order(); }  // NOLINT

    friend bool operator==(const ChunkEntityList& a, const ChunkEntityList& b) { return a.order() == b.order(); }
    friend bool operator==(const ChunkEntityList& a, const std::vector<std::string>& b) { return a.order() == b; }

private:
    void compact() const;

    // Removed entries stay in slots_ until the next read; an entry is live
    // when the index points at its own slot.
    mutable std::vector<std::string> slots_;
    mutable std::unordered_map<std::string, std::size_t> index_;
    mutable std::size_t removed_ = 0;
};

}  // namespace stratum
