// The synchronisation of players and beings between a host and two clients:
// what each peer reports, what the host takes, corrects and sends on, and
// what each copy makes of it.
#include "FakeRelay.h"

namespace stratum::test {
namespace {

class StateSync : public RelayFixture {};

bool carries(const FakeRelay::Message& m, const char* key) { return m.argument.is_object() && m.argument.contains(key); }

TEST_F(StateSync, AReportedPositionIsTakenUpTo120PixelsAndReplacedBeyond) {
    struct Case {
        double off;
        bool taken;
    };
    for (const Case c : {Case{120.0, true}, Case{121.0, false}}) {
        SCOPED_TRACE(c.off);
        const Vector2 start = player(HOST, ANN).position;
        ASSERT_EQ(player(ANN, ANN).position, start);
        relay.log.clear();
        // Three-four-five: 72 across and 96 down is 120 pixels away.
        const double k = c.off / 120.0;
        const Vector2 reported = start + Vector2{72.0 * k, 96.0 * k};
        player(ANN, ANN).position = reported;
        frames(4);
        const Vector2 expected = c.taken ? reported : start;
        EXPECT_NEAR(player(HOST, ANN).position.x, expected.x, 1e-9);
        EXPECT_NEAR(player(HOST, ANN).position.y, expected.y, 1e-9);
        // The owner glides back to the host's place, and Bob sees the same.
        EXPECT_NEAR(player(ANN, ANN).position.x, expected.x, 1e-9);
        EXPECT_NEAR(player(ANN, ANN).position.y, expected.y, 1e-9);
        EXPECT_NEAR(player(BOB, ANN).position.x, expected.x, 1e-9);
        EXPECT_NEAR(player(BOB, ANN).position.y, expected.y, 1e-9);
        // Only a refusal is sent back to the owner.
        std::size_t corrections = 0;
        for (const auto& m : received(ANN, "apply_changed_state_dict"))
            corrections += m.uuid == uuid_of(ANN) && carries(m, "position");
        EXPECT_EQ(corrections, c.taken ? 0u : 1u);
    }
}

TEST_F(StateSync, AReportedRenderDistanceIsClampedAndEchoedToItsOwner) {
    struct Case {
        std::int64_t reported, kept;
    };
    for (const Case c : {Case{0, 1}, Case{2, 2}, Case{7, 4}}) {
        SCOPED_TRACE(c.reported);
        relay.log.clear();
        player(ANN, ANN).render_chunk = c.reported;
        // The owner takes the echo and reports the value it now has, which
        // comes back once more, unchanged.
        frames(8);
        EXPECT_EQ(player(HOST, ANN).render_chunk, c.kept);
        EXPECT_EQ(player(BOB, ANN).render_chunk, c.kept);
        EXPECT_EQ(player(ANN, ANN).render_chunk, c.kept);
        std::vector<std::int64_t> echoes;
        for (const auto& m : received(ANN, "apply_changed_state_dict"))
            if (m.uuid == uuid_of(ANN) && carries(m, "render_chunk")) echoes.push_back(value_int(m.argument["render_chunk"]));
        ASSERT_FALSE(echoes.empty());
        for (const std::int64_t e : echoes) EXPECT_EQ(e, c.kept);
    }
}

TEST_F(StateSync, UploadsBetweenTwoPassesAddUp) {
    Player& copy = player(HOST, ANN);
    copy.changed_state_dict = Value::object();
    copy.set_changed_state_dict(Value::object({{"set_block_list", Value::array({Value::array({1, vec2i(0, 0), "solid"})})},
                                               {"farm_list", Value::object({{"a", 1}})},
                                               {"inventory", Value::array({"first"})},
                                               {"face_state", 1}}));
    copy.set_changed_state_dict(Value::object({{"set_block_list", Value::array({Value::array({2, vec2i(1, 0), "back"})})},
                                               {"farm_list", Value::object({{"a", 3}, {"b", 2}})},
                                               {"inventory", Value::array({"second"})},
                                               {"face_state", -1}}));
    EXPECT_EQ(copy.changed_state_dict["set_block_list"],
              Value::array({Value::array({1, vec2i(0, 0), "solid"}), Value::array({2, vec2i(1, 0), "back"})}));
    EXPECT_EQ(copy.changed_state_dict["farm_list"], Value::object({{"a", 3}, {"b", 2}}));
    EXPECT_EQ(copy.changed_state_dict["inventory"], Value::array({"second"}));
    EXPECT_EQ(copy.changed_state_dict["face_state"], -1);
}

TEST_F(StateSync, TheHostNeverTakesItsOwnKeysFromAClient) {
    // A forged upload from Ann's own peer: its host keys are dropped, the rest taken.
    send_as(ANN, HOST, uuid_of(ANN), "set_changed_state_dict",
            Value::object({{"health", 99}, {"is_on_fire", true}, {"attack_timer", 0.0}, {"face_state", 1}}));
    frames(3);
    EXPECT_EQ(player(HOST, ANN).health, 20);
    EXPECT_FALSE(player(HOST, ANN).is_on_fire);
    EXPECT_EQ(player(HOST, ANN).face_state, 1);
    EXPECT_EQ(player(BOB, ANN).face_state, 1);
    for (const auto& m : relay.log) EXPECT_FALSE(m.receiver != HOST && carries(m, "health") && m.argument["health"] == 99);

    // The host's own change of one of them reaches every client, the owner included.
    relay.log.clear();
    player(HOST, ANN).health = 15;
    frames(3);
    EXPECT_EQ(player(ANN, ANN).health, 15);
    EXPECT_EQ(player(BOB, ANN).health, 15);
    // And the owner's own frames never report it back.
    for (const auto& m : received(HOST, "set_changed_state_dict")) EXPECT_FALSE(carries(m, "health"));
}

TEST_F(StateSync, OneShotKeysAreIgnoredByTheirOwnerAndTakenByTheOthers) {
    const Value event = Value::object({{"is_punching", true}, {"breaking_tool", "WOODEN_PICKAXE"}, {"face_state", 1}});
    send_as(HOST, ANN, uuid_of(ANN), "apply_changed_state_dict", event);
    send_as(HOST, BOB, uuid_of(ANN), "apply_changed_state_dict", event);
    EXPECT_FALSE(player(ANN, ANN).is_punching);
    EXPECT_EQ(player(ANN, ANN).breaking_tool, "null");
    EXPECT_EQ(player(ANN, ANN).face_state, 1);
    EXPECT_TRUE(player(BOB, ANN).is_punching);
    EXPECT_EQ(player(BOB, ANN).breaking_tool, "WOODEN_PICKAXE");
}

TEST_F(StateSync, BlockListsAndInventoriesNeverReachAnotherClient) {
    const Value cell_change = Value::array({1, vec2i(3, -2), "solid"});
    Player& ann = player(ANN, ANN);
    ann.changed_state_dict["set_block_list"] = Value::array({cell_change});
    ann.changed_state_dict["inventory"] = ann.inventory_value();
    ann.face_state = 1;
    frames(4);
    bool host_got_both = false;
    for (const auto& m : received(HOST, "set_changed_state_dict"))
        host_got_both = host_got_both || (carries(m, "set_block_list") && carries(m, "inventory"));
    EXPECT_TRUE(host_got_both);
    for (const auto& m : relay.log) {
        if (m.receiver == HOST) continue;
        EXPECT_FALSE(carries(m, "set_block_list")) << m.receiver;
        EXPECT_FALSE(carries(m, "inventory")) << m.receiver;
    }
    // Bob still sees the rest of the same report.
    EXPECT_EQ(player(BOB, ANN).face_state, 1);
    // The host's queue took the block change for Ann.
    EXPECT_TRUE(player(HOST, ANN).set_block_list.empty());
}

TEST_F(StateSync, AnUploadFromAPeerThatDoesNotOwnThePlayerIsDropped) {
    send_as(BOB, HOST, uuid_of(ANN), "set_changed_state_dict", Value::object({{"face_state", 1}}));
    ASSERT_FALSE(relay.log.empty());
    EXPECT_EQ(relay.log.back().outcome, EntityCallTable::Outcome::sender_refused);
    EXPECT_EQ(games[HOST]->refused_entity_calls["set_changed_state_dict"], 1);
    frames(3);
    EXPECT_EQ(player(HOST, ANN).face_state, -1);
    EXPECT_EQ(player(BOB, ANN).face_state, -1);

    // Nor may a client send what only the host sends, nor any peer a method
    // that does not travel.
    send_as(BOB, ANN, uuid_of(ANN), "apply_changed_state_dict", Value::object({{"health", 1}}));
    EXPECT_EQ(relay.log.back().outcome, EntityCallTable::Outcome::sender_refused);
    send_as(HOST, ANN, uuid_of(ANN), "queue_free", Value::array());
    EXPECT_EQ(relay.log.back().outcome, EntityCallTable::Outcome::unknown_method);
    send_as(HOST, ANN, uuid_of(ANN), "apply_changed_state_dict", Value::array({1}));
    EXPECT_EQ(relay.log.back().outcome, EntityCallTable::Outcome::bad_argument);
    EXPECT_EQ(player(ANN, ANN).health, 20);
}

TEST_F(StateSync, AFrozenPlayerIsHeldBackThenSentWithItsLatestValues) {
    player(HOST, ANN).is_frozen = true;
    frames(2);
    relay.log.clear();
    player(ANN, ANN).face_state = 1;
    frames(2);
    player(ANN, ANN).move_state = "walk";
    frames(3);
    for (const auto& m : received(BOB, "apply_changed_state_dict")) EXPECT_NE(m.uuid, uuid_of(ANN));
    EXPECT_EQ(player(BOB, ANN).face_state, -1);

    player(HOST, ANN).is_frozen = false;
    frames(2);
    std::vector<FakeRelay::Message> sets;
    for (const auto& m : received(BOB, "apply_changed_state_dict"))
        if (m.uuid == uuid_of(ANN) && carries(m, "face_state")) sets.push_back(m);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].argument["face_state"], 1);
    EXPECT_EQ(sets[0].argument["move_state"], "walk");
    EXPECT_EQ(player(BOB, ANN).move_state, "walk");
}

TEST_F(StateSync, ADestroyedBeingLeavesEveryPeersRegistryAtOnce) {
    const std::string uuid = "item-7";
    std::map<std::int64_t, NodeHandle<Entity>> made;
    for (auto& [peer, g] : games) {
        auto item = std::make_unique<TestItem>();
        item->uuid = uuid;
        item->position = {10, 10};
        Entity* e = g->items->add_child(std::move(item));
        g->entities().add(*e);
        made[peer] = e;
    }
    // A client may not remove it for everyone.
    send_as(ANN, BOB, uuid, "destroy_entity", Value::array());
    EXPECT_EQ(relay.log.back().outcome, EntityCallTable::Outcome::sender_refused);
    EXPECT_NE(games[BOB]->get_entity(uuid), nullptr);

    // The host destroys it and tells the others, as chunk freeing and pick-up do.
    games[HOST]->network().rpc_entity_func_by_uuid(uuid, "destroy_entity", Value::array(), "others", true);
    EXPECT_EQ(EntityCallTable::call_here(*games[HOST], uuid, "destroy_entity", Value::array()),
              EntityCallTable::Outcome::carried_out);
    relay.deliver_all();
    for (auto& [peer, g] : games) {
        SCOPED_TRACE(peer);
        EXPECT_EQ(g->get_entity(uuid), nullptr);  // before the frame ends
        EXPECT_NE(made[peer].get(), nullptr);
    }
    frames(1);
    for (auto& [peer, g] : games) EXPECT_EQ(made[peer].get(), nullptr) << peer;
}

TEST_F(StateSync, TheHostSendsAnItemsChangesToEveryClient) {
    std::map<std::int64_t, TestItem*> copies;
    for (auto& [peer, g] : games) {
        auto copy = std::make_unique<TestItem>();
        copy->uuid = "item-9";
        copy->position = {40, 40};
        TestItem* e = g->items->add_child(std::move(copy));
        g->entities().add(*e);
        copies[peer] = e;
    }
    // The host's own frame of an item refreshes and detects (its kind's step).
    TestItem& on_host = *copies[HOST];
    on_host.position = {90, 40};
    on_host.update_local_state_dict();
    on_host.update_local_changed_state_dict();
    frames(2);
    for (const std::int64_t peer : {ANN, BOB}) {
        EXPECT_EQ(copies[peer]->position, Vector2(90, 40)) << peer;
        ASSERT_FALSE(received(peer, "apply_changed_state_dict").empty());
    }
    // First pass after it was made: both its keys.
    Value first;
    for (const auto& m : received(BOB, "apply_changed_state_dict"))
        if (m.uuid == "item-9" && first.is_null()) first = m.argument;
    EXPECT_TRUE(first.contains("position") && first.contains("is_on_fire")) << first.dump();
}

}  // namespace
}  // namespace stratum::test
