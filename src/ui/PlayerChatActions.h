#pragma once
// PlayerChatActions: the chat's submitted lines as the local player's words
// and commands, a message passed on through the entity-call relay.
#include "ui/ChatActions.h"

namespace stratum {

class Game;

class PlayerChatActions : public ChatActions {
public:
    explicit PlayerChatActions(Game& game) : game_(game) {}

    void send_message(const std::string& text) override;
    void relay_message(const std::string& text) override;
    void send_command(const std::string& text) override;
    bool is_multiplayer() const override;

private:
    Game& game_;
};

}  // namespace stratum
