#pragma once
// What the chat panel asks of the game when a line is submitted: the local
// player's words and commands, and the relay of a message to the other peers.
// The game implements it; tests record the calls.
#include <string>

namespace stratum {

class ChatActions {
public:
    virtual ~ChatActions() = default;
    // The local player's message, shown on this peer.
    virtual void send_message(const std::string& text) = 0;
    // The same message to every other peer (multiplayer only).
    virtual void relay_message(const std::string& text) = 0;
    virtual void send_command(const std::string& text) = 0;
    virtual bool is_multiplayer() const = 0;
    // A phone closes the chat after each line.
    virtual bool closes_after_send() const { return false; }
    virtual void close_chat() {}
};

}  // namespace stratum
