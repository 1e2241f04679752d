// The set-block queue: once a frame the whole queue is one batch, arbitrated
// (spawn protection on a host, one winner per cell) and then applied winner by
// winner with tool wear, drops, neighbour rules, light, save marks and the
// requester's hotbar. The host then tells the other peers what was made and
// what was refused.
#include <algorithm>

#include "game/DestroyLight.h"
#include "game/DropSink.h"
#include "game/Game.h"
#include "game/SetBlockArbiter.h"
#include "platform/util/RandomSource.h"
#include "platform/util/Text.h"
#include "platform/util/Uuid.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

// The pause of the break and place input after a refusal for protection.
constexpr double REFUSAL_PAUSE = 0.2;
// Probability 0.3 that tilled grass gives up a seed.
constexpr double TILL_SEED_DRAW = 0.7;

Value cell_value(GridPos cell) { return vec2i(cell.x, cell.y); }

Value string_list(const std::vector<std::string>& names) {
    Value out = Value::array();
    for (const auto& n : names) out.push_back(n);
    return out;
}

Value int_list(const std::vector<std::int64_t>& amounts) {
    Value out = Value::array();
    for (auto a : amounts) out.push_back(a);
    return out;
}

}  // namespace

DropSink& Game::drop_sink() {
    if (!drop_sink_) drop_sink_ = std::make_unique<DropSink>();
    return *drop_sink_;
}

void Game::set_drop_sink(std::unique_ptr<DropSink> s) {
    if (s) drop_sink_ = std::move(s);
}

void Game::append_set_block_request(const SetBlockRequest& request) { set_block_list.push_back(request.to_value()); }

void Game::queue_destroy_block(GridPos cell, const std::string& layer) {
    append_set_block_request(SetBlockRequest::destroy_at(cell, layer));
}

void Game::changed_chunk_light(GridPos chunk) {
    update_chunk_light_by_pos(chunk);
    if (is_host()) network().send_update_chunk_light_by_pos(chunk);
}

bool Game::is_operator(const std::string& requester) const {
    const auto* p = dynamic_cast<const PlayerEntity*>(get_entity(requester));
    if (!p) return false;
    const std::string name = to_lower(p->player_name);
    return std::find(op_list.begin(), op_list.end(), name) != op_list.end();
}

DestroyLight* Game::get_destroy_light(std::int64_t peer_id) const {
    auto it = destroy_light_names.find(peer_id);
    return it == destroy_light_names.end() ? nullptr : dynamic_cast<DestroyLight*>(it->second.get());
}

void Game::process_set_block_pass() {
    if (set_block_list.empty()) return;
    // Requests queued while this batch is applied wait for the next one.
    const std::vector<Value> queued = std::exchange(set_block_list, {});
    std::vector<SetBlockRequest> batch;
    batch.reserve(queued.size());
    for (const Value& v : queued)
        if (auto r = SetBlockRequest::from_value(v)) batch.push_back(std::move(*r));

    const bool host = is_host();
    auto refused = [&](const SetBlockRequest& r) {
        return host && SetBlockArbiter::is_protected(r.cell, spawn_protection_size) && !is_operator(r.requester);
    };
    auto block_at = [this](GridPos cell, const char* layer) { return get_block_id(cell, layer); };
    SetBlockArbiter::Outcome outcome = SetBlockArbiter::arbitrate(batch, refused, block_at);

    for (const auto& f : outcome.failures) {
        if (f.reason != SetBlockArbiter::NO_PERMISSION) continue;
        if (auto* p = dynamic_cast<PlayerEntity*>(get_entity(f.request.requester))) p->sword_breaking_timer = REFUSAL_PAUSE;
    }
    std::vector<const SetBlockRequest*> applied;
    applied.reserve(outcome.winners.size());
    for (const SetBlockRequest& w : outcome.winners) {
        switch (apply_set_block_request(w)) {
            case SetBlockOutcome::applied:
                applied.push_back(&w);
                break;
            case SetBlockOutcome::refused:
                // The requester undoes its own copy of the change.
                outcome.failures.push_back({w, 0, SetBlockArbiter::CONFLICT});
                break;
            case SetBlockOutcome::skipped:
                break;
        }
    }
    // Only the host's dispatch reads the results.
    if (!host) return;
    for (const SetBlockRequest* w : applied) success_set_block_dict[cell_key(w->cell.x, w->cell.y)] = w->to_value();
    for (SetBlockArbiter::Failure& f : outcome.failures) {
        // The world has nobody to tell.
        if (f.request.is_destroy()) continue;
        // What the cell holds once the whole batch is in is what the
        // requester must show: the winner may itself have been refused.
        f.shown_block_id = get_block_id(f.request.cell, f.request.layer_name());
        fail_set_block_list.push_back(f.to_value());
    }
}

Game::SetBlockOutcome Game::apply_set_block_request(const SetBlockRequest& w) {
    StaticLoad& sl = static_load();
    const std::string layer = w.layer_name();
    // Nothing is made where the chunk is not loaded here.
    if (!is_chunk_loaded_at(w.cell)) return SetBlockOutcome::refused;
    const GridPos chunk = chunk_of_cell(w.cell);
    // Drops and wear follow the block on the request's own layer.
    const std::int64_t replaced_id = get_block_id(w.cell, layer);
    const std::string replaced_name = sl.get_block_name_by_id(replaced_id);

    PlayerEntity* player = nullptr;
    std::string held = "AIR";
    if (!w.is_destroy()) {
        Entity* requester = get_entity(w.requester);
        if (!requester || requester->get_is_freed()) return SetBlockOutcome::skipped;
        player = dynamic_cast<PlayerEntity*>(requester);
        if (player) held = player->in_hand_item_name;
    }
    // A change set_block would refuse costs nothing: no wear, no drops, no
    // consequences around it.
    if (!can_set_block(w.cell, w.block_id, layer)) return SetBlockOutcome::refused;

    const bool authority = is_authority();
    const bool own = player && player == get_local_player();
    const bool creative = player && player->gamemode == "creative";

    if (own && sl.get_is_durable_by_name(held) && !creative) {
        const Value& special = value_at(sl.game_data().special_block_destroy_time, replaced_name);
        const bool quick = special.is_number() && value_real(special) < 0.1;
        if (!quick && sl.get_tools_type_by_name(held).type != "hoe") player->wear_and_update_in_hand_tool(1, false);
    }
    const DropList drops = w.block_id == 0 ? sl.get_dropped_item_by_name("block", replaced_name, held) : DropList{};
    if (authority && !w.is_destroy()) update_nearby_block_state(w.cell, "before");

    const Vector2 centre = get_cell_centre(w.cell);
    const std::string& new_name = sl.get_block_name_by_id(w.block_id);
    if (authority && replaced_name == "GRASS_BLOCK" && new_name == "FARM_LAND" && randf() > TILL_SEED_DRAW)
        drop_sink().create_item(*this, {"SEEDS_WHEAT", 1, centre - Vector2{0, 25}, {}, 0.0, random_uuid_v4()});

    if (!set_block(w.cell, w.block_id, layer, false)) return SetBlockOutcome::refused;
    if (w.block_id == 0 && replaced_name == "SIGN" && loaded_block_name(w.cell, "solid") != "SIGN") {
        // The sign itself is gone, so its text goes too.
        if (Chunk* record = chunk_record_at(w.cell)) record->erase_sign(sign_key(w.cell));
    }
    if (w.block_id == 0 && player && !creative)
        interface().summon_destroy_particle(*this, centre, "block", replaced_name);
    changed_chunk_light(chunk);
    if (authority && !w.is_destroy()) update_nearby_block_state(w.cell, "after");
    if (auto it = loaded_chunks.find(chunk_key(chunk)); it != loaded_chunks.end()) {
        it->second.is_to_save = true;
        loaded_chunks_timer[it->first] = StaticLoad::CHUNK_FREE_TIME;
    }

    const Vector2 bottom = centre + Vector2{0, 25};
    auto real_drops = [&](auto&& each) {
        for (const auto& [name, amount] : drops)
            if (name != "AIR" && amount > 0) each(DropSink::ItemDrop{name, amount, bottom, {}, 0.0, random_uuid_v4()});
    };
    if (w.is_destroy()) {
        if (authority) real_drops([&](const DropSink::ItemDrop& d) { drop_sink().create_item(*this, d); });
        if (is_host()) network().send_set_block(w.cell, 0, layer, false);
        return SetBlockOutcome::applied;
    }
    if (!player) return SetBlockOutcome::applied;

    // The player turns toward the cell it changed.
    const std::int64_t column = pixel_to_cell(player->position.x);
    if (player->face_state < 0 && column < w.cell.x) {
        player->face_state = 1;
    } else if (player->face_state > 0 && column > w.cell.x) {
        player->face_state = -1;
    }
    if (authority && new_name == "SIGN") player->place_sign(Value::array({cell_value(w.cell)}));
    if (own) interface().set_block_selection_pos(*this, centre, true);

    if (w.block_id == 0 && !creative) {
        if (authority) {
            real_drops([&](const DropSink::ItemDrop& d) {
                drop_sink().summon_item(*this, *player, d);
                if (is_host())
                    network().rpc_entity_func_by_uuid(
                        player->uuid, "summon_item",
                        Value::array({d.name, vec2(d.position.x, d.position.y), d.amount, 0, 0, d.uuid}),
                        Value::array({MultiplayerService::HOST_PEER_ID}), false);
            });
        }
        player->destroy_timer = 0.0;
        if (DestroyLight* light = get_destroy_light(player->player_peer_id)) light->clear_image();
    } else if (w.block_id != 0 && !creative) {
        if (held.find("HOE") != std::string::npos) {
            if (own) player->wear_and_update_in_hand_tool(1, false);
        } else {
            use_selected_slot(*player, own);
        }
    }
    if (w.is_to_sync && is_client() && own)
        player->success_set_block_list.push_back(Value::array({w.block_id, cell_value(w.cell), w.layer}));
    return SetBlockOutcome::applied;
}

void Game::use_selected_slot(PlayerEntity& player, bool is_own) {
    const std::int64_t slot = player.selected_item_grid;
    if (slot < 0 || slot >= static_cast<std::int64_t>(player.item_bar_names.size()) ||
        slot >= static_cast<std::int64_t>(player.item_bar_amounts.size()))
        return;
    const auto i = static_cast<std::size_t>(slot);
    std::int64_t& amount = player.item_bar_amounts[i];
    if (amount >= 1) amount -= 1;
    const bool emptied = amount <= 0;
    if (emptied) {
        player.item_bar_names[i] = "AIR";
        amount = 0;
    }
    if (!is_own) return;
    if (emptied) item_name_timer = 0.0;
    interface().refresh_item_grid(*this, static_cast<int>(slot));
    interface().init_inventory_grid(*this, "InventoryGrid" + std::to_string(slot), player.item_bar_names[i], amount);
}

void Game::dispatch_set_block_state_dict() {
    if (!is_host()) return;
    MultiplayerService& net = network();
    const Value host_only = Value::array({MultiplayerService::HOST_PEER_ID});

    const auto successes = std::exchange(success_set_block_dict, {});
    for (const auto& [key, v] : successes) {
        const auto r = SetBlockRequest::from_value(v);
        // A fallen block went out as a remote set_block when it was applied.
        if (!r || r->is_destroy()) continue;
        Value left_out = host_only;
        if (auto* p = dynamic_cast<PlayerEntity*>(get_entity(r->requester));
            p && p->player_peer_id != MultiplayerService::HOST_PEER_ID)
            left_out.push_back(p->player_peer_id);
        net.rpc_entity_func_by_uuid(r->requester, "set_block",
                                    Value::array({r->block_id, cell_value(r->cell), r->layer}), left_out, false);
    }

    const auto failures = std::exchange(fail_set_block_list, {});
    for (const Value& f : failures) {
        if (!f.is_array() || f.size() != 7 || !f[1].is_string()) continue;
        const std::string& requester = f[1].get_ref<const std::string&>();
        if (requester == SetBlockRequest::DESTROY) continue;
        auto* p = dynamic_cast<PlayerEntity*>(get_entity(requester));
        if (!p) continue;
        net.rpc_entity_func_by_uuid(
            requester, "fail_set_block",
            Value::array({f[2], f[3], f[4], string_list(p->item_bar_names), int_list(p->item_bar_amounts), f[6]}),
            host_only, false);
    }
}

}  // namespace stratum
