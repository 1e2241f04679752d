// What the host takes of a client's hands: its confirmed block changes, its
// inventory reports, its throws and its meals, each checked against the
// host's own view; and how the results travel to the other peers.
#include <gtest/gtest.h>

#include "FakeRelay.h"
#include "entities/Item.h"

namespace stratum::test {
namespace {

class HandsRelay : public RelayFixture {
protected:
    static std::int64_t id_of(const char* name) { return static_load().get_block_id_by_name(name); }

    void give(std::int64_t peer, std::int64_t owner, std::size_t slot, const std::string& name, std::int64_t amount) {
        Player& p = player(peer, owner);
        p.item_bar_names[slot] = name;
        p.item_bar_amounts[slot] = amount;
    }

    static Value slots(std::initializer_list<std::pair<std::size_t, std::pair<const char*, std::int64_t>>> filled) {
        Value names = Value::array(), amounts = Value::array();
        for (int i = 0; i < 36; ++i) names.push_back("AIR"), amounts.push_back(0);
        for (const auto& [slot, item] : filled) names[slot] = item.first, amounts[slot] = item.second;
        return Value::array({names, amounts, "AIR", 0});
    }

    std::vector<Item*> items(std::int64_t peer) {
        std::vector<Item*> out;
        for (Node* n : games[peer]->items->get_children())
            if (auto* i = dynamic_cast<Item*>(n); i && !i->get_is_freed()) out.push_back(i);
        return out;
    }
};

TEST_F(HandsRelay, TheHostTakesOnlyCheckableReportedChanges) {
    Player& ann = player(HOST, ANN);
    give(HOST, ANN, 0, "DIRT", 5);
    // Ann stands at (200, -21); (4, -1) is beside her, (30, 0) far away.
    const Value report = Value::array({
        Value::array({0, vec2i(4, -1), "solid"}),                 // a break in reach
        Value::array({id_of("DIRT"), vec2i(4, -2), "back"}),      // a placement of an item she holds
        Value::array({id_of("STONE"), vec2i(3, -1), "solid"}),    // a placement of an item she lacks
        Value::array({9999, vec2i(4, -1), "solid"}),               // no such block
        Value::array({0, vec2i(4, -1), "lava"}),                   // no such layer
        Value::array({0, vec2i(30, 0), "solid"}),                  // out of reach
        Value::array({0, "here", "solid"}),                        // no cell
        Value::array({0.5, vec2i(4, -1), "solid"}),                // no whole id
    });
    send_as(ANN, HOST, uuid_of(ANN), "set_changed_state_dict", Value::object({{"set_block_list", report}}));
    // The dispatch applies the report; the frame then queues what it took.
    for (auto& [peer, loop] : loops)
        if (peer == HOST) loop->run_frame(kFrame);
    std::vector<std::string> queued;
    for (const SetBlockRequest& r : games[HOST]->set_block_queue().pending())
        if (r.requester == ann.uuid)
            queued.push_back(std::to_string(r.block_id) + "@" + std::to_string(r.cell.x) + "," +
                             std::to_string(r.cell.y) + " " + block_layer_word(r.layer));
    const std::string dirt = std::to_string(id_of("DIRT"));
    EXPECT_EQ(queued, (std::vector<std::string>{"0@4,-1 solid", dirt + "@4,-2 back"}));
}

TEST_F(HandsRelay, TheHostChecksInventoryReportsByAmount) {
    struct Case {
        const char* what;
        Value view;
        Value report;
        bool creative;
        bool taken;
    };
    const Case cases[] = {
        {"a move", slots({{0, {"DIRT", 10}}}), slots({{20, {"DIRT", 10}}}), false, true},
        {"a split", slots({{0, {"DIRT", 10}}}), slots({{0, {"DIRT", 5}}, {1, {"DIRT", 5}}}), false, true},
        {"a raised amount", slots({{0, {"DIRT", 10}}}), slots({{0, {"DIRT", 11}}}), false, false},
        {"a new name without a recipe", slots({{0, {"DIRT", 10}}}), slots({{0, {"DIRT", 10}}, {1, {"DIAMOND", 1}}}),
         false, false},
        {"a crafted name without its materials", slots({{0, {"DIRT", 10}}}),
         slots({{0, {"DIRT", 10}}, {1, {"PLANKS_OAK", 4}}}), false, false},
        {"a crafted name from its materials", slots({{0, {"LOG_OAK", 1}}}), slots({{1, {"PLANKS_OAK", 4}}}), false,
         true},
        {"anything in creative", slots({{0, {"DIRT", 1}}}), slots({{0, {"DIAMOND", 64}}}), true, true},
        {"a report of the wrong shape", slots({{0, {"DIRT", 10}}}), Value::array({"DIRT"}), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player& host_copy = player(HOST, ANN);
        Player& own = player(ANN, ANN);
        for (Player* p : {&host_copy, &own}) {
            p->reply_for_update_player_inventory(c.view);
            p->gamemode = c.creative ? "creative" : "survival";
        }
        // The owner's own slots are what it reported.
        own.reply_for_update_player_inventory(c.report);
        relay.log.clear();
        send_as(ANN, HOST, uuid_of(ANN), "set_changed_state_dict", Value::object({{"inventory", c.report}}));
        frames(2);
        const Value expected = c.taken ? c.report : c.view;
        EXPECT_EQ(host_copy.inventory_value(), expected);
        // A refusal puts the host's view back on the owner's peer.
        EXPECT_EQ(received(ANN, "reply_for_update_player_inventory").size(), c.taken ? 0u : 1u);
        if (!c.taken) {
            EXPECT_EQ(own.inventory_value(), c.view);
        }
        // The report never reaches the other clients.
        for (const auto& m : received(BOB, "apply_changed_state_dict")) EXPECT_FALSE(m.argument.contains("inventory"));
    }
}

TEST_F(HandsRelay, AClientsThrowIsMadeByTheHostFromItsView) {
    give(HOST, ANN, 0, "DIRT", 5);
    give(ANN, ANN, 0, "DIRT", 2);
    // A forged throw of something the host's view lacks makes nothing.
    send_as(ANN, HOST, uuid_of(ANN), "summon_item",
            Value::array({"DIAMOND", vec2(200, -60), 64, 0, 1, "forged-uuid"}));
    EXPECT_TRUE(items(HOST).empty());
    // A throw of 3 dirt: the host's view loses them and the host names the stack.
    player(ANN, ANN).drop_item("DIRT", 3);
    relay.deliver_all();
    ASSERT_EQ(items(HOST).size(), 1u);
    const Item* made = items(HOST)[0];
    EXPECT_EQ(made->item_amount, 3);
    EXPECT_NE(made->velocity.x, 0.0);
    EXPECT_EQ(player(HOST, ANN).item_bar_amounts[0], 2);
    for (const std::int64_t peer : {ANN, BOB}) {
        SCOPED_TRACE(peer);
        ASSERT_EQ(items(peer).size(), 1u);
        EXPECT_EQ(items(peer)[0]->uuid, made->uuid);
        EXPECT_EQ(items(peer)[0]->velocity.x, 0.0);
    }
    // More than the view holds: only what it holds is thrown.
    send_as(ANN, HOST, uuid_of(ANN), "summon_item", Value::array({"DIRT", vec2(200, -60), 50, 0, 1, "x"}));
    ASSERT_EQ(items(HOST).size(), 2u);
    EXPECT_EQ(items(HOST)[1]->item_amount, 2);
    EXPECT_EQ(player(HOST, ANN).item_bar_names[0], "AIR");
}

TEST_F(HandsRelay, AClientsMealNeedsTheFoodInTheHostsView) {
    Player& host_copy = player(HOST, ANN);
    host_copy.hunger = 10;
    send_as(ANN, HOST, uuid_of(ANN), "eat_food", Value::array({"APPLE"}));
    EXPECT_EQ(host_copy.hunger, 10);
    EXPECT_TRUE(received(BOB, "eat_food").empty());
    give(HOST, ANN, 4, "APPLE", 2);
    send_as(ANN, HOST, uuid_of(ANN), "eat_food", Value::array({"APPLE"}));
    EXPECT_EQ(host_copy.hunger, 14);
    EXPECT_EQ(host_copy.item_bar_amounts[4], 1);
    // Passed on to the other client, not back to the eater.
    EXPECT_EQ(received(BOB, "eat_food").size(), 1u);
    EXPECT_TRUE(received(ANN, "eat_food").empty());
}

TEST_F(HandsRelay, AClientsBreakIsCheckedMadeAndSpreadByTheHost) {
    // A dirt block beside Ann (she stands at (200, -21)), on every peer.
    for (const std::int64_t peer : {HOST, ANN, BOB})
        games[peer]->set_block({4, -1}, id_of("DIRT"), BlockLayer::solid, true);
    auto pass = [&](int n) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            for (const std::int64_t peer : {HOST, ANN, BOB}) games[peer]->process_set_block_pass();
            games[HOST]->dispatch_set_block_state_dict();
            relay.deliver_all();
        }
    };
    Player& ann = player(ANN, ANN);
    ASSERT_TRUE(ann.destroy_block({4, -1}));
    pass(6);
    for (const std::int64_t peer : {HOST, ANN, BOB}) {
        SCOPED_TRACE(peer);
        EXPECT_EQ(games[peer]->get_block_id({4, -1}, BlockLayer::solid), 0);
    }
    // The host rolled the drop and every peer has it under the host's uuid.
    const auto summoned = received(ANN, "summon_item");
    ASSERT_EQ(summoned.size(), 1u);
    EXPECT_EQ(received(BOB, "summon_item").size(), 1u);
    EXPECT_EQ(value_string(summoned[0].argument[0]), "DIRT");
    EXPECT_TRUE(received(ANN, "set_block").empty());
    EXPECT_EQ(received(BOB, "set_block").size(), 1u);
}

TEST_F(HandsRelay, AClientsSpawnEggIsTakenFromTheHostsView) {
    give(HOST, ANN, 2, "PIG_SPAWN_EGG", 2);
    const Value args = Value::array({"pig", "client-uuid", "pig", vec2(200, -30), 10});
    send_as(ANN, HOST, uuid_of(ANN), "create_entity", args);
    EXPECT_EQ(player(HOST, ANN).item_bar_amounts[2], 1);
    // Without an egg in the host's view nothing is taken nor made.
    send_as(ANN, HOST, uuid_of(ANN), "create_entity", Value::array({"cow", "client-uuid", "cow", vec2(200, -30), 10}));
    EXPECT_EQ(player(HOST, ANN).item_bar_amounts[2], 1);
    // Only the player's own peer may ask.
    send_as(BOB, HOST, uuid_of(ANN), "create_entity", args);
    EXPECT_EQ(player(HOST, ANN).item_bar_amounts[2], 1);
    EXPECT_EQ(games[HOST]->refused_entity_calls["create_entity"], 1);
}

TEST_F(HandsRelay, OnlyTheHostSendsPickUpsMergesAndRefusals) {
    const std::int64_t before = games[BOB]->refused_entity_calls["get_item"];
    send_as(ANN, BOB, uuid_of(ANN), "get_item", Value::array({"DIAMOND", 64, 0, 36, true}));
    EXPECT_EQ(games[BOB]->refused_entity_calls["get_item"], before + 1);
    send_as(ANN, BOB, uuid_of(ANN), "fail_set_block",
            Value::array({0, vec2i(0, 0), "solid", Value::array(), Value::array(), "conflict"}));
    EXPECT_EQ(games[BOB]->refused_entity_calls["fail_set_block"], 1);
    // From the host a pick-up is repeated on the copy.
    send_as(HOST, BOB, uuid_of(ANN), "get_item", Value::array({"DIAMOND", 3, 0, 36, true}));
    std::int64_t diamonds = 0;
    for (std::size_t i = 0; i < 36; ++i)
        if (player(BOB, ANN).item_bar_names[i] == "DIAMOND") diamonds += player(BOB, ANN).item_bar_amounts[i];
    EXPECT_EQ(diamonds, 3);
}

TEST_F(HandsRelay, APickUpOnTheHostReachesEveryCopy) {
    Player& ann = player(HOST, ANN);
    Entity* e = games[HOST]->create_entity(
        Value::array({"item", "DIRT", vec2(ann.position.x, ann.position.y), 30, 0, 0, "stack-1"}));
    ASSERT_NE(e, nullptr);
    relay.deliver_all();
    // Room for 10 only.
    for (const std::int64_t peer : {HOST, ANN, BOB})
        for (std::size_t i = 0; i < 36; ++i) give(peer, ANN, i, i == 0 ? "DIRT" : "STONE", i == 0 ? 54 : 64);
    frames(3);
    auto* stack = dynamic_cast<Item*>(games[HOST]->get_entity("stack-1"));
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->item_amount, 20);
    for (const std::int64_t peer : {HOST, ANN, BOB}) {
        SCOPED_TRACE(peer);
        EXPECT_EQ(player(peer, ANN).item_bar_amounts[0], 64);
    }
}

}  // namespace
}  // namespace stratum::test
