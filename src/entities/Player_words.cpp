// Signs, chat and commands. Chat lines are local: a line reaches another peer
// only when the call that shows it travels there.
#include <algorithm>

#include "entities/ChatCommand.h"
#include "entities/Player.h"
#include "game/Game.h"
#include "game/SetBlockArbiter.h"
#include "platform/core/Wait.h"
#include "platform/i18n/Translation.h"
#include "platform/util/Text.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

// The host remembers this many open editors per player; older ones lapse.
constexpr std::size_t MAX_SIGN_CELLS_SENT = 8;

bool read_cell(const Value& v, GridPos& cell) { return read_vec2i(v, cell.x, cell.y); }

}  // namespace

// ---- server log and chat lines ----

void Player::log_on_server(const std::string& text) const {
    // The server's console writes the line and the day's log, without the
    // control characters a peer may have put in its text.
    const Game* g = game();
    if (g && g->is_dedicated_server() && g->is_authority()) static_load().print_console(text, ConsoleLevel::info);
}

void Player::put_chat_line(const std::string& text, const std::string& color) {
    if (Game* g = game()) g->interface().broadcast_to_person(*g, player_name, text, color);
}

// ---- messages ----

void Player::send_message(const std::string& message) {
    Game* g = game();
    if (!g) return;
    const std::string text = ChatCommand::capped_message(message);
    g->interface().broadcast_to_all(*g, "<" + player_name + ">  " + text);
    log_on_server("<" + player_name + "> " + text);
}

void Player::submit_message(const std::string& message) {
    Game* g = game();
    if (!g || !is_owned_here()) return;
    send_message(message);
    if (!static_load().run().is_muti_mode) return;
    const Value args = Value::array({ChatCommand::capped_message(message)});
    // A client's line goes through the host, which shows it and passes it on.
    if (g->is_client()) {
        g->network().rpc_entity_func_by_uuid(uuid, "send_message", args,
                                             Value::array({MultiplayerService::HOST_PEER_ID}), true);
    } else {
        g->network().rpc_entity_func_by_uuid(uuid, "send_message", args, "others", true);
    }
}

// ---- commands ----

bool Player::has_command_permission() const {
    const Game* g = game();
    if (!g) return false;
    const bool cheats = value_text(value_at(g->world_info_dictionary, "allow_cheat"), "off") == "on";
    if (cheats && !g->is_dedicated_server()) return true;
    const std::string name = to_lower(player_name);
    return std::find(g->op_list.begin(), g->op_list.end(), name) != g->op_list.end();
}

void Player::send_command(const std::string& command) {
    Game* g = game();
    if (!g || !is_owned_here()) return;
    if (ChatCommand::is_bare_command_word(command, static_load().game_data().commands)) g->interface().close_chat_ui(*g);
    if (g->is_client()) {
        g->network().rpc_entity_func_by_uuid(uuid, "request_for_command", Value::array({command}),
                                             Value::array({MultiplayerService::HOST_PEER_ID}), true);
        return;
    }
    // The host's own command is not relayed: its effects travel with the state.
    if (has_command_permission()) {
        process_command(command);
    } else {
        put_chat_line(tr("NO_COMMAND_PERMISSION"), "pink");
    }
}

void Player::request_for_command(const std::string& command) {
    Game* g = game();
    if (!g || !g->is_host()) return;
    if (has_command_permission()) {
        process_command(command);
        g->network().rpc_entity_func_by_uuid(uuid, "process_command", Value::array({command}), "others", true);
    } else {
        g->network().rpc_entity_func_by_uuid(uuid, "command_denied", Value::array({command}),
                                             Value::array({player_peer_id}), true);
        log_on_server("<" + player_name + "> " + command + " denied: no permission");
    }
}

void Player::command_denied(const std::string&) { put_chat_line(tr("NO_COMMAND_PERMISSION"), "pink"); }

void Player::process_command(const std::string& command) {
    using A = ChatCommand::Verdict::Action;
    Game* g = game();
    if (!g) return;
    log_on_server("<" + player_name + "> " + command);
    const ChatCommand::Verdict v = ChatCommand::judge(command);
    const Value& commands = static_load().game_data().commands;
    if (v.closes_chat && !is_other) g->interface().close_chat_ui(*g);
    switch (v.action) {
        case A::help:
            put_chat_line(tr("COMMAND_LIST"), "gold");
            if (commands.is_object())
                for (auto it = commands.begin(); it != commands.end(); ++it) put_chat_line(it.key(), "gold");
            break;
        case A::usage:
            put_chat_line(tr("USAGE") + " : " + tr(value_string(value_at(commands, v.command_word))), "gold");
            break;
        case A::range_limit:
            put_chat_line(tr("RANGE_LIMIT"), "pink");
            break;
        case A::teleport:
            start_task(teleport(v.x, v.y, ++teleport_serial_));
            break;
        case A::set_gamemode:
            gamemode = v.mode;
            put_chat_line(player_name + tr("GAMEMODE_SET_TO") + tr(to_upper(v.mode) + "_MODE"), "chartreuse");
            if (!is_other) {
                g->interface().update_health_hunger_bar(*g, v.mode != "creative");
                is_flying = false;
            }
            break;
        case A::not_valid_mode:
            put_chat_line(v.word + tr("NOT_VALID_MODE_OR_NUM"), "pink");
            break;
        case A::unknown:
            put_chat_line(tr("UNKNOWN_COMMAND"), "pink");
            break;
    }
}

Task Player::teleport(std::int64_t x, std::int64_t y, std::uint64_t serial) {
    const auto px = static_cast<double>(x) * BLOCK_SIZE_PX + 25.0;
    const auto row_top = static_cast<double>(-y) * BLOCK_SIZE_PX;
    // The host moves its copy at once, so the owner's report of the new
    // place lies within what the host accepts.
    if (Game* g = game(); g && g->is_host()) position = {px, row_top + 50.0};
    is_teleporting = true;
    // The command goes on once the name has faded.
    play_effect(PlayerEffect::teleport_leave);
    co_await seconds(StaticLoad::TELEPORT_TIME / 2.0);
    if (serial != teleport_serial_ || get_is_freed()) co_return;
    freeze();
    position = {px, row_top + 26.0};
    last_pos = position;
    const GridPos target = chunk_of_point(position.x, position.y);
    // Frozen and faded until this peer has the chunk; the wait ends with the
    // player (the task is its own) or with a newer teleport.
    while (true) {
        Game* g = game();
        if (!g) co_return;
        if (const Chunk* record = g->chunks().record(target); record && record->is_loaded) break;
        co_await next_frame();
        if (serial != teleport_serial_ || get_is_freed()) co_return;
    }
    unfreeze();
    is_teleporting = false;
    play_effect(PlayerEffect::teleport_arrive);
    Game* g = game();
    if (!g) co_return;
    if (g->get_local_player()) g->start_task(g->update_new_chunk(false));
    put_chat_line(tr("TELEPORT_INFO_1") + player_name + tr("TELEPORT_INFO_2") + "x=" + std::to_string(x) +
                      ", y=" + std::to_string(y),
                  "chartreuse");
}

// ---- signs ----

std::string Player::capped_sign_text(std::string_view text) {
    std::string out;
    std::size_t lines = 1;
    for (const char c : text) {
        if (c == '\n' && ++lines > MAX_SIGN_LINES) break;
        out.push_back(c);
    }
    return truncate_codepoints(out, MAX_SIGN_CODEPOINTS);
}

void Player::place_sign(const Value& args) {
    Game* g = game();
    GridPos cell;
    if (!g || !args.is_array() || args.empty() || !read_cell(args[0], cell)) return;
    if (!is_owned_here()) {
        if (!g->is_host()) return;
        // Only the peer the editor was opened on may write this sign.
        if (std::find(sign_cells_sent_.begin(), sign_cells_sent_.end(), cell) == sign_cells_sent_.end())
            sign_cells_sent_.push_back(cell);
        if (sign_cells_sent_.size() > MAX_SIGN_CELLS_SENT) sign_cells_sent_.erase(sign_cells_sent_.begin());
        g->network().rpc_entity_func_by_uuid(uuid, "place_sign", Value::array({args[0]}),
                                             Value::array({player_peer_id}), true);
        return;
    }
    editing_sign_block_pos = cell;
    stop_move();
    InterfaceState& state = g->interface_state();
    state.is_input_frozen = true;
    g->interface().open_sign_editor(*g);
    state.is_sign_edit = true;
}

void Player::edit_sign() {
    Game* g = game();
    if (!g) return;
    GameInterface& ui = g->interface();
    InterfaceState& state = g->interface_state();
    // Read before the editor closes: closing empties its text box.
    const std::string text = capped_sign_text(ui.sign_edit_text(*g));
    ui.close_sign_editor(*g);
    state.is_sign_edit = false;
    state.is_input_frozen = false;
    const GridPos cell = editing_sign_block_pos;
    const GridPos chunk = chunk_of_cell(cell);
    Chunk* record = g->chunks().record(chunk);
    if (record && record->is_loaded) {
        const ChunkCell key = Game::sign_key(cell);
        record->set_sign(key, text);
        if (g->is_authority()) record->is_to_save = true;
        if (is_reading_sign) refresh_reading_sign(reading_sign_block_pos);
        if (static_load().run().is_muti_mode) {
            const Value args = Value::array({vec2i(chunk.x, chunk.y), vec2i(key.x, key.y), text});
            // A client's text goes to the host, which checks it and passes it on.
            const Value to = g->is_client() ? Value::array({MultiplayerService::HOST_PEER_ID}) : Value("others");
            g->network().rpc_entity_func_by_uuid(uuid, "change_sign_text", args, to, true);
        }
    }
    ui.set_sign_edit_text(*g, "");
}

void Player::dismiss_sign_editor() {
    Game* g = game();
    if (!g) return;
    g->interface().close_sign_editor(*g);
    g->interface().set_sign_edit_text(*g, "");
    g->interface_state().is_sign_edit = false;
    g->interface_state().is_input_frozen = false;
}

void Player::change_sign_text(const Value& args) {
    Game* g = game();
    if (!g || !args.is_array() || args.size() < 3 || !args[2].is_string()) return;
    GridPos chunk, key;
    if (!read_cell(args[0], chunk) || !read_cell(args[1], key)) return;
    if (key.x > 0 || key.x < -15 || key.y > 0 || key.y < -15) return;
    Chunk* record = g->chunks().record(chunk);
    // Not loaded here: the text comes later with the chunk.
    if (!record || !record->is_loaded) return;
    const std::string text = capped_sign_text(args[2].get_ref<const std::string&>());
    const ChunkCell sign{key.x, key.y};
    if (g->is_host()) {
        // The host takes a text only for a sign whose editor it opened for
        // this player's peer (an operator may write any sign).
        const GridPos cell{chunk.x * Game::CHUNK_SIDE - key.x, chunk.y * Game::CHUNK_SIDE - key.y};
        const bool is_sign = g->get_block_id(cell, BlockLayer::solid) == static_load().get_block_id_by_name("SIGN") ||
                             g->get_block_id(cell, BlockLayer::back) == static_load().get_block_id_by_name("SIGN");
        const bool is_operator = g->is_operator(uuid);
        const auto sent = std::find(sign_cells_sent_.begin(), sign_cells_sent_.end(), cell);
        if (!is_sign || (!is_operator && sent == sign_cells_sent_.end())) return;
        if (!is_operator && SetBlockArbiter::is_protected(cell, g->spawn_protection_size)) return;
        if (sent != sign_cells_sent_.end()) sign_cells_sent_.erase(sent);
        record->set_sign(sign, text);
        record->is_to_save = true;
        g->network().rpc_entity_func_by_uuid(uuid, "change_sign_text", Value::array({args[0], args[1], text}),
                                             Value::array({player_peer_id}), false);
        return;
    }
    record->set_sign(sign, text);
}

void Player::update_local_is_reading_sign(double) {
    Game* g = game();
    if (!g) return;
    // The position is the point between the feet, on the top edge of the
    // floor when standing: the sign read is the one the body stands in, half
    // a block above that point, not the floor cell under it.
    const double half_block = BLOCK_SIZE_PX / 2.0;
    const GridPos cell{pixel_to_cell(position.x), pixel_to_cell(position.y - half_block)};
    if (g->loaded_block_name(cell, BlockLayer::solid) == "SIGN") {
        if (!is_reading_sign || reading_sign_block_pos != cell) {
            is_reading_sign = true;
            refresh_reading_sign(cell);
        }
    } else if (is_reading_sign) {
        is_reading_sign = false;
        g->interface().clear_sign_bubbles(*g);
    }
}

void Player::refresh_reading_sign(GridPos sign_block_pos) {
    Game* g = game();
    if (!g) return;
    g->interface().clear_sign_bubbles(*g);
    reading_sign_block_pos = sign_block_pos;
    std::string text;
    if (const Chunk* record = g->chunks().record(chunk_of_cell(sign_block_pos)); record && record->is_loaded)
        if (const std::string* s = record->get_sign(Game::sign_key(sign_block_pos))) text = *s;
    g->interface().add_sign_bubble(*g, text, Game::get_cell_centre(sign_block_pos) + Vector2{0.0, 25.0});
}

}  // namespace stratum
