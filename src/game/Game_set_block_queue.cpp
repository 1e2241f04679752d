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

void Game::append_set_block_request(const SetBlockRequest& request) { set_block_queue_.append(request); }

void Game::queue_destroy_block(GridPos cell, BlockLayer layer) {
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
    if (set_block_queue_.empty()) return;
    // Requests queued while this batch is applied wait for the next one.
    const std::vector<SetBlockRequest> batch = set_block_queue_.take_batch();

    const bool host = is_host();
    auto refused = [&](const SetBlockRequest& r) {
        return host && SetBlockArbiter::is_protected(r.cell, spawn_protection_size) && !is_operator(r.requester);
    };
    auto block_at = [this](GridPos cell, BlockLayer layer) { return get_block_id(cell, layer); };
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
    for (const SetBlockRequest* w : applied) set_block_queue_.record_success(*w);
    for (SetBlockArbiter::Failure& f : outcome.failures) {
        // The world has nobody to tell.
        if (f.request.is_destroy()) continue;
        // What the cell holds once the whole batch is in is what the
        // requester must show: the winner may itself have been refused.
        f.shown_block_id = get_block_id(f.request.cell, f.request.layer);
        set_block_queue_.record_failure(f);
    }
}

// What a winner of a batch does, decided from the world as it stands before
// anything changes.
struct Game::SetBlockPlan {
    // refused or skipped: nothing is done at all.
    SetBlockOutcome outcome = SetBlockOutcome::applied;
    PlayerEntity* player = nullptr;
    std::string held = "AIR";
    // Drops and wear follow the block on the request's own layer.
    std::string replaced_name;
    std::string new_name;
    bool authority = false;
    bool own = false;
    bool creative = false;
    // The held tool loses a use by this change.
    bool wears_tool = false;
    // Tilled grass may give up a seed.
    bool may_give_seed = false;
    DropList drops;
};

Game::SetBlockPlan Game::plan_set_block_request(const SetBlockRequest& w) const {
    const StaticLoad& sl = static_load();
    SetBlockPlan plan;
    // Nothing is made where the chunk is not loaded here.
    if (!is_chunk_loaded_at(w.cell)) {
        plan.outcome = SetBlockOutcome::refused;
        return plan;
    }
    plan.replaced_name = sl.get_block_name_by_id(get_block_id(w.cell, w.layer));
    if (!w.is_destroy()) {
        Entity* requester = get_entity(w.requester);
        if (!requester || requester->get_is_freed()) {
            plan.outcome = SetBlockOutcome::skipped;
            return plan;
        }
        plan.player = dynamic_cast<PlayerEntity*>(requester);
        if (plan.player) plan.held = plan.player->in_hand_item_name;
    }
    // A change set_block would refuse costs nothing: no wear, no drops, no
    // consequences around it.
    if (!can_set_block(w.cell, w.block_id, w.layer)) {
        plan.outcome = SetBlockOutcome::refused;
        return plan;
    }
    plan.new_name = sl.get_block_name_by_id(w.block_id);
    plan.authority = is_authority();
    plan.own = plan.player && plan.player == get_local_player();
    plan.creative = plan.player && plan.player->gamemode == "creative";
    if (plan.own && !plan.creative && sl.get_is_durable_by_name(plan.held)) {
        // Blocks that break at once, and hoes, which wear by tilling, cost no use.
        const Value& special = value_at(sl.game_data().special_block_destroy_time, plan.replaced_name);
        const bool quick = special.is_number() && value_real(special) < 0.1;
        plan.wears_tool = !quick && sl.get_tools_type_by_name(plan.held).type != "hoe";
    }
    if (w.block_id == 0) plan.drops = sl.get_dropped_item_by_name("block", plan.replaced_name, plan.held);
    plan.may_give_seed = plan.authority && plan.replaced_name == "GRASS_BLOCK" && plan.new_name == "FARM_LAND";
    return plan;
}

Game::SetBlockOutcome Game::apply_set_block_request(const SetBlockRequest& w) {
    const SetBlockPlan plan = plan_set_block_request(w);
    if (plan.outcome != SetBlockOutcome::applied) return plan.outcome;
    const GridPos chunk = chunk_of_cell(w.cell);
    const bool neighbour_rules = plan.authority && !w.is_destroy();

    // The tool wears before the cell changes: it sees the block it broke.
    if (plan.wears_tool) plan.player->wear_and_update_in_hand_tool(1, false);
    if (neighbour_rules) update_nearby_block_state(w.cell, NearbyUpdate::before);
    const Vector2 centre = get_cell_centre(w.cell);
    if (plan.may_give_seed && randf() > TILL_SEED_DRAW)
        drop_sink().create_item(*this, {"SEEDS_WHEAT", 1, centre - Vector2{0, 25}, {}, 0.0, random_uuid_v4()});

    if (!set_block(w.cell, w.block_id, w.layer, false)) return SetBlockOutcome::refused;
    if (w.block_id == 0 && plan.replaced_name == "SIGN" && loaded_block_name(w.cell, BlockLayer::solid) != "SIGN") {
        // The sign itself is gone, so its text goes too.
        if (Chunk* record = chunk_record_at(w.cell)) record->erase_sign(sign_key(w.cell));
    }
    if (w.block_id == 0 && plan.player && !plan.creative)
        summon_destroy_particle(centre, "block", plan.replaced_name);
    changed_chunk_light(chunk);
    if (neighbour_rules) update_nearby_block_state(w.cell, NearbyUpdate::after);
    if (LoadedChunk* changed = chunks_.find(chunk)) {
        changed->record.is_to_save = true;
        changed->expiry = StaticLoad::CHUNK_FREE_TIME;
    }

    if (w.is_destroy()) {
        if (plan.authority) {
            for (const DropSink::ItemDrop& d : item_drops(plan, centre)) drop_sink().create_item(*this, d);
        }
        if (is_host()) network().send_set_block(w.cell, 0, w.layer, false);
        return SetBlockOutcome::applied;
    }
    if (plan.player) settle_with_requester(w, plan, centre);
    return SetBlockOutcome::applied;
}

std::vector<DropSink::ItemDrop> Game::item_drops(const SetBlockPlan& plan, Vector2 centre) {
    // Each stack gets its uuid as it is made, in the order of the drop list.
    std::vector<DropSink::ItemDrop> out;
    const Vector2 bottom = centre + Vector2{0, 25};
    for (const auto& [name, amount] : plan.drops)
        if (name != "AIR" && amount > 0) out.push_back({name, amount, bottom, {}, 0.0, random_uuid_v4()});
    return out;
}

void Game::settle_with_requester(const SetBlockRequest& w, const SetBlockPlan& plan, Vector2 centre) {
    PlayerEntity& player = *plan.player;
    // The player turns toward the cell it changed.
    const std::int64_t column = pixel_to_cell(player.position.x);
    if (player.face_state < 0 && column < w.cell.x) {
        player.face_state = 1;
    } else if (player.face_state > 0 && column > w.cell.x) {
        player.face_state = -1;
    }
    if (plan.authority && plan.new_name == "SIGN") player.place_sign(Value::array({cell_value(w.cell)}));
    if (plan.own) interface().set_block_selection_pos(*this, centre, true);

    if (w.block_id == 0 && !plan.creative) {
        // A break: the breaker gets the drops, and its crack overlay ends.
        if (plan.authority) {
            for (const DropSink::ItemDrop& d : item_drops(plan, centre)) {
                drop_sink().summon_item(*this, player, d);
                if (is_host())
                    network().rpc_entity_func_by_uuid(
                        player.uuid, "summon_item",
                        Value::array({d.name, vec2(d.position.x, d.position.y), d.amount, 0, 0, d.uuid}),
                        Value::array({MultiplayerService::HOST_PEER_ID}), false);
            }
        }
        player.destroy_timer = 0.0;
        if (DestroyLight* light = get_destroy_light(player.player_peer_id)) light->clear_image();
    } else if (w.block_id != 0 && !plan.creative) {
        // A placement costs the block placed, or a use of the hoe that tilled.
        if (plan.held.find("HOE") != std::string::npos) {
            if (plan.own) player.wear_and_update_in_hand_tool(1, false);
        } else {
            use_selected_slot(player, plan.own);
        }
    }
    if (w.is_to_sync && is_client() && plan.own)
        player.success_set_block_list.push_back(
            Value::array({w.block_id, cell_value(w.cell), block_layer_word(w.layer)}));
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
    if (emptied) interface_state_.item_name_timer = 0.0;
    interface().refresh_item_grid(*this, static_cast<int>(slot));
    interface().init_inventory_grid(*this, "InventoryGrid" + std::to_string(slot), player.item_bar_names[i], amount);
}

void Game::dispatch_set_block_state_dict() {
    if (!is_host()) return;
    MultiplayerService& net = network();
    const Value host_only = Value::array({MultiplayerService::HOST_PEER_ID});

    for (const auto& [cell, r] : set_block_queue_.take_successes()) {
        // A fallen block went out as a remote set_block when it was applied.
        if (r.is_destroy()) continue;
        Value left_out = host_only;
        if (auto* p = dynamic_cast<PlayerEntity*>(get_entity(r.requester));
            p && p->player_peer_id != MultiplayerService::HOST_PEER_ID)
            left_out.push_back(p->player_peer_id);
        net.rpc_entity_func_by_uuid(r.requester, "set_block",
                                    Value::array({r.block_id, cell_value(r.cell), block_layer_word(r.layer)}), left_out,
                                    false);
    }

    for (const SetBlockArbiter::Failure& f : set_block_queue_.take_failures()) {
        if (f.request.is_destroy()) continue;
        auto* p = dynamic_cast<PlayerEntity*>(get_entity(f.request.requester));
        if (!p) continue;
        net.rpc_entity_func_by_uuid(f.request.requester, "fail_set_block",
                                    Value::array({f.shown_block_id, cell_value(f.request.cell),
                                                  block_layer_word(f.request.layer), string_list(p->item_bar_names),
                                                  int_list(p->item_bar_amounts),
                                                  SetBlockArbiter::reason_word(f.reason)}),
                                    host_only, false);
    }
}

}  // namespace stratum
