/*
 * Collects merge claims between dropped stacks and hands them, sorted by uuid, to a merging pass.
 * A claim lands in claims_, with its claimer's node id indexed in by_index_; take_in_uuid_order
 * carries the live ones through sorting_ into taken_ and empties the list. During the pass
 * note_absorbed records which stack went into which, and survivor follows those records until the
 * next take_in_uuid_order wipes them.
 */
#include "game/ItemMergeList.h"

#include <algorithm>

namespace stratum {

namespace {

std::uint64_t prefix_of(const std::string& text) {
    std::uint64_t key = 0;
    // The unsigned cast stops bytes from 0x80 up from sign-extending over the earlier ones; "ab"
    // gives 0x6162000000000000.
    for (std::size_t i = 0; i < 8; ++i) key = (key << 8) | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
    return key;
}

// The mask acts as a modulo only because table sizes are powers of two: 64, then doubled.
std::size_t spread(std::uint64_t key, std::size_t mask) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 17) & mask;
}

}  // namespace

template <class V>
const V* ItemMergeList::IdTable<V>::find(std::uint64_t key) const {
    if (slots_.empty()) return nullptr;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = spread(key, mask);; i = (i + 1) & mask) {
        if (slots_[i].key == key) return &slots_[i].value;
        // Keys are never removed singly, so an empty slot proves the key is absent.
        if (slots_[i].key == 0) return nullptr;
    }
}

// The returned reference holds only until the next call, which may move the slots: the 33rd key
// grows 64 slots to 128.
template <class V>
V& ItemMergeList::IdTable<V>::at(std::uint64_t key) {
    // At most half full, so a search always meets an empty slot.
    if (2 * (used_ + 1) > slots_.size()) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(std::max<std::size_t>(64, 2 * old.size()), Slot{});
        used_ = 0;
        for (const Slot& s : old)
            if (s.key != 0) at(s.key) = s.value;
    }
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = spread(key, mask);
    while (slots_[i].key != 0 && slots_[i].key != key) i = (i + 1) & mask;
    if (slots_[i].key == 0) {
        slots_[i] = {key, V{}};
        ++used_;
    }
    return slots_[i].value;
}

template <class V>
void ItemMergeList::IdTable<V>::clear() {
    if (used_ == 0) return;
    std::fill(slots_.begin(), slots_.end(), Slot{});
    used_ = 0;
}

std::uint64_t ItemMergeList::key_of(const Entity& e) {
    const NodeId id = e.get_id();
    return (static_cast<std::uint64_t>(id.generation) << 32) | id.index;
}

bool ItemMergeList::claim(Entity& by, Entity& taken) {
    if (has_claimed(taken)) return false;
    std::size_t& index = by_index_.at(key_of(by));
    // Indices are stored one up: 0 is a claimer not seen yet.
    if (index == 0) {
        claims_.push_back({NodeHandle<Entity>(&by), NodeHandle<Entity>(&taken)});
        index = claims_.size();
    } else {
        // The claimer keeps its place in the list: the third one has index 3 and rewrites
        // claims_[2].
        claims_[index - 1].taken = NodeHandle<Entity>(&taken);
    }
    return true;
}

bool ItemMergeList::has_claimed(const Entity& stack) const { return by_index_.find(key_of(stack)) != nullptr; }

void ItemMergeList::clear() {
    claims_.clear();
    by_index_.clear();
}

const std::vector<ItemMergeList::Claim>& ItemMergeList::take_in_uuid_order() {
    sorting_.clear();
    for (const Claim& c : claims_)
        if (const Entity* by = c.by.get()) sorting_.push_back({prefix_of(by->uuid), &by->uuid, c});
    // sorting_ holds copies of the claims by now, but its uuid pointers need the claimers alive
    // until the sort is done.
    clear();
    absorbed_.clear();
    // The same order as comparing the uuids: bytes compare unsigned.
    std::sort(sorting_.begin(), sorting_.end(), [](const Sorted& a, const Sorted& b) {
        return a.prefix != b.prefix ? a.prefix < b.prefix : *a.uuid < *b.uuid;
    });
    taken_.clear();
    for (const Sorted& s : sorting_) taken_.push_back(s.claim);
    return taken_;
}

void ItemMergeList::note_absorbed(const Entity& absorbed, Entity& by) { absorbed_.at(key_of(absorbed)) = &by; }

// If A went into B and B into C, A yields C; null yields null.
Entity* ItemMergeList::survivor(Entity* stack) const {
    // Chains are short and never loop: an absorbed stack takes nothing in later.
    while (stack) {
        Entity* const* next = absorbed_.find(key_of(*stack));
        if (!next) break;
        stack = *next;
    }
    return stack;
}

}  // namespace stratum
