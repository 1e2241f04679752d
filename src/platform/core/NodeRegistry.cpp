/*
 * Hands out node ids, each a slot index plus a generation, and resolves them without taking the
 * lock. acquire and release change slots under the table's mutex, and released indices are reused,
 * latest first, before new ones are opened.
 */
#include "platform/core/NodeRegistry.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace stratum {
namespace {

// The low 12 bits of an index pick the slot and the rest the page: index 5000 is slot 904 of page
// 1.
constexpr std::uint32_t PAGE_BITS = 12;
constexpr std::uint32_t PAGE_SIZE = 1u << PAGE_BITS;
constexpr std::uint32_t MAX_PAGES = 4096;  // about 16 million live nodes

struct Slot {
    std::atomic<Node*> node{nullptr};
    std::atomic<std::uint32_t> generation{1};
};

// Pages are never moved or freed, so a lock-free resolve never reads freed memory.
struct Table {
    std::array<std::atomic<Slot*>, MAX_PAGES> pages{};
    std::mutex mutex;
    std::vector<std::uint32_t> free_indices;
    // Starts at 1 because index 0 is the null id.
    std::uint32_t next_index = 1;
    std::size_t live = 0;
};

Table& table() {
    // Left alive on purpose: nodes held by static objects may go after main.
    static Table* t = new Table;
    return *t;
}

Slot* slot_of(Table& t, std::uint32_t index) {
    Slot* page = t.pages[index >> PAGE_BITS].load(std::memory_order_acquire);
    return page ? &page[index & (PAGE_SIZE - 1)] : nullptr;
}

}  // namespace

NodeId NodeRegistry::acquire(Node* node) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    std::uint32_t index;
    if (!t.free_indices.empty()) {
        index = t.free_indices.back();
        t.free_indices.pop_back();
    } else {
        if (t.next_index >= PAGE_SIZE * MAX_PAGES) return {};
        index = t.next_index++;
        auto& page = t.pages[index >> PAGE_BITS];
        // Pairs with the acquire load in slot_of: a lock-free reader that sees the page pointer
        // also sees its slots constructed.
        if (!page.load(std::memory_order_relaxed)) page.store(new Slot[PAGE_SIZE], std::memory_order_release);
    }
    Slot* s = slot_of(t, index);
    s->node.store(node, std::memory_order_relaxed);
    ++t.live;
    return {index, s->generation.load(std::memory_order_relaxed)};
}

void NodeRegistry::release(NodeId id) {
    if (id.is_null()) return;
    Table& t = table();
    std::lock_guard lock(t.mutex);
    Slot* s = slot_of(t, id.index);
    // A second release of one id stops here; otherwise its index would enter the free list twice
    // and two nodes would share a slot.
    if (!s || s->generation.load(std::memory_order_relaxed) != id.generation) return;
    s->node.store(nullptr, std::memory_order_relaxed);
    std::uint32_t next = id.generation + 1;
    // After 4294967295 the generation goes to 1, skipping 0.
    if (next == 0) next = 1;
    s->generation.store(next, std::memory_order_release);
    t.free_indices.push_back(id.index);
    --t.live;
}

Node* NodeRegistry::resolve(NodeId id) {
    if (id.is_null() || id.index >= PAGE_SIZE * MAX_PAGES) return nullptr;
    Slot* s = slot_of(table(), id.index);
    if (!s || s->generation.load(std::memory_order_acquire) != id.generation) return nullptr;
    return s->node.load(std::memory_order_relaxed);
}

std::size_t NodeRegistry::live_count() {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    return t.live;
}

}  // namespace stratum
