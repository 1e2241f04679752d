#pragma once
// Identity of nodes for weak handles: every node holds a slot of a process-wide
// table; a slot's generation grows each time its node goes, so an old id never
// names the node that later reuses the slot (nor one at the same address).
//
// Taking and giving back slots is locked, so nodes may be built on a loader
// thread and handed to the main loop; resolving an id is lock-free. A node is
// used by one thread at a time.
#include <cstddef>
#include <cstdint>

namespace stratum {

class Node;

struct NodeId {
    std::uint32_t index = 0;       // 0 never names a node
    std::uint32_t generation = 0;

    bool is_null() const { return index == 0; }
    bool operator==(const NodeId&) const = default;
};

class NodeRegistry {
public:
    // A fresh id for a node; the null id once the table is full (its handles
    // then never resolve, which is safe).
    static NodeId acquire(Node* node);
    // The id stops resolving; later calls with the same id do nothing.
    static void release(NodeId id);
    // The node of a live id, nullptr for a null, stale or unknown one.
    static Node* resolve(NodeId id);
    // Nodes alive now (for tests and leak checks).
    static std::size_t live_count();
};

}  // namespace stratum
