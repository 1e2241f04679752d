// Hits, deaths, respawns, punches and shots between a host and two clients:
// which peer receives which form of a hit, and the forged calls the host and
// the clients refuse.
#include <cmath>

#include "FakeRelay.h"
#include "TestBeing.h"
#include "entities/Arrow.h"
#include "platform/i18n/Translation.h"

namespace stratum::test {
namespace {

// The list is positional, and the tests read it by index: argument[1] is the side. The health is
// the target's value before the hit, and a side of "null" is a string, not an empty value.
Value hit(double damage, const char* side, std::int64_t health, const char* reason, const char* object) {
    return Value::array({damage, side, health, reason, object});
}

class HarmRelay : public RelayFixture {
protected:
    // Freed arrows are skipped although they may still be children, so the counts cover live ones
    // only. The nodes own the arrows; fetch the list again after running frames instead of keeping
    // the pointers.
    std::vector<Arrow*> arrows_on(std::int64_t peer) {
        std::vector<Arrow*> out;
        for (Node* n : games[peer]->arrows->get_children())
            if (auto* a = dynamic_cast<Arrow*>(n); a && !a->get_is_freed()) out.push_back(a);
        return out;
    }
    // The count runs on through a test, so a loop over several cases has to compare it before and
    // after each call.
    std::int64_t refused(std::int64_t peer, const char* method) { return games[peer]->refused_entity_calls[method]; }
};

TEST_F(HarmRelay, AHostSideHitPushesOnlyOnTheTargetsOwnPeer) {
    struct Case {
        std::int64_t target;
        std::int64_t pushed;  // the peer that gets the side, 0: none
    };
    // With Ann as target, her peer gets "left" and Bob's gets "null". With the host's own player
    // as target, 0 matches no peer, so both clients get "null".
    for (const Case c : {Case{ANN, ANN}, Case{HOST, 0}}) {
        SCOPED_TRACE(c.target);
        // Without clearing the log, the second case would also count the messages of the first and
        // the size check of 1 would fail.
        relay.log.clear();
        Player& on_host = player(HOST, c.target);
        const Value list = hit(3, "left", on_host.health, "player_attack", "Someone");
        // rpc_damage only sends to the other peers; the host's own copy changes through the
        // get_damage call after it. Leaving out either one would make the peers disagree on the
        // health of 17.
        on_host.rpc_damage(list, true);
        on_host.get_damage(list);
        relay.deliver_all();
        for (const std::int64_t peer : {HOST, ANN, BOB}) {
            EXPECT_EQ(player(peer, c.target).health, 17) << peer;
            if (peer == HOST) continue;
            const auto got = received(peer, "get_damage");
            ASSERT_EQ(got.size(), 1u) << peer;
            EXPECT_EQ(got[0].outcome, EntityCallTable::Outcome::carried_out);
            EXPECT_EQ(got[0].argument[1], peer == c.pushed ? "left" : "null") << peer;
        }
        // The host must not receive its own hit back, or its copy would be struck twice.
        EXPECT_TRUE(received(HOST, "get_damage").empty());
    }
}

TEST_F(HarmRelay, AClientSendsNoHostSideHitAndItsOwnFallReachesEveryoneAsItStands) {
    // The second argument marks a host-side hit. Called on a client it sends nothing, hence the
    // empty log, while the fall below passes false and goes out with its side intact.
    player(ANN, BOB).rpc_damage(hit(3, "left", 20, "player_attack", "Ann"), true);
    relay.deliver_all();
    EXPECT_TRUE(relay.log.empty());

    Player& own = player(ANN, ANN);
    const Value fall = hit(4, "down", own.health, "fall", "ground");
    own.rpc_damage(fall, false);
    own.get_damage(fall);
    relay.deliver_all();
    for (const std::int64_t peer : {HOST, ANN, BOB}) EXPECT_EQ(player(peer, ANN).health, 16) << peer;
    ASSERT_EQ(received(BOB, "get_damage").size(), 1u);
    EXPECT_EQ(received(BOB, "get_damage")[0].argument, fall);
}

TEST_F(HarmRelay, TheHostTakesFromAClientOnlyItsOwnFallOfZeroToTwentyWithItsOwnHealth) {
    struct Case {
        std::int64_t sender;
        std::int64_t target;
        Value list;
        std::int64_t health_after;
        bool refused_by_row;
    };
    // In the first case the claimed health of 99 is ignored: the host takes 2 from its own 20 and
    // gets 18. The next four are dropped for their amount or reason without being counted as
    // refused; the last two come from a peer that doesn't own the target, and those are counted.
    const Case cases[] = {
        {ANN, ANN, hit(2, "down", 99, "fall", "ground"), 18, false},
        {ANN, ANN, hit(-5, "down", 20, "fall", "ground"), 20, false},
        {ANN, ANN, hit(21, "down", 20, "fall", "ground"), 20, false},
        {ANN, ANN, hit(5, "left", 20, "player_attack", "Ann"), 20, false},
        {ANN, ANN, hit(5, "null", 20, "starve", "ground"), 20, false},
        {BOB, ANN, hit(5, "down", 20, "fall", "ground"), 20, true},
        {ANN, HOST, hit(5, "down", 20, "fall", "ground"), 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list.dump() + " from " + std::to_string(c.sender));
        // Each case starts from full health, as the first one leaves Ann at 18.
        player(HOST, c.target).health = 20;
        const std::int64_t before = refused(HOST, "get_damage");
        send_as(c.sender, HOST, uuid_of(c.target), "get_damage", c.list);
        EXPECT_EQ(player(HOST, c.target).health, c.health_after);
        EXPECT_EQ(refused(HOST, "get_damage") - before, c.refused_by_row ? 1 : 0);
    }
}

TEST_F(HarmRelay, ADeathIsAnnouncedOnEveryPeerAndOnlyItsOwnerShowsTheScreen) {
    Player& on_host = player(HOST, ANN);
    const Value list = hit(25, "null", on_host.health, "player_attack", "Hal");
    on_host.rpc_damage(list, true);
    on_host.get_damage(list);
    relay.deliver_all();
    // The expected text is built with tr, so the test doesn't depend on the wording of a language.
    const std::string message = "Ann" + tr("DEATH_PLAYER_KILL_1") + "Hal" + tr("DEATH_PLAYER_KILL_2");
    for (const std::int64_t peer : {HOST, ANN, BOB}) {
        SCOPED_TRACE(peer);
        EXPECT_TRUE(player(peer, ANN).is_dead);
        const auto& chat = games[peer]->interface().chat_history();
        // Exactly one line is expected on each peer. This is asserted before chat[0] is read,
        // which would be out of bounds in an empty history.
        ASSERT_EQ(chat.size(), 1u);
        EXPECT_EQ(chat[0].text, message);
        EXPECT_EQ(chat[0].color, "light_sky_blue");
        EXPECT_EQ(games[peer]->interface().is_screen_visible(*games[peer], "death"), peer == ANN);
    }
}

TEST_F(HarmRelay, ARespawnIsHonouredOnlyForADeadPlayerAndOnlyFromItsOwner) {
    // The hit is applied to each copy directly, without the relay: 20 damage on 20 health leaves
    // all three dead before anyone asks for a respawn.
    for (const std::int64_t peer : {HOST, ANN, BOB}) player(peer, ANN).get_damage(hit(20, "null", 20, "fall", "ground"));
    // Bob asks for Ann's respawn: refused everywhere.
    relay.post(BOB, uuid_of(ANN), "respawn", Value::array({true}), "others", true);
    // "others" leaves out the sender, so the call reaches the host and Ann's peer, and each of
    // them has to refuse it on its own.
    relay.deliver_all();
    EXPECT_TRUE(player(HOST, ANN).is_dead);
    EXPECT_TRUE(player(ANN, ANN).is_dead);
    EXPECT_EQ(refused(HOST, "respawn"), 1);
    EXPECT_EQ(refused(ANN, "respawn"), 1);
    // Ann's own button: every copy comes back.
    player(ANN, ANN).press_respawn();
    // The host's health of the copies follows within a few frames.
    frames(5);
    for (const std::int64_t peer : {HOST, ANN, BOB}) {
        EXPECT_FALSE(player(peer, ANN).is_dead) << peer;
        EXPECT_EQ(player(peer, ANN).health, 20) << peer;
    }
    // A living player is not sent back to the spawn point.
    const Vector2 at = player(HOST, ANN).position = {333, -21};
    // The host's copy has just been moved to (333, -21), so a respawn wrongly honoured would show
    // up as a changed position.
    send_as(ANN, HOST, uuid_of(ANN), "respawn", Value::array({true}));
    EXPECT_EQ(player(HOST, ANN).position, at);
}

TEST_F(HarmRelay, EffectTimesFollowTheHostEveryFrame) {
    player(HOST, ANN).effect_dict["hungry"] = 10;
    frames(30);
    // The effect is set on the host alone, so the client's value can only have come from there.
    // The margin of two frames allows for the delay between the host's countdown and its arrival.
    EXPECT_NEAR(value_real(player(ANN, ANN).effect_dict["hungry"]), value_real(player(HOST, ANN).effect_dict["hungry"]),
                2 * kFrame);
    EXPECT_LT(value_real(player(ANN, ANN).effect_dict["hungry"]), 10.0);
    // A stray name adds no entry.
    send_as(HOST, ANN, uuid_of(ANN), "set_effect_dict", Value::array({Value::object({{"flying", 5}})}));
    EXPECT_FALSE(player(ANN, ANN).effect_dict.contains("flying"));
}

TEST_F(HarmRelay, TheHostChecksAClientsPunchForReachAndCooldown) {
    // Ann punches Bob, 100 px away: dealt, and seen on every peer.
    send_as(ANN, HOST, uuid_of(ANN), "punch", Value::array({"player", BOB}));
    for (const std::int64_t peer : {HOST, ANN, BOB}) EXPECT_EQ(player(peer, BOB).health, 19) << peer;
    // At once again: within the cooldown.
    send_as(ANN, HOST, uuid_of(ANN), "punch", Value::array({"player", BOB}));
    EXPECT_EQ(player(HOST, BOB).health, 19);
    // The wait lets the cooldown run out, so that the next punch fails for its distance alone.
    frames(61);
    // Out of reach.
    for (const std::int64_t peer : {HOST, ANN, BOB}) player(peer, BOB).position = {2000, -21};
    send_as(ANN, HOST, uuid_of(ANN), "punch", Value::array({"player", BOB}));
    EXPECT_EQ(player(HOST, BOB).health, 19);
    // Bob cannot punch in Ann's name.
    send_as(BOB, HOST, uuid_of(ANN), "punch", Value::array({"player", HOST}));
    EXPECT_EQ(player(HOST, HOST).health, 20);
    // Only Bob's call is counted. Ann's punches within the cooldown and out of reach pass the
    // ownership check and are dropped later, without adding to this number.
    EXPECT_EQ(refused(HOST, "punch"), 1);
}

TEST_F(HarmRelay, TheHostRebuildsAClientsShotFromItsOwnView) {
    Player& ann_on_host = player(HOST, ANN);
    ann_on_host.in_hand_item_name = "BOW";
    player(ANN, ANN).in_hand_item_name = "BOW";
    ann_on_host.item_bar_names[4] = "ARROW";
    ann_on_host.item_bar_amounts[4] = 1;
    const double hunger_before = ann_on_host.hunger_timer;
    // Nearly everything in this list is false: the uuids, the position, the speed of 50000 and the
    // host's player as shooter. The checks below show that the host replaces each of these with
    // values of its own.
    const Value forged = Value::array({"forged", "forged", vec2(9999, 9999), vec2(50000, 0), vec2(50000, 0), "player",
                                       uuid_of(HOST), "Hal", false});
    send_as(ANN, HOST, uuid_of(ANN), "summon_arrow", forged);
    const auto on_host = arrows_on(HOST);
    ASSERT_EQ(on_host.size(), 1u);
    const Arrow& a = *on_host[0];
    EXPECT_NE(a.uuid, "forged");
    EXPECT_EQ(a.shooter_uuid, uuid_of(ANN));
    EXPECT_EQ(a.shooter_name, "Ann");
    // The list ends in false, yet the flag is set on the host's arrow.
    EXPECT_TRUE(a.is_undead_damage);
    // The length of the velocity is compared, not its parts, so the direction is left open. The
    // request asked for 50000.
    EXPECT_NEAR(std::hypot(a.velocity.x, a.velocity.y), 2236.07, 0.1);
    EXPECT_NEAR(a.position.x, ann_on_host.position.x + 30, 1e-9);
    EXPECT_NEAR(a.position.y, ann_on_host.position.y - 77, 1e-9);
    // The only arrow in slot 4 is used up, which is why the repeated request further down makes no
    // second shot.
    EXPECT_EQ(ann_on_host.item_bar_amounts[4], 0);
    EXPECT_NEAR(ann_on_host.hunger_timer - hunger_before, 10.0, 1e-9);
    // Every client gets the host's arrow, at rest.
    for (const std::int64_t peer : {ANN, BOB}) {
        const auto got = arrows_on(peer);
        ASSERT_EQ(got.size(), 1u) << peer;
        EXPECT_EQ(got[0]->uuid, a.uuid);
        EXPECT_EQ(got[0]->velocity, Vector2(0, 0));
    }
    // No arrow left in the host's view: no shot.
    send_as(ANN, HOST, uuid_of(ANN), "summon_arrow", forged);
    EXPECT_EQ(arrows_on(HOST).size(), 1u);
    // Bob cannot shoot in Ann's name, nor can a client send an arrow to another.
    ann_on_host.gamemode = "creative";
    send_as(BOB, HOST, uuid_of(ANN), "summon_arrow", forged);
    send_as(ANN, BOB, uuid_of(ANN), "summon_arrow", forged);
    EXPECT_EQ(arrows_on(HOST).size(), 1u);
    EXPECT_EQ(arrows_on(BOB).size(), 1u);
    // Ann's shot without an arrow isn't among the refused calls; the one counted here is Bob's.
    EXPECT_EQ(refused(HOST, "summon_arrow"), 1);
    EXPECT_EQ(refused(BOB, "summon_arrow"), 1);
}

TEST_F(HarmRelay, AClientsOwnShotFliesOnTheHostAndRestsOnTheClients) {
    Player& ann = player(ANN, ANN);
    ann.item_bar_names[0] = "BOW";
    ann.item_bar_amounts[0] = 384;
    ann.item_bar_names[1] = "ARROW";
    ann.item_bar_amounts[1] = 3;
    // The host takes the arrow from its own view of Ann, so that copy needs arrows too. The bow is
    // given only to her own copy and has to reach the host through the frames below.
    player(HOST, ANN).item_bar_names[1] = "ARROW";
    player(HOST, ANN).item_bar_amounts[1] = 3;
    // Nobody in the way of the shot.
    for (const std::int64_t peer : {HOST, ANN, BOB}) player(peer, HOST).position = {-3000, -21};
    frames(3);
    // This is the precondition for the shot: the host must already see the bow in her hand.
    ASSERT_EQ(player(HOST, ANN).in_hand_item_name, "BOW");
    ann.shoot_timer = 1.0;
    ann.shoot_arrow();
    relay.deliver_all();
    // Both views go from 3 to 2, so the shot is paid for once on each peer and not a second time
    // when the host's arrow comes back.
    EXPECT_EQ(ann.item_bar_amounts[1], 2);
    EXPECT_EQ(player(HOST, ANN).item_bar_amounts[1], 2);
    ASSERT_EQ(arrows_on(HOST).size(), 1u);
    // With shoot_timer at 1.0 the speed is half of the 2236.07 that the forged request in the test
    // above ended up with.
    EXPECT_NEAR(std::hypot(arrows_on(HOST)[0]->velocity.x, arrows_on(HOST)[0]->velocity.y), 1118.0, 0.1);
    ASSERT_EQ(arrows_on(ANN).size(), 1u);
    EXPECT_EQ(arrows_on(ANN)[0]->velocity, Vector2(0, 0));
    // The host's arrow moves and its clients follow the positions it sends.
    const Vector2 start = arrows_on(ANN)[0]->position;
    frames(5);
    // The arrow must still be there before index 0 is read again, since five frames have passed.
    ASSERT_EQ(arrows_on(ANN).size(), 1u);
    EXPECT_NE(arrows_on(ANN)[0]->position, start);
}

TEST_F(HarmRelay, AStuckArrowPickedUpOnTheHostGoesIntoEveryCopyOfThePicker) {
    const Value list = Value::array({"a-1", "a-1", vec2(2000, -500), vec2(0, 0), vec2(100, -1), "player",
                                     uuid_of(HOST), "Hal", true});
    // The arrow is made on each peer directly under the same uuid, "a-1", so that the host's later
    // calls about it can find every copy.
    for (const std::int64_t peer : {HOST, ANN, BOB}) ASSERT_NE(player(peer, HOST).summon_arrow(list), nullptr);
    Arrow& on_host = *arrows_on(HOST)[0];
    on_host.is_block_attached = true;
    // The collision handler is called by hand on the host only. The clients' arrows and slots can
    // then change only through what the host sends.
    on_host._on_collide_area_body_entered(player(HOST, ANN));
    relay.deliver_all();
    for (const std::int64_t peer : {HOST, ANN, BOB}) {
        SCOPED_TRACE(peer);
        EXPECT_TRUE(arrows_on(peer).empty());
        // Asking for five gives 1, so each copy got a single arrow. The health of 20 shows that
        // the touch was a pick-up and not a hit.
        EXPECT_EQ(player(peer, ANN).if_clear_item_amount("ARROW", 5), 1);
        EXPECT_EQ(player(peer, ANN).health, 20);
    }
}

TEST_F(HarmRelay, AMobTakesTheHostsHitsThroughTheSameCallAndNoClientsHits) {
    std::map<std::int64_t, TestBeing*> copies;
    for (const std::int64_t peer : {HOST, ANN, BOB}) {
        auto made = std::make_unique<TestBeing>("zombie");
        made->uuid = "zombie-1";
        made->position = {500, -21};
        copies[peer] = games[peer]->undead_mobs->add_child(std::move(made));
        // The mob needs both steps: add_child hands ownership to the tree, and the entity register
        // is what lets calls find it by "zombie-1". The raw pointers in copies own nothing.
        games[peer]->entities().add(*copies[peer]);
    }
    const Value list = hit(4, "left", 20, "player_attack", "Hal");
    copies[HOST]->get_damage(list);
    // The list is posted unchanged, without rpc_damage, so the side "left" reaches the clients and
    // their copies are pushed too.
    relay.post(HOST, "zombie-1", "get_damage", list, "others", true);
    relay.deliver_all();
    for (const std::int64_t peer : {HOST, ANN, BOB}) EXPECT_EQ(copies[peer]->health, 16) << peer;
    EXPECT_EQ(copies[ANN]->push, Vector2(500, -400));
    // Ann strikes the zombie herself: refused on the host and on Bob's peer.
    relay.post(ANN, "zombie-1", "get_damage", hit(20, "left", 20, "fall", "ground"), "others", true);
    relay.deliver_all();
    // The forged hit of 20 would have killed the zombie, which has 16 left. The unchanged health
    // shows that it was dropped whole.
    EXPECT_EQ(copies[HOST]->health, 16);
    EXPECT_EQ(copies[BOB]->health, 16);
    EXPECT_EQ(refused(HOST, "get_damage"), 1);
}

}  // namespace
}  // namespace stratum::test
