#pragma once
// Signal<Args...>: a list of callbacks called in connection order by emit().
//
// - A connection made with an owner node ends by itself once that node is gone.
// - Connecting or disconnecting inside a callback is safe: a callback connected
//   during an emit is first called by the next emit, one disconnected during an
//   emit is not called any more, and a callback may emit again.
// - The signal may be destroyed by one of its own callbacks; the emit then
//   finishes its walk over the connections it had.
// - Callbacks receive the arguments as const references.
// A task can wait for the next emit with wait_signal() (Wait.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Connection.h"
#include "platform/core/NodeHandle.h"

namespace stratum {

template <class... Args>
class Signal {
public:
    using Slot = std::function<void(const Args&...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    Signal(Signal&&) noexcept = default;
    Signal& operator=(Signal&&) noexcept = default;

    Connection connect(Slot fn) { return add(std::move(fn), NodeId{}, false); }
    // Tied to `owner`: disconnects itself once the owner is freed. A null owner
    // gives no connection.
    Connection connect(const Node* owner, Slot fn) {
        if (!owner) return {};
        return add(std::move(fn), node_id_of(owner), true);
    }
    void disconnect(Connection& c) { c.disconnect(); }
    void disconnect_all() {
        if (state_) state_->clear();
    }

    void emit(const Args&... args) {
        if (!state_) return;
        std::shared_ptr<State> keep = state_;  // survives the signal's destruction in a callback
        keep->emit(args...);
    }

    // Live connections (those tied to a freed node no longer count).
    std::size_t connection_count() const { return state_ ? state_->count() : 0; }

private:
    struct Entry {
        std::uint64_t id;
        Slot fn;
        NodeId owner;
        bool has_owner;
        bool alive = true;
    };

    class State final : public Connection::Source {
    public:
        std::uint64_t add(Slot fn, NodeId owner, bool has_owner) {
            const std::uint64_t id = ++last_id_;
            entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(fn), owner, has_owner}));
            return id;
        }
        void disconnect(std::uint64_t id) override {
            for (auto& e : entries_) {
                if (e->id == id) e->alive = false;
            }
            compact();
        }
        bool is_connected(std::uint64_t id) const override {
            for (const auto& e : entries_) {
                if (e->id == id) return live(*e);
            }
            return false;
        }
        void clear() {
            for (auto& e : entries_) e->alive = false;
            compact();
        }
        std::size_t count() const {
            std::size_t n = 0;
            for (const auto& e : entries_) n += live(*e) ? 1 : 0;
            return n;
        }
        void emit(const Args&... args) {
            ++depth_;
            const std::size_t n = entries_.size();
            for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
                std::shared_ptr<Entry> e = entries_[i];  // a callback may reshape the list
                if (!e->alive) continue;
                if (e->has_owner && !NodeRegistry::resolve(e->owner)) {
                    e->alive = false;
                    continue;
                }
                e->fn(args...);
            }
            --depth_;
            compact();
        }

    private:
        static bool live(const Entry& e) {
            return e.alive && (!e.has_owner || NodeRegistry::resolve(e.owner));
        }
        // Dead entries leave the list only outside an emit, so indexes stay put.
        void compact() {
            if (depth_ > 0) return;
            std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return !live(*e); });
        }

        std::vector<std::shared_ptr<Entry>> entries_;
        std::uint64_t last_id_ = 0;
        int depth_ = 0;
    };

    Connection add(Slot fn, NodeId owner, bool has_owner) {
        if (!fn) return {};
        if (!state_) state_ = std::make_shared<State>();
        const std::uint64_t id = state_->add(std::move(fn), owner, has_owner);
        return Connection(state_, id);
    }

    std::shared_ptr<State> state_;
};

}  // namespace stratum
