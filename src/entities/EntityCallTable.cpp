#include "entities/EntityCallTable.h"

#include <array>

#include "entities/Arrow.h"
#include "entities/ChatCommand.h"
#include "entities/Item.h"
#include "entities/Player.h"
#include "game/Game.h"

namespace stratum {

namespace {

void run_set_changed_state_dict(Entity& target, const Value& changes) {
    if (auto* p = dynamic_cast<Player*>(&target)) p->set_changed_state_dict(changes);
}

void run_apply_changed_state_dict(Entity& target, const Value& changes) { target.apply_changed_state_dict(changes); }

void run_destroy_entity(Entity& target, const Value& args) { target.destroy_entity(args); }

// The calls of a player whose one argument is a text.
template <void (Player::*method)(const std::string&)>
void run_with_text(Entity& target, const Value& args) {
    auto* p = dynamic_cast<Player*>(&target);
    if (p && !args.empty() && args[0].is_string()) (p->*method)(args[0].get_ref<const std::string&>());
}

template <void (Player::*method)(const Value&)>
void run_with_value(Entity& target, const Value& arg) {
    if (auto* p = dynamic_cast<Player*>(&target)) (p->*method)(arg);
}

void run_send_message(Entity& target, const Value& args) {
    auto* p = dynamic_cast<Player*>(&target);
    Game* g = target.game();
    if (!p || !g || args.empty() || !args[0].is_string()) return;
    const std::string message = ChatCommand::capped_message(args[0].get_ref<const std::string&>());
    p->send_message(message);
    // The host passes a client's line on to everyone but its writer.
    if (g->is_host())
        g->network().rpc_entity_func_by_uuid(p->uuid, "send_message", Value::array({message}),
                                             Value::array({p->player_peer_id}), false);
}

void run_get_damage(Entity& target, const Value& args, std::int64_t sender) {
    if (auto* p = dynamic_cast<Player*>(&target)) {
        p->receive_damage(args, sender);
    } else if (sender == MultiplayerService::HOST_PEER_ID) {
        target.get_damage(args);
    }
}

void run_punch(Entity& target, const Value& args) {
    auto* p = dynamic_cast<Player*>(&target);
    if (p && p->game() && p->game()->is_host()) p->receive_punch(args);
}

void run_summon_arrow(Entity& target, const Value& args, std::int64_t sender) {
    if (auto* p = dynamic_cast<Player*>(&target)) p->receive_summon_arrow(args, sender);
}

void run_hit_block(Entity& target, const Value& args) {
    if (auto* a = dynamic_cast<Arrow*>(&target)) a->hit_block(args);
}

constexpr EntityKindSet STRUCK_KINDS{EntityKind::player, EntityKind::pig,    EntityKind::cow,     EntityKind::sheep,
                                     EntityKind::chicken, EntityKind::zombie, EntityKind::skeleton};

// What a client asks of the host is checked there against the host's view;
// what the host sends is carried out as it comes.
void run_summon_item(Entity& target, const Value& args) {
    auto* p = dynamic_cast<Player*>(&target);
    Game* g = target.game();
    if (!p || !g) return;
    if (g->is_host()) {
        p->take_summon_request(args);
    } else {
        p->summon_item(args);
    }
}

void run_eat_food(Entity& target, const Value& args) {
    auto* p = dynamic_cast<Player*>(&target);
    Game* g = target.game();
    if (!p || !g) return;
    if (g->is_host()) {
        p->take_eat_request(args);
    } else {
        p->eat_food(args);
    }
}

void run_update_item(Entity& target, const Value& args) {
    auto* item = dynamic_cast<Item*>(&target);
    if (item && !args.empty() && args[0].is_number_integer()) item->update_item(value_int(args[0]));
}

void run_combine_item(Entity& target, const Value& args) {
    if (!args.empty() && args[0].is_string()) target.combine_item(args[0].get_ref<const std::string&>());
}

void run_get_item(Entity& target, const Value& args) {
    if (auto* p = dynamic_cast<Player*>(&target)) p->get_item(args);
}

// Sized by its rows, so that rows are added by adding lines.
constexpr EntityCallRow ROWS[] = {
    // A player's change set, from its own peer to the host.
    {"set_changed_state_dict", {EntityKind::player}, CallSender::owner, CallArgument::map, run_set_changed_state_dict},
    // The host's change sets and corrections, to the clients.
    {"apply_changed_state_dict", EntityKindSet::all(), CallSender::authority, CallArgument::map,
     run_apply_changed_state_dict},
    // The host removes an item, arrow or mob everywhere (a player leaves otherwise).
    {"destroy_entity", EntityKindSet::beings_but_players(), CallSender::authority, CallArgument::list,
     run_destroy_entity},
    // A chat line of a player, shown on every peer.
    {"send_message", {EntityKind::player}, CallSender::owner_then_host, CallArgument::list, run_send_message},
    // A client's command, to the host, which judges it ...
    {"request_for_command", {EntityKind::player}, CallSender::owner, CallArgument::list,
     run_with_text<&Player::request_for_command>},
    // ... and refuses it to its peer, or runs it and has every client run it.
    {"command_denied", {EntityKind::player}, CallSender::authority, CallArgument::list,
     run_with_text<&Player::command_denied>},
    {"process_command", {EntityKind::player}, CallSender::authority, CallArgument::list,
     run_with_text<&Player::process_command>},
    // The host opens the sign editor on the placer's own peer.
    {"place_sign", {EntityKind::player}, CallSender::authority, CallArgument::list,
     run_with_value<&Player::place_sign>},
    // A confirmed sign text: from its writer to the host, which checks it and
    // sends it to the others.
    {"change_sign_text", {EntityKind::player}, CallSender::owner_then_host, CallArgument::list,
     run_with_value<&Player::change_sign_text>},
    // A client's achievement steps, to the host, which keeps the record ...
    {"update_achievement_progress", {EntityKind::player}, CallSender::owner, CallArgument::map,
     run_with_value<&Player::update_achievement_progress>},
    // ... and announces each award on every client.
    {"get_achievement", {EntityKind::player}, CallSender::authority, CallArgument::list,
     run_with_text<&Player::get_achievement>},
    // The host's confirmed change of a player, replayed on the other peers ...
    {"set_block", {EntityKind::player}, CallSender::authority, CallArgument::list, run_with_value<&Player::set_block>},
    // ... or its refusal, which restores the cell and the requester's inventory.
    {"fail_set_block", {EntityKind::player}, CallSender::authority, CallArgument::list,
     run_with_value<&Player::fail_set_block>},
    // A tool's wear: the host's to the owner, a client's through the host to the others.
    {"wear_inventory_amount", {EntityKind::player}, CallSender::owner_then_host, CallArgument::list,
     run_with_value<&Player::wear_inventory_amount>},
    // A dropped item: a client's throw goes to the host, which makes it for everyone.
    {"summon_item", {EntityKind::player}, CallSender::owner_then_host, CallArgument::list, run_summon_item},
    // A pick-up on the host, repeated on the other copies of the picker.
    {"get_item", {EntityKind::player}, CallSender::authority, CallArgument::list, run_get_item},
    // A food eaten: a client's goes to the host, which takes it from its view first.
    {"eat_food", {EntityKind::player}, CallSender::owner_then_host, CallArgument::list, run_eat_food},
    // A dropped item's amount after a partial pick-up, and a merge, from the host.
    {"update_item", {EntityKind::item}, CallSender::authority, CallArgument::list, run_update_item},
    {"combine_item", {EntityKind::item}, CallSender::authority, CallArgument::list, run_combine_item},
    // A spawn egg used on a client: the host takes the egg and makes the being.
    {"create_entity", {EntityKind::player}, CallSender::owner, CallArgument::list,
     run_with_value<&Player::create_entity>},
    // The host's view of an inventory it refused, to the player's own peer.
    {"reply_for_update_player_inventory", {EntityKind::player}, CallSender::authority, CallArgument::list,
     run_with_value<&Player::reply_for_update_player_inventory>},
    // A hit, replayed on the peers that did not compute it: the host's, or
    // a player's own landing from its peer (checked by the player).
    {"get_damage", STRUCK_KINDS, CallSender::authority_or_owner, CallArgument::list, nullptr, run_get_damage},
    // The host's death message, shown in every other peer's chat.
    {"display_death_message", {EntityKind::player}, CallSender::authority, CallArgument::list,
     run_with_value<&Player::display_death_message>},
    // The death screen's button on the player's own peer.
    {"respawn", {EntityKind::player}, CallSender::owner, CallArgument::list, run_with_value<&Player::receive_respawn>},
    // The host's effect times.
    {"set_effect_dict", {EntityKind::player}, CallSender::authority, CallArgument::list,
     run_with_value<&Player::set_effect_dict>},
    // A client's punch, to the host, which deals it.
    {"punch", {EntityKind::player}, CallSender::owner, CallArgument::list, run_punch},
    // A shot: from the shooter's peer to the host, which rebuilds it and
    // sends the arrow to every client.
    {"summon_arrow", {EntityKind::player}, CallSender::owner_then_host, CallArgument::list, nullptr, run_summon_arrow},
    // The host's arrow stuck in a block.
    {"hit_block", {EntityKind::arrow}, CallSender::authority, CallArgument::list, run_hit_block},
    // The shooter's own peer hears its arrow strike.
    {"play_successful_hit_audio", {EntityKind::player}, CallSender::authority, CallArgument::list,
     run_with_value<&Player::play_successful_hit_audio>},
};

bool sender_allowed(CallSender sender, std::int64_t sender_peer_id, const Entity& target, const Game& game) {
    switch (sender) {
        case CallSender::authority:
            return sender_peer_id == MultiplayerService::HOST_PEER_ID;
        case CallSender::owner_then_host:
            if (!game.is_host()) return sender_peer_id == MultiplayerService::HOST_PEER_ID;
            return sender_allowed(CallSender::owner, sender_peer_id, target, game);
        case CallSender::owner: {
            const auto* p = dynamic_cast<const PlayerEntity*>(&target);
            return p && p->player_peer_id == sender_peer_id;
        }
        case CallSender::any_peer:
            return true;
        case CallSender::authority_or_owner:
            return sender_peer_id == MultiplayerService::HOST_PEER_ID ||
                   sender_allowed(CallSender::owner, sender_peer_id, target, game);
    }
    return false;
}

bool argument_fits(CallArgument shape, const Value& argument) {
    return shape == CallArgument::map ? argument.is_object() : argument.is_array();
}

}  // namespace

std::span<const EntityCallRow> EntityCallTable::rows() { return ROWS; }

const EntityCallRow* EntityCallTable::find(std::string_view name) {
    for (const EntityCallRow& row : ROWS)
        if (row.name == name) return &row;
    return nullptr;
}

EntityCallTable::Outcome EntityCallTable::deliver(Game& game, std::int64_t sender_peer_id, const std::string& uuid,
                                                  const std::string& method, const Value& argument) {
    auto refuse = [&](Outcome why) {
        ++game.refused_entity_calls[method];
        return why;
    };
    const EntityCallRow* row = find(method);
    if (!row) return refuse(Outcome::unknown_method);
    Entity* target = game.get_entity(uuid);
    if (!target || target->get_is_freed()) return Outcome::no_entity;
    const auto kind = entity_kind_of(target->entity_type);
    if (!kind || !row->kinds.contains(*kind)) return refuse(Outcome::wrong_kind);
    if (!sender_allowed(row->sender, sender_peer_id, *target, game)) return refuse(Outcome::sender_refused);
    if (!argument_fits(row->argument, argument)) return refuse(Outcome::bad_argument);
    if (row->run_from)
        row->run_from(*target, argument, sender_peer_id);
    else
        row->run(*target, argument);
    return Outcome::carried_out;
}

EntityCallTable::Outcome EntityCallTable::call_here(Game& game, const std::string& uuid, const std::string& method,
                                                    const Value& argument) {
    return deliver(game, game.own_peer_id(), uuid, method, argument);
}

}  // namespace stratum
