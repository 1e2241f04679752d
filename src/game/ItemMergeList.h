#pragma once
// The dropped stacks about to merge: each claimer names the stack it will
// take in at the next merging pass. Of two touching stacks the first to see
// the other claims it; a stack that has claimed one is not claimed itself,
// and a stack's later claim replaces its earlier one.
//
// Entries are handles, so a stack freed before the pass drops out by itself,
// and the lookups go by node id, not by uuid text. The lists keep their
// memory from pass to pass: a frame of many claims allocates nothing once
// they have grown.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/Entity.h"
#include "platform/core/NodeHandle.h"

namespace stratum {

class ItemMergeList {
public:
    struct Claim {
        NodeHandle<Entity> by, taken;
    };

    // `by` claims `taken`, unless `taken` has claimed a stack itself (false).
    bool claim(Entity& by, Entity& taken);
    // Whether the stack has claimed one since the last pass.
    bool has_claimed(const Entity& stack) const;
    bool empty() const { return claims_.empty(); }
    std::size_t size() const { return claims_.size(); }
    void clear();
    // The claims since the last pass, in the order their claimers first claimed.
    const std::vector<Claim>& claims() const { return claims_; }

    // ---- the merging pass ----
    // Takes the claims out, those whose claimer still exists, in the uuid
    // order of their claimers (the order the pass merges in); the list is
    // empty afterwards and takes new claims. The result stays valid until
    // the next call.
    const std::vector<Claim>& take_in_uuid_order();
    // Within a pass: `absorbed` went into `by`, so a later claim naming it
    // goes to `by` (or to whoever took `by` in).
    void note_absorbed(const Entity& absorbed, Entity& by);
    // The stack that now holds `stack`: itself unless it was absorbed in this pass.
    Entity* survivor(Entity* stack) const;

private:
    // Node id (never 0) to a value, by open addressing; emptied without freeing.
    template <class V>
    class IdTable {
    public:
        const V* find(std::uint64_t key) const;
        // The value of the key, value-initialised when it is new.
        V& at(std::uint64_t key);
        void clear();

    private:
        struct Slot {
            std::uint64_t key = 0;
            V value{};
        };
        std::vector<Slot> slots_;
        std::size_t used_ = 0;
    };

    static std::uint64_t key_of(const Entity& e);

    struct Sorted {
        // The uuid's first eight bytes, big-endian (zeros past its end):
        // equal keys fall back to comparing the whole uuids.
        std::uint64_t prefix;
        const std::string* uuid;
        Claim claim;
    };
    std::vector<Claim> claims_, taken_;
    std::vector<Sorted> sorting_;
    // A claimer's node id to its index in claims_.
    IdTable<std::size_t> by_index_;
    // Within a pass: an absorbed stack's node id to the stack that took it.
    IdTable<Entity*> absorbed_;
};

}  // namespace stratum
