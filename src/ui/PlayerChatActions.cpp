/*
 * Hands chat lines to the local player, and sends relayed ones over the network as a send_message
 * call on that player's uuid. Each sending method looks the player up anew and does nothing if
 * there is none.
 */
#include "ui/PlayerChatActions.h"

#include "entities/Player.h"
#include "game/Game.h"
#include "game/MultiplayerService.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {
// Null also when the local player is an entity of another type than Player.
Player* local_player(Game& game) { return dynamic_cast<Player*>(game.get_local_player()); }
}  // namespace

void PlayerChatActions::send_message(const std::string& text) {
    if (Player* p = local_player(game_)) p->send_message(text);
}

void PlayerChatActions::relay_message(const std::string& text) {
    Player* p = local_player(game_);
    if (!p) return;
    const Value args = Value::array({text});
    // A client's line goes through the host, which shows it and passes it on.
    const Value to = game_.is_client() ? Value::array({MultiplayerService::HOST_PEER_ID}) : Value("others");
    game_.network().rpc_entity_func_by_uuid(p->uuid, "send_message", args, to, true);
}

void PlayerChatActions::send_command(const std::string& text) {
    if (Player* p = local_player(game_)) p->send_command(text);
}

bool PlayerChatActions::is_multiplayer() const { return static_load().run().is_muti_mode; }

}  // namespace stratum
