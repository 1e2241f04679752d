#pragma once
// A handle to one connection of a Signal. Copies name the same connection;
// disconnecting after the signal is gone is harmless.
#include <cstdint>
#include <memory>

namespace stratum {

class Connection {
public:
    // What a signal offers its connections (implemented by Signal's state).
    class Source {
    public:
        virtual ~Source() = default;
        virtual void disconnect(std::uint64_t id) = 0;
        virtual bool is_connected(std::uint64_t id) const = 0;
    };

    Connection() = default;
    Connection(std::weak_ptr<Source> source, std::uint64_t id) : source_(std::move(source)), id_(id) {}

    void disconnect();
    // False once disconnected, once the signal is gone, or once the node the
    // connection was tied to is gone.
    bool is_connected() const;

private:
    std::weak_ptr<Source> source_;
    std::uint64_t id_ = 0;
};

}  // namespace stratum
