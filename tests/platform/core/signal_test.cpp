// Signals: emit order, disconnection, connections tied to nodes, changes during an emit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/MainLoop.h"
#include "platform/core/Node.h"
#include "platform/core/Signal.h"

namespace stratum {
namespace {

TEST(Signal, CallsConnectionsInOrderUntilDisconnected) {
    Signal<int, std::string> sig;
    std::vector<std::string> got;
    // The slot's text carries the callback's number, the int and the string, so one entry such as
    // 1:5x shows who was called and with what.
    Connection first = sig.connect([&](int n, const std::string& s) { got.push_back("1:" + std::to_string(n) + s); });
    Connection copy = first;
    sig.connect([&](int n, const std::string& s) { got.push_back("2:" + std::to_string(n) + s); });
    // An empty slot is refused: the Connection handed back is already unconnected, and the emits
    // below record nothing for it.
    EXPECT_EQ(sig.connect(Signal<int, std::string>::Slot()).is_connected(), false);

    sig.emit(5, "x");
    sig.disconnect(copy);  // a copy names the same connection
    EXPECT_FALSE(first.is_connected());
    sig.emit(6, "y");
    EXPECT_EQ(got, (std::vector<std::string>{"1:5x", "2:5x", "2:6y"}));

    sig.disconnect_all();
    EXPECT_EQ(sig.connection_count(), 0u);
    sig.emit(7, "z");
    EXPECT_EQ(got.size(), 3u);
}

TEST(Signal, ConnectionTiedToANodeEndsWithTheNode) {
    MainLoop loop;
    Signal<> sig;
    int calls = 0;
    Node* listener = loop.root().add_child(std::make_unique<Node>("listener"));
    Connection c = sig.connect(listener, [&] { ++calls; });
    // A null node is refused in the same way, so calls counts the listener's callback alone.
    EXPECT_EQ(sig.connect(nullptr, [&] { ++calls; }).is_connected(), false);
    sig.emit();
    listener->queue_free();
    sig.emit();  // still alive until the end of the frame
    EXPECT_EQ(calls, 2);
    loop.run_frame(0.1);
    EXPECT_FALSE(c.is_connected());
    EXPECT_EQ(sig.connection_count(), 0u);
    sig.emit();
    EXPECT_EQ(calls, 2);
}

TEST(Signal, ChangesDuringAnEmitAreSafe) {
    Signal<int> sig;
    std::vector<std::string> got;
    // Declared ahead of the first callback, which captures it by reference, and filled in only
    // after that callback is connected.
    Connection later;
    sig.connect([&](int n) {
        got.push_back("a" + std::to_string(n));
        later.disconnect();  // removed before its turn: not called
        sig.connect([&](int m) { got.push_back("new" + std::to_string(m)); });  // first called next emit
        if (n == 1) sig.emit(2);  // nested emit
    });
    later = sig.connect([&](int n) { got.push_back("later" + std::to_string(n)); });
    sig.emit(1);
    // emit(1) records a1, ends later and connects the first new. The nested emit(2) then records
    // a2 and new2, because that new existed before it began. The second new, connected inside
    // emit(2), runs in neither, and the outer emit skips both.
    EXPECT_EQ(got, (std::vector<std::string>{"a1", "a2", "new2"}));
}

TEST(Signal, MayBeDestroyedByItsOwnCallback) {
    auto sig = std::make_unique<Signal<>>();
    int calls = 0;
    Connection c = sig->connect([&] {
        ++calls;
        // The signal is destroyed while its own emit() is on the stack, yet emit() still goes on
        // to the second callback, which makes calls 2.
        sig.reset();
    });
    sig->connect([&] { ++calls; });
    sig->emit();
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(c.is_connected());
    c.disconnect();  // harmless after the signal is gone
}

}  // namespace
}  // namespace stratum
