// The held item, the player's block requests and tool wear, the inventory
// operations, throwing and eating.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "calc/GameCalculator.h"
#include "entities/Player.h"
#include "game/DestroyLight.h"
#include "game/DropSink.h"
#include "game/Game.h"
#include "game/SetBlockRequest.h"
#include "platform/i18n/Translation.h"
#include "platform/util/RandomSource.h"
#include "platform/util/Text.h"
#include "platform/util/Uuid.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

// item_bar_names and item_bar_amounts are parallel lists: index i in both describes one slot.
// Slots 0 to 8 are the ones selected_item_grid can pick, which is why the bar refreshes below run
// over nine indices.
constexpr std::size_t SLOTS = 36;
// The bow's draw stages: a stage every 0.666 s, the draw held at 2 s.
constexpr double BOW_STAGE_TIME = 0.666;
constexpr double BOW_MAX_DRAW = 2.0;
// A thrown stack leaves at chest height.
constexpr double DROP_HEIGHT = 52.0;

bool is_muti() { return static_load().run().is_muti_mode; }

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

Value cell_value(GridPos cell) { return vec2i(cell.x, cell.y); }

// A layer word of a peer: only the three layers.
std::optional<BlockLayer> layer_of(const Value& v) {
    if (!v.is_string()) return std::nullopt;
    return parse_block_layer(v.get_ref<const std::string&>());
}

// Id 0 stands for an empty cell, so a removal passes without a lookup.
bool is_known_block(std::int64_t id) { return id == 0 || Game::is_known_block_id(id); }

// The 36 names and amounts of a peer's list pair, or false.
bool read_slots(const Value& names, const Value& amounts, std::vector<std::string>& out_names,
                std::vector<std::int64_t>& out_amounts) {
    // Exactly 36 entries on both sides are required, so a caller that gets true can store the
    // lists as they are. On false the output lists may be partly filled and must not be used.
    if (!names.is_array() || !amounts.is_array() || names.size() != SLOTS || amounts.size() != SLOTS) return false;
    out_names.assign(SLOTS, "AIR");
    out_amounts.assign(SLOTS, 0);
    for (std::size_t i = 0; i < SLOTS; ++i) {
        if (!names[i].is_string() || !amounts[i].is_number()) return false;
        out_names[i] = names[i].get_ref<const std::string&>();
        out_amounts[i] = std::max<std::int64_t>(0, value_int(amounts[i]));
        // AIR and amount 0 are kept together: a named slot with no amount, or AIR with an amount,
        // becomes a plain empty slot. A reported amount of -3 was raised to 0 above, so it ends up
        // here too.
        if (out_names[i] == "AIR" || out_amounts[i] == 0) out_names[i] = "AIR", out_amounts[i] = 0;
    }
    return true;
}

// The food's hunger points, as a number or a text.
std::int64_t food_points(const Value& entry) {
    // The data may hold the points as a number or as text, so both forms are read.
    const Value& food = value_at(entry, "food");
    if (food.is_string()) return read_int(food.get_ref<const std::string&>());
    return value_int(food);
}

// A real of the data files' texts; 0 for anything else.
double real_of(const std::string& text) {
    char* end = nullptr;
    const double r = std::strtod(text.c_str(), &end);
    // strtod leaves end at the start when it found no number at all. The finite test also turns
    // "inf" and "nan" into 0, which would otherwise get into chances and timers.
    return end != text.c_str() && std::isfinite(r) ? r : 0.0;
}

}  // namespace

// ---- counting and the host's check of a reported inventory ----

Value Player::calculate_inventory_dict(const Value& args) {
    // The list is names, amounts, mouse item name, mouse item amount. The result maps each item
    // name to its total: slots with DIRT 10 and DIRT 5 and a mouse stack of DIRT 3 give DIRT 18. A
    // malformed list gives an empty object.
    Value out = Value::object();
    if (!args.is_array() || args.size() < 4 || !args[0].is_array() || !args[1].is_array()) return out;
    auto add = [&](const Value& name, const Value& amount) {
        if (!name.is_string() || name == "AIR") return;
        const std::int64_t n = value_int(amount);
        if (n <= 0) return;
        Value& total = out[name.get_ref<const std::string&>()];
        total = value_int(total) + n;
    };
    // The shorter list sets the bound, so lists of unequal length are never read past their end.
    const std::size_t slots = std::min(args[0].size(), args[1].size());
    for (std::size_t i = 0; i < slots; ++i) add(args[0][i], args[1][i]);
    // The stack on the mouse counts as well, so picking a stack up from a slot does not change the
    // totals.
    add(args[2], args[3]);
    return out;
}

// The report is taken as a whole or refused as a whole. It is first read into local lists, so on a
// refusal the members still hold the host's view, and that is what is sent back.
void Player::take_reported_inventory(const Value& inventory) {
    Game* g = game();
    std::vector<std::string> names;
    std::vector<std::int64_t> amounts;
    // The order of the tests matters: the size is checked before entries 2 and 3 are read.
    bool readable = inventory.is_array() && inventory.size() >= 4 && inventory[2].is_string() &&
                    inventory[3].is_number() && read_slots(inventory[0], inventory[1], names, amounts);
    // In creative mode totals are not compared, but the report must still be readable.
    bool accepted = readable && gamemode == "creative";
    Value reported;
    if (readable && !accepted) {
        // Moving and splitting keep every total; an item may only grow by
        // crafting, and only when one of its recipes' materials was held.
        reported = calculate_inventory_dict(inventory);
        // The totals are counted afresh from the current slots and mouse stack, before any of them
        // is replaced below.
        const Value known = calculate_inventory_dict(inventory_value());
        const Value& recipes = static_load().game_data().crafting_recipe_dict;
        auto craftable = [&](const std::string& name) {
            const Value& list = value_at(recipes, name);
            if (!list.is_array()) return false;
            for (const Value& recipe : list) {
                if (!recipe.is_array() || recipe.size() < 2) continue;
                Value needed = Value::object();
                // Materials start at index 1; entry 0 of a recipe is not counted as one. A
                // material listed four times adds up to a need of 4, so holding 3 of it does not
                // satisfy the recipe.
                for (std::size_t i = 1; i < recipe.size(); ++i) {
                    if (!recipe[i].is_string() || recipe[i] == "AIR") continue;
                    Value& n = needed[recipe[i].get_ref<const std::string&>()];
                    n = value_int(n) + 1;
                }
                // A recipe that lists no materials never counts as held; without this start value
                // the loop below would pass it.
                bool held = !needed.empty();
                for (auto it = needed.begin(); it != needed.end() && held; ++it)
                    held = value_int(value_at(known, it.key())) >= value_int(it.value());
                if (held) return true;
            }
            return false;
        };
        accepted = true;
        for (auto it = reported.begin(); it != reported.end() && accepted; ++it) {
            const std::int64_t had = value_int(value_at(known, it.key()));
            // An unchanged or smaller total passes at once. With 10 known, a report of 8 is
            // accepted directly, while a report of 12 needs a recipe for that item. An item
            // missing from the report is not visited, so using things up or throwing them away is
            // no reason to refuse.
            accepted = value_int(it.value()) <= had || craftable(it.key());
        }
    }
    if (accepted) {
        item_bar_names = std::move(names);
        item_bar_amounts = std::move(amounts);
        mouse_item_name = value_string(inventory[2], "AIR");
        mouse_item_amount = std::max<std::int64_t>(0, value_int(inventory[3]));
        if (mouse_item_name == "AIR" || mouse_item_amount == 0) mouse_item_name = "AIR", mouse_item_amount = 0;
        // The stored totals are derived from the slots and the mouse stack, so they are recounted
        // after both have been replaced.
        inventory_dict = calculate_inventory_dict(inventory_value());
        return;
    }
    // Refused: the owner takes the host's view back.
    if (g && g->is_host() && player_peer_id != MultiplayerService::HOST_PEER_ID)
        g->network().rpc_entity_func_by_uuid(uuid, "reply_for_update_player_inventory", inventory_value(),
                                             Value::array({player_peer_id}), true);
}

// This is the receiving end of a refusal in take_reported_inventory. Slots and mouse stack are
// replaced together, or nothing changes when the list is unreadable.
void Player::reply_for_update_player_inventory(const Value& inventory) {
    std::vector<std::string> names;
    std::vector<std::int64_t> amounts;
    if (!inventory.is_array() || inventory.size() < 4 || !read_slots(inventory[0], inventory[1], names, amounts))
        return;
    item_bar_names = std::move(names);
    item_bar_amounts = std::move(amounts);
    mouse_item_name = value_string(inventory[2], "AIR");
    mouse_item_amount = std::max<std::int64_t>(0, value_int(inventory[3]));
    if (mouse_item_name == "AIR" || mouse_item_amount == 0) mouse_item_name = "AIR", mouse_item_amount = 0;
    if (Game* g = game()) {
        // The bar is redrawn directly, while the inventory screen is only queued for a refresh.
        for (int i = 0; i < 9; ++i) g->interface().refresh_item_grid(*g, i);
        g->append_process_refresh(InterfaceRefresh::inventory);
    }
}

// ---- taking in and removing ----

std::int64_t Player::get_item(const Value& args) {
    // The arguments are name, amount, search begin, search end and an optional sound flag. The
    // return value is the part that found no room, so 0 means everything was taken; a malformed
    // list also gives 0.
    if (!args.is_array() || args.size() < 4 || !args[0].is_string()) return 0;
    const std::string name = args[0].get_ref<const std::string&>();
    const std::int64_t amount = value_int(args[1]);
    const bool sound_on = args.size() > 4 && value_bool(args[4]);
    // Both bounds are held to 0 to 36, so a received list cannot point the search outside the
    // slots.
    const int begin = static_cast<int>(std::clamp<std::int64_t>(value_int(args[2]), 0, 36));
    const int end = static_cast<int>(std::clamp<std::int64_t>(value_int(args[3]), 0, 36));
    const StaticLoad& sl = static_load();
    const int selected = static_cast<int>(std::clamp<std::int64_t>(selected_item_grid, 0, 8));
    GameCalculator::GetItemResult r =
        GameCalculator::get_item(name, amount, begin, end, item_bar_names, item_bar_amounts,
                                 sl.get_is_durable_by_name(name), sl.get_max_amount_by_name(name), selected);
    item_bar_names = std::move(r.names);
    item_bar_amounts = std::move(r.amounts);
    const auto s = static_cast<std::size_t>(selected);
    // If the selected slot has no amount left, its name must be AIR before the label test below
    // reads it.
    if (s < item_bar_amounts.size() && item_bar_amounts[s] <= 0) item_bar_names[s] = "AIR";
    // Taking a part is enough: of 10 items with 4 left over, taken is true; with 10 left over it
    // is false.
    const bool taken = r.left < amount;
    Game* g = game();
    // The lists above change on whichever copy runs this, but sound and screens belong to the
    // owner's peer alone.
    if (g && is_owned_here()) {
        if (taken && sound_on) g->sound_audio_manager().play_audio_static("player", "pop");
        GameInterface& ui = g->interface();
        if (ui.is_screen_visible(*g, "inventory")) g->append_process_refresh(InterfaceRefresh::inventory);
        if (ui.is_screen_visible(*g, "crafting")) g->append_process_refresh(InterfaceRefresh::crafting_inventory);
        if (taken) {
            g->append_process_refresh(InterfaceRefresh::item_grid);
            if (r.selected_received && item_bar_names[s] != "AIR")
                g->append_process_refresh(InterfaceRefresh::item_name_label);
        }
    }
    return r.left;
}

// This is the trial run of get_item: it works out what would be left over and stores nothing.
// take_picked_up_arrow asks it first, so that an arrow without room stays where it is.
std::int64_t Player::if_get_item_left(const std::string& got_item_name, std::int64_t amount, int search_begin,
                                      int search_size) const {
    const StaticLoad& sl = static_load();
    return GameCalculator::if_get_item_left(got_item_name, amount, search_begin, search_size, item_bar_names,
                                            item_bar_amounts, sl.get_is_durable_by_name(got_item_name),
                                            sl.get_max_amount_by_name(got_item_name));
}

// Returns how many were really removed. Callers act on that number and not on the amount they
// asked for. inventory_dict is not recounted here; take_one does that after its own call.
std::int64_t Player::clear_item(const std::string& item_name, std::int64_t amount) {
    GameCalculator::ClearItemResult r = GameCalculator::clear_item(item_name, amount, item_bar_names, item_bar_amounts);
    item_bar_names = std::move(r.names);
    item_bar_amounts = std::move(r.amounts);
    return r.removed;
}

std::int64_t Player::if_clear_item_amount(const std::string& item_name, std::int64_t amount) const {
    // The same calculation as clear_item, but the resulting lists are thrown away, so has_item can
    // ask without changing a slot.
    return GameCalculator::clear_item(item_name, amount, item_bar_names, item_bar_amounts).removed;
}

// Puts the mouse stack and the given stacks back into the slots and throws what does not fit. With
// room for 7 of 10 items, 3 are dropped.
void Player::fold_back_held_items(const std::vector<std::pair<std::string, std::int64_t>>& stacks) {
    std::vector<std::pair<std::string, std::int64_t>> held;
    if (mouse_item_name != "AIR" && mouse_item_amount > 0) held.emplace_back(mouse_item_name, mouse_item_amount);
    // The mouse stack is emptied before its copy is put back, so the same items are never in both
    // places.
    mouse_item_name = "AIR";
    mouse_item_amount = 0;
    held.insert(held.end(), stacks.begin(), stacks.end());
    for (const auto& [name, amount] : held) {
        if (name == "AIR" || amount <= 0) continue;
        const std::int64_t left = get_item(Value::array({name, amount, 0, 36, false}));
        if (left > 0) drop_item(name, left);
    }
}

// ---- throwing and dropped items ----

void Player::drop_item(const std::string& item_name, std::int64_t item_amount) {
    // This only creates the stack in the world. It does not take anything out of this copy's
    // slots, so the stack must already be out of them, as it is in fold_back_held_items.
    Game* g = game();
    if (!g || item_name == "AIR" || item_amount <= 0) return;
    // y grows downwards, so subtracting the height lifts the start point above the player's
    // position.
    const Vector2 at = position - Vector2{0, DROP_HEIGHT};
    // The sign of face_state gives the throw its direction. The uuid is drawn once here, so when
    // the host throws, its own stack and the ones it sends out share one identity.
    const Value args = Value::array({item_name, vec2(at.x, at.y), item_amount,
                                     static_cast<double>(face_state) * dropped_item_speed,
                                     dropped_item_no_collect_time, random_uuid_v4()});
    const Value host_only = Value::array({MultiplayerService::HOST_PEER_ID});
    if (!is_muti()) {
        summon_item(args);
    } else if (g->is_host()) {
        summon_item(args);
        // The last argument tells how the peer list is meant: false sends to everyone except the
        // listed peers, true sends to the listed peers only. The host has already made its own
        // stack, so it leaves itself out.
        g->network().rpc_entity_func_by_uuid(uuid, "summon_item", args, host_only, false);
    } else {
        // The host takes the stack from its view of this inventory and makes
        // it for everyone, this peer included.
        g->network().rpc_entity_func_by_uuid(uuid, "summon_item", args, host_only, true);
    }
}

// Both the local throw and the message from the host end here, so each field is checked before a
// drop is built from it. Any unusable name, position, amount or uuid means that no item is made.
void Player::summon_item(const Value& args) {
    Game* g = game();
    if (!g || !args.is_array() || args.size() < 6 || !args[0].is_string() || !args[5].is_string()) return;
    DropSink::ItemDrop drop;
    drop.name = args[0].get_ref<const std::string&>();
    double x = 0, y = 0;
    if (!read_vec2(args[1], x, y) || !std::isfinite(x) || !std::isfinite(y)) return;
    drop.position = {x, y};
    drop.amount = value_int(args[2]);
    if (drop.name == "AIR" || drop.amount <= 0) return;
    // Only the host moves dropped items; a client's copy follows its position.
    const double vx = value_real(args[3]);
    drop.velocity = {g->is_client() || !std::isfinite(vx) ? 0.0 : vx, 0.0};
    const double no_collect = value_real(args[4]);
    // The finite test must come before the clamp, because std::clamp passes a NaN through
    // unchanged.
    drop.no_collect_time = std::isfinite(no_collect) ? std::clamp(no_collect, 0.0, 60.0) : 0.0;
    drop.uuid = args[5].get_ref<const std::string&>();
    // An item whose uuid is already registered is not made again, so a repeated message has no
    // effect.
    if (drop.uuid.empty() || g->get_entity(drop.uuid)) return;
    g->drop_sink().summon_item(*g, *this, drop);
}

// The host's half of a client's throw: it takes the stack from its own copy of the slots, makes
// the item and sends it out.
void Player::take_summon_request(const Value& args) {
    Game* g = game();
    if (!g || !g->is_host() || !args.is_array() || args.size() < 6 || !args[0].is_string()) return;
    const std::string name = args[0].get_ref<const std::string&>();
    // The removal comes first and its result sets the size of the stack. If a client asks for 10
    // and the host's copy holds 4, then 4 are made; with none held nothing is made.
    const std::int64_t removed = clear_item(name, value_int(args[2]));
    if (removed <= 0) return;
    // The stack is what the host's view held, under the host's own uuid.
    Value made = args;
    made[2] = removed;
    made[5] = random_uuid_v4();
    summon_item(made);
    // Only the host is left out, so the thrower gets the item as well; drop_item makes none on a
    // client.
    g->network().rpc_entity_func_by_uuid(uuid, "summon_item", made,
                                         Value::array({MultiplayerService::HOST_PEER_ID}), false);
}

void Player::create_entity(const Value& args) {
    Game* g = game();
    if (!g || !g->is_authority() || !args.is_array() || args.size() < 2 || !args[0].is_string()) return;
    Value made = args;
    if (g->is_host() && !is_owned_here()) {
        // Another peer's player pays with an egg from the host's copy of its slots. The item name
        // is built from the entity name: "zombie" needs one ZOMBIE_SPAWN_EGG, and without it
        // nothing is created.
        const std::string egg = to_upper(args[0].get_ref<const std::string&>()) + "_SPAWN_EGG";
        if (clear_item(egg, 1) < 1) return;
        // The requested uuid is replaced, so a peer cannot choose the identity of what the host
        // creates.
        made[1] = random_uuid_v4();
    }
    g->create_entity(made);
}

// ---- the held item and the bow ----

void Player::set_item_in_hand(const std::string& got_item_name) { in_hand_item_name = got_item_name; }

// Keeps the hand in step with the selected slot. The hand differs from the slot only during a
// draw, when it names the draw stage. update_shoot_timer runs earlier in the frame, so the timer
// read here is this frame's value.
void Player::update_local_item_in_hand(double) {
    const auto slot = static_cast<std::size_t>(std::clamp<std::int64_t>(selected_item_grid, 0, 8));
    const std::string slot_name = slot < item_bar_names.size() ? item_bar_names[slot] : std::string("AIR");
    const bool bow = contains(slot_name, "BOW");
    if (bow) {
        shoot_timer = std::min(shoot_timer, BOW_MAX_DRAW);
        // The division is cut to a whole number: 1.0 s gives 1.5 and so stage 1. At the full 2.0 s
        // it gives just over 3, so the clamp is needed to stay at stage 2.
        const auto stage = std::clamp<std::int64_t>(static_cast<std::int64_t>(shoot_timer / BOW_STAGE_TIME), 0, 2);
        // The name is set only when the stage changes. update_shoot_timer resets last_shoot_stage
        // to -1 after a draw, so stage 0 of the next draw counts as a change again.
        if (stage != last_shoot_stage && shoot_timer > 0.0) {
            set_item_in_hand("BOW_PULLING_" + std::to_string(stage));
            last_shoot_stage = stage;
        }
    }
    // During a draw the hand says BOW_PULLING_n and the slot does not, so without the second test
    // the stage name would be overwritten at once. When the timer is back at 0 this test fails,
    // and the slot's name returns to the hand.
    if (slot_name == in_hand_item_name || (bow && shoot_timer > 0.0)) return;
    // Another item: an open sword swing ends with it.
    attacking_decline_timer = 0.0;
    attacking_list.clear();
    set_item_in_hand(slot_name);
}

// ---- eating ----

void Player::update_local_eat(double dt) {
    // The time only runs while a food is in the hand and the eating pose is more than 0.9 blended
    // in.
    const Value& foods = static_load().game_data().food_dict;
    if (!is_eating || eat_blend <= 0.9 || !foods.is_object() || !foods.contains(in_hand_item_name)) return;
    // The frame in which the timer reaches EAT_TIME still returns; the food is eaten in the next
    // frame that gets here.
    if (eat_timer < EAT_TIME) {
        eat_timer += dt;
        return;
    }
    Game* g = game();
    const std::string food = in_hand_item_name;
    const Value args = Value::array({food});
    // eat_food applies the meal but leaves the slots alone, so the owner takes the item out of its
    // selected slot afterwards.
    eat_food(args);
    const auto slot = static_cast<std::size_t>(std::clamp<std::int64_t>(selected_item_grid, 0, 8));
    if (slot < item_bar_amounts.size()) {
        item_bar_amounts[slot] -= 1;
        if (item_bar_amounts[slot] <= 0) item_bar_names[slot] = "AIR", item_bar_amounts[slot] = 0;
    }
    if (!g) return;
    g->interface().refresh_item_grid(*g, static_cast<int>(slot));
    if (!is_muti()) return;
    const Value host_only = Value::array({MultiplayerService::HOST_PEER_ID});
    // The host relays it to everyone else; a client tells the host, which
    // takes the food from its view before it applies and forwards it.
    g->network().rpc_entity_func_by_uuid(uuid, "eat_food", args, host_only, !g->is_host());
}

// Applies one meal to this copy: hunger, effects, timer and sound. It removes no item. The owner
// does that in update_local_eat, and the host does it in take_eat_request.
void Player::eat_food(const Value& args) {
    if (!args.is_array() || args.empty() || !args[0].is_string()) return;
    const std::string& name = args[0].get_ref<const std::string&>();
    const Value& entry = value_at(static_load().game_data().food_dict, name);
    if (!entry.is_object()) return;
    report_eaten(name);
    std::int64_t new_hunger = hunger + food_points(entry);
    if (const Value& effects = value_at(entry, "effect"); effects.is_array()) {
        for (const Value& e : effects) {
            if (!e.is_string()) continue;
            // "name-probability-seconds"
            const std::vector<std::string> parts = split_text(e.get_ref<const std::string&>(), '-');
            // An entry such as "POISON-0.6-5" gives a chance of 0.6 and 5 seconds. Exactly three
            // parts are required, so a name that itself contains a dash is skipped.
            if (parts.size() != 3 || parts[0].empty()) continue;
            const double chance = real_of(parts[1]);
            const double seconds = real_of(parts[2]);
            // The new time replaces any time left of the same effect; the two are not added.
            if (randf() <= chance) effect_dict[parts[0]] = seconds;
        }
    }
    // Points above the maximum are lost. Reaching the maximum also ends the eating, while below it
    // the reset timer lets a further item be eaten after another full EAT_TIME.
    new_hunger = std::min(new_hunger, MAX_HUNGER);
    if (new_hunger == MAX_HUNGER) is_eating = false;
    hunger = new_hunger;
    eat_timer = 0.0;
    if (Game* g = game()) g->sound_audio_manager().play_random_audio_at_position("random", "burp", position, 1.0);
}

void Player::take_eat_request(const Value& args) {
    Game* g = game();
    if (!g || !g->is_host() || !args.is_array() || args.empty() || !args[0].is_string()) return;
    const std::string& name = args[0].get_ref<const std::string&>();
    // The food test stands before the removal, so a request that names something inedible costs
    // the player nothing.
    if (!value_at(static_load().game_data().food_dict, name).is_object()) return;
    if (clear_item(name, 1) < 1) return;
    eat_food(args);
    // The host has just applied the meal and the eater did so before asking, so both are left out;
    // otherwise the meal would count twice on the eater's side.
    g->network().rpc_entity_func_by_uuid(
        uuid, "eat_food", args, Value::array({MultiplayerService::HOST_PEER_ID, player_peer_id}), false);
}

// ---- block actions ----

namespace {

// The entry is id, cell and layer word, the form that update_local_set_block reads back. Id 0 asks
// for the cell to be emptied.
void queue_change(Value& list, std::int64_t id, GridPos cell, BlockLayer layer) {
    list.push_back(Value::array({id, cell_value(cell), block_layer_word(layer)}));
}

}  // namespace

// Only queues the removal and reports whether it did; the world is not touched here.
// update_local_set_block hands the entry on when its step runs.
bool Player::destroy_block(GridPos block_pos) {
    Game* g = game();
    if (!g || !g->is_chunk_loaded_at(block_pos)) return false;
    const StaticLoad& sl = static_load();
    const std::int64_t solid = g->get_block_id(block_pos, BlockLayer::solid);
    if (current_set_layer == BlockLayer::back) {
        // The wall is reached only through a passable solid cell.
        if (solid != 0 && !sl.get_is_untouchable_by_id(solid)) return false;
        if (g->get_block_id(block_pos, BlockLayer::back) == 0) return false;
        queue_change(set_block_list, 0, block_pos, BlockLayer::back);
        is_punching = true;
        return true;
    }
    // An empty solid cell gives the trunk or leaves behind it.
    const BlockLayer layer = solid != 0 ? BlockLayer::solid : BlockLayer::no_reach;
    // If the solid cell is empty and there is no trunk or leaf behind it either, there is nothing
    // to break.
    if (g->get_block_id(block_pos, layer) == 0) return false;
    queue_change(set_block_list, 0, block_pos, layer);
    is_punching = true;
    return true;
}

bool Player::check_attached_block(GridPos block_pos, BlockLayer layer) const {
    const Game* g = game();
    if (!g) return false;
    // Only the four cells beside, above and below count, not the diagonal ones. A neighbour in a
    // chunk that is not loaded gives no support.
    for (const GridPos n : {GridPos{block_pos.x - 1, block_pos.y}, GridPos{block_pos.x + 1, block_pos.y},
                            GridPos{block_pos.x, block_pos.y - 1}, GridPos{block_pos.x, block_pos.y + 1}})
        if (g->is_chunk_loaded_at(n) && g->get_block_id(n, layer) != 0) return true;
    return false;
}

bool Player::place_block(GridPos block_pos) {
    Game* g = game();
    if (!g || !g->is_chunk_loaded_at(block_pos)) return false;
    const auto slot = static_cast<std::size_t>(std::clamp<std::int64_t>(selected_item_grid, 0, 8));
    if (slot >= item_bar_names.size() || item_bar_names[slot] == "AIR") return false;
    // The reference into the slot list stays valid because nothing in this method changes the
    // slots; a successful placement does not take the item out here.
    const std::string& held = item_bar_names[slot];
    const StaticLoad& sl = static_load();
    const BlockLayer layer = current_set_layer;

    // A hoe places nothing of its own: it turns grass or dirt into farm land, so it is handled
    // before the checks for placing a block.
    if (sl.get_tools_type_by_name(held).type == "hoe") {
        if (layer == BlockLayer::back) return false;
        const GridPos above{block_pos.x, block_pos.y - 1};
        if (!g->is_chunk_loaded_at(above)) return false;
        const std::int64_t over = g->get_block_id(above, BlockLayer::solid);
        // The cell above the ground must be empty or transparent; above means y - 1.
        if (over != 0 && !sl.get_is_transparent_by_id(over)) return false;
        const std::string& ground = sl.get_block_name_by_id(g->get_block_id(block_pos, BlockLayer::solid));
        // A stroke on anything else swings without effect.
        is_punching = true;
        if (ground != "GRASS_BLOCK" && ground != "DIRT") return false;
        queue_change(set_block_list, sl.get_block_id_by_name("FARM_LAND"), block_pos, BlockLayer::solid);
        return true;
    }

    // An item may place a block of another name, so the id and all later checks use the final name
    // and not the held one.
    const std::string final_name = sl.get_final_place_name_by_name(held);
    const std::int64_t id = sl.get_block_id_by_name(final_name);
    // Only blocks are placed.
    if (id <= 0 || !sl.game_data().block_ids.contains(final_name)) return false;
    if (!g->check_place_block_state(block_pos, id, layer)) return false;
    if (gamemode != "creative" && layer == BlockLayer::solid) {
        // Support from a neighbour is asked for only on the solid layer and outside creative mode.
        // Blocks that cling to "all" or "back" do not need it.
        const std::string& cling = sl.get_is_clingling_by_name(final_name);
        if (cling != "all" && cling != "back" && !check_attached_block(block_pos, BlockLayer::solid)) return false;
    }
    // Nothing goes into leaves or a trunk, on either layer.
    if (g->get_block_id(block_pos, layer) != 0 || g->get_block_id(block_pos, BlockLayer::no_reach) != 0) return false;
    if (layer == BlockLayer::back) {
        // A wall can be placed only where the solid cell is empty or passable, the same rule
        // destroy_block uses for removing one.
        const std::int64_t solid = g->get_block_id(block_pos, BlockLayer::solid);
        if (solid != 0 && !sl.get_is_untouchable_by_id(solid)) return false;
    }
    queue_change(set_block_list, id, block_pos, layer);
    is_punching = true;
    return true;
}

void Player::update_local_set_block(double) {
    Game* g = game();
    if (!g) return;
    // The player's block requests go to this peer's queue.
    if (set_block_list.is_array() && !set_block_list.empty()) {
        for (const Value& entry : set_block_list) {
            // A malformed entry is skipped by itself and the others still go through.
            if (!entry.is_array() || entry.size() < 3) continue;
            std::int64_t x = 0, y = 0;
            const auto layer = layer_of(entry[2]);
            if (!read_vec2i(entry[1], x, y) || !layer) continue;
            SetBlockRequest r;
            r.time = SetBlockRequest::now_ms();
            r.requester = uuid;
            r.block_id = value_int(entry[0]);
            r.cell = {x, y};
            r.layer = *layer;
            r.is_to_sync = true;
            g->append_set_block_request(r);
        }
        // The list is emptied after the loop, so each request enters the queue once.
        set_block_list = Value::array();
    }
    // A client reports the changes its own queue made for its player.
    if (g->is_client() && is_owned_here() && success_set_block_list.is_array() && !success_set_block_list.empty()) {
        // New entries are added to a report that may still be waiting. The upload step comes later
        // in the same frame.
        Value& report = changed_state_dict["set_block_list"];
        if (!report.is_array()) report = Value::array();
        for (const Value& entry : success_set_block_list) report.push_back(entry);
        success_set_block_list = Value::array();
    }
}

bool Player::is_acceptable_reported_change(const Value& entry) const {
    const Game* g = game();
    if (!g || !entry.is_array() || entry.size() < 3 || !entry[0].is_number_integer()) return false;
    const std::int64_t id = value_int(entry[0]);
    std::int64_t x = 0, y = 0;
    if (!is_known_block(id) || !layer_of(entry[2]) || !read_vec2i(entry[1], x, y)) return false;
    const Vector2 centre = Game::get_cell_centre({x, y});
    const double reach = gamemode == "creative" ? CREATIVE_REPORT_REACH : REPORT_REACH;
    // Written as a negated comparison so that a NaN distance, for which every comparison is false,
    // is refused as well.
    if (!(std::hypot(centre.x - position.x, centre.y - position.y) <= reach)) return false;
    // Removing a block needs no item, and creative mode needs none either; the inventory is
    // searched only for other placements.
    if (id == 0 || gamemode == "creative") return true;
    // A placement needs something in this copy's inventory that places it.
    const StaticLoad& sl = static_load();
    // All slots are searched, not just the selected one, as the selection may have changed since
    // the block was placed.
    for (const std::string& name : item_bar_names) {
        if (name == "AIR") continue;
        if (sl.get_block_id_by_name(sl.get_final_place_name_by_name(name)) == id) return true;
        // A hoe has no block of its own that matches, so farm land is allowed for it by name, as
        // in place_block.
        if (sl.get_tools_type_by_name(name).type == "hoe" && sl.get_block_name_by_id(id) == "FARM_LAND") return true;
    }
    return false;
}

void Player::set_block(const Value& args) {
    Game* g = game();
    if (!g || !args.is_array() || args.size() < 3) return;
    std::int64_t x = 0, y = 0;
    const auto layer = layer_of(args[2]);
    const std::int64_t id = value_int(args[0]);
    if (!read_vec2i(args[1], x, y) || !layer || !is_known_block(id)) return;
    SetBlockRequest r;
    r.time = SetBlockRequest::now_ms();
    r.requester = uuid;
    r.block_id = id;
    r.cell = {x, y};
    r.layer = *layer;
    // The request joins the same queue as the player's own ones, but is marked as not to be
    // synced, unlike those in update_local_set_block.
    r.is_to_sync = false;
    g->append_set_block_request(r);
}

// Undoes a refused change on this copy. The arguments are id, cell, layer, slot names, slot
// amounts and the reason. Slots and cell are restored independently, so unreadable slots do not
// keep the cell from being put back.
void Player::fail_set_block(const Value& args) {
    Game* g = game();
    if (!g || !args.is_array() || args.size() < 6) return;
    std::vector<std::string> names;
    std::vector<std::int64_t> amounts;
    if (read_slots(args[3], args[4], names, amounts)) {
        item_bar_names = std::move(names);
        item_bar_amounts = std::move(amounts);
        if (is_owned_here())
            for (int i = 0; i < 9; ++i) g->interface().refresh_item_grid(*g, i);
    }
    std::int64_t x = 0, y = 0;
    const auto layer = layer_of(args[2]);
    const std::int64_t id = value_int(args[0]);
    if (read_vec2i(args[1], x, y) && layer && is_known_block(id) && g->is_chunk_loaded_at({x, y})) {
        g->set_block({x, y}, id, *layer, true);
        // The light is worked out after the block is back, since it depends on what the cell
        // holds.
        g->update_chunk_light_by_pos(Game::get_chunk_position({x, y}));
    }
    if (value_string(args[5]) == "no_permission") g->interface().broadcast_to_all(*g, tr("NO_BUILD_PERMISSION"), "pink");
}

// ---- tool wear ----

void Player::wear_and_update_in_hand_tool(std::int64_t damage, bool is_on_server) {
    // is_on_server tells which side wore the tool. A sword hit is worn by the authority, and the
    // host then tells the owner; a bow shot is worn by the owner, and a client then tells the
    // host.
    Game* g = game();
    const StaticLoad& sl = static_load();
    const auto slot = static_cast<std::size_t>(std::clamp<std::int64_t>(selected_item_grid, 0, 8));
    if (slot >= item_bar_names.size()) return;
    // A drawn bow shows its stage in the hand; the slot holds the bow.
    const std::string held = in_hand_item_name.rfind("BOW_PULLING_", 0) == 0 ? item_bar_names[slot] : in_hand_item_name;
    // Wear applies only if the hand and the selected slot agree on a known tool. Otherwise, right
    // after a change of slot, the damage would land on the wrong item.
    if (!value_at(sl.game_data().tools_type, held).is_object() || item_bar_names[slot] != held) return;
    // For a tool the slot's amount is the wear it has left: at 1, a damage of 1 brings it to 0 and
    // the tool breaks.
    item_bar_amounts[slot] -= damage;
    if (item_bar_amounts[slot] <= 0) {
        if (contains(held, "SWORD")) sword_breaking_timer = contains(held, "GOLD") ? 0.5 : 1.0;
        // The name is kept here because the slot is cleared next; show_breaking_tool reads it for
        // the sound and the particles.
        breaking_tool = held;
        item_bar_names[slot] = "AIR";
        item_bar_amounts[slot] = 0;
    }
    if (!g) return;
    if (is_muti()) {
        const Value args = Value::array({static_cast<std::int64_t>(slot), damage});
        if (is_on_server && g->is_host() && player_peer_id != MultiplayerService::HOST_PEER_ID) {
            g->network().rpc_entity_func_by_uuid(uuid, "wear_inventory_amount", args, Value::array({player_peer_id}),
                                                 true);
        } else if (!is_on_server && is_owned_here() && !g->is_host()) {
            // The host replays it and forwards it to the others.
            g->network().rpc_entity_func_by_uuid(uuid, "wear_inventory_amount", args,
                                                 Value::array({MultiplayerService::HOST_PEER_ID}), true);
        }
    }
    if (is_owned_here()) g->interface().refresh_item_grid(*g, static_cast<int>(slot));
}

// Replays wear counted on another peer, by slot number and damage.
void Player::wear_inventory_amount(const Value& args) {
    Game* g = game();
    if (!g || !args.is_array() || args.size() < 2 || !args[0].is_number_integer() || !args[1].is_number_integer())
        return;
    const std::int64_t slot = value_int(args[0]), damage = value_int(args[1]);
    // Damage must be above 0, since a negative value would repair the tool.
    if (slot < 0 || slot >= static_cast<std::int64_t>(SLOTS) || damage <= 0) return;
    const auto s = static_cast<std::size_t>(slot);
    if (s >= item_bar_amounts.size()) return;
    item_bar_amounts[s] -= damage;
    if (item_bar_amounts[s] <= 0) {
        // An already empty slot must not be reported as a broken tool, so AIR is left out.
        if (is_owned_here() && is_muti() && item_bar_names[s] != "AIR") breaking_tool = item_bar_names[s];
        item_bar_names[s] = "AIR";
        item_bar_amounts[s] = 0;
    }
    if (is_owned_here()) g->interface().refresh_item_grid(*g, static_cast<int>(slot));
    // The host passes a client's own wear on to the other clients.
    if (g->is_host() && !is_owned_here())
        g->network().rpc_entity_func_by_uuid(
            uuid, "wear_inventory_amount", args,
            Value::array({MultiplayerService::HOST_PEER_ID, player_peer_id}), false);
}

void Player::show_breaking_tool() {
    // The text "null" means that nothing is breaking. It is set again at the end, so each break is
    // shown once.
    if (breaking_tool == "null") return;
    Game* g = game();
    if (g) {
        g->sound_audio_manager().play_random_audio_at_position("random", "tool_break", position, 1.0);
        g->summon_destroy_particle(position - Vector2{0, 38}, "item", breaking_tool);
    }
    // The cooldown of the broken tool ends with it.
    attack_timer = 0.0;
    if (g && g->is_host() && contains(breaking_tool, "SWORD"))
        sword_breaking_timer = contains(breaking_tool, "GOLD") ? 0.5 : 1.0;
    // The name goes into the changed state before it is reset below, otherwise the other peers
    // would be told "null".
    if (is_muti() && is_owned_here()) changed_state_dict["breaking_tool"] = breaking_tool;
    breaking_tool = "null";
}

}  // namespace stratum
