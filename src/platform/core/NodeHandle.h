#pragma once
// A weak reference to a node: its id and generation. get() gives the node while
// it lives and nullptr once it is gone, even when a new node reuses its memory.
// Anything that may outlive a node (a task across a wait, a signal connection,
// a table of entities) holds one of these, never a raw pointer.
#include <concepts>

#include "platform/core/NodeRegistry.h"

namespace stratum {

// The id of a node, the null id for nullptr (defined with Node).
NodeId node_id_of(const Node* node);

template <class T>
class NodeHandle {
public:
    NodeHandle() = default;
    NodeHandle(const T* node) : id_(node_id_of(node)) {}  // NOLINT: implicit on purpose
    template <class U>
        requires std::derived_from<U, T>
    NodeHandle(const NodeHandle<U>& other) : id_(other.id()) {}  // NOLINT

    T* get() const { return static_cast<T*>(NodeRegistry::resolve(id_)); }
    explicit operator bool() const { return get() != nullptr; }

    NodeId id() const { return id_; }
    void reset() { id_ = {}; }
    bool operator==(const NodeHandle&) const = default;

private:
    NodeId id_;
};

}  // namespace stratum
