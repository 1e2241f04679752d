#pragma once
// One buffer of the chunk-light queue: chunk key -> job state ("create",
// "null" or "update"), in the order the keys first arrived. A key is present
// at most once, and setting the state of a present key keeps its place, so a
// "create" that replaces a waiting relight does not send the chunk to the
// back of the line.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace stratum {

class ChunkLightQueue {
public:
    using Entry = std::pair<std::string, std::string>;  // chunk key, state
    using const_iterator = std::vector<Entry>::const_iterator;

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    bool contains(const std::string& key) const { return find_index(key) != npos; }
    std::size_t count(const std::string& key) const { return contains(key) ? 1 : 0; }
    // The state of a key, nullptr when it is not queued.
    const std::string* find(const std::string& key) const;
    // Sets a key's state: in place when present, else at the end.
    void set(const std::string& key, const std::string& state);
    // The state of a key, appended with an empty state when absent.
    std::string& operator[](const std::string& key);
    // False when the key was not queued.
    bool erase(const std::string& key);
    void clear() { entries_.clear(); }

    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    std::size_t find_index(const std::string& key) const;

    // A few dozen chunks at most are loaded at a time, so a plain list beats
    // keeping an index beside it.
    std::vector<Entry> entries_;
};

}  // namespace stratum
