// The typed state slots against the dictionary rules they stand for: the
// same writes and detections, made once through the slots and once through
// the plain dictionaries, must leave the same four dictionaries, in the same
// order, whatever is written and whoever takes which keys.
#include <array>
#include <cmath>
#include <limits>
#include <random>

#include "FakeRelay.h"
#include "entities/StateSlots.h"

namespace stratum::test {
namespace {

constexpr std::array<std::string_view, 7> KEYS{"timer", "count", "flag", "name", "attacking_decline_timer",
                                               "position", "cell"};

struct Fields {
    double timer = 0.0;
    std::int64_t count = 0;
    bool flag = false;
    std::string name;
    double decline = 0.0;
    Vector2 position;
    GridPos cell;
};

struct Dicts {
    Value state = Value::object(), last = Value::object(), changed = Value::object(), only = Value::object();
};

// The rules written over the dictionaries themselves.
void reference_frame(Dicts& d, const Fields& f, StateSlots::Mask take, StateSlots::Mask to_only) {
    StateSync::Writer w(d.state);
    w.put("timer", f.timer);
    w.put("count", f.count);
    w.put("flag", f.flag);
    w.put("name", f.name);
    w.put("attacking_decline_timer", f.decline);
    w.put("position", f.position);
    w.put("cell", f.cell);
    StateSync::detect_changes(d.state, d.last, d.changed, d.only, [&](std::size_t i, const std::string&) {
        const StateSlots::Mask bit = StateSlots::Mask{1} << i;
        if (!(take & bit)) return StateSync::Take::skip;
        return (to_only & bit) ? StateSync::Take::only_server : StateSync::Take::changed;
    });
}

void slots_frame(StateSlots& s, Dicts& d, const Fields& f, StateSlots::Mask take, StateSlots::Mask to_only) {
    {
        StateSlots::Writer w(s, d.state);
        w.put(0, f.timer);
        w.put(1, f.count);
        w.put(2, f.flag);
        w.put(3, f.name);
        w.put(4, f.decline);
        w.put(5, f.position);
        w.put(6, f.cell);
    }
    s.detect_changes(d.last, d.changed, d.only, take, to_only);
}

void expect_same(const Dicts& want, const Dicts& got) {
    // The texts keep the order and tell whole numbers from reals.
    EXPECT_EQ(got.state.dump(), want.state.dump());
    EXPECT_EQ(got.last.dump(), want.last.dump());
    EXPECT_EQ(got.changed.dump(), want.changed.dump());
    EXPECT_EQ(got.only.dump(), want.only.dump());
}

TEST(StateSlots, MatchTheDictionaryRulesFrameByFrame) {
    constexpr StateSlots::Mask all = 0x7f, host = 0x12;  // "count" and the long key belong to the host
    const std::array<std::pair<StateSlots::Mask, StateSlots::Mask>, 3> roles{{
        {all, 0},           // the host's own player
        {all & ~host, 0},   // a client's own player
        {host, host},       // a client's player on the host
    }};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::array<double, 5> reals{0.0, -0.0, 1.5, 1.0, nan};
    const std::array<std::string, 3> names{"AIR", "DIAMOND_PICKAXE_OF_LONG_NAME", ""};
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        auto pick = [&](auto& list) { return list[rng() % list.size()]; };
        StateSlots slots(KEYS);
        Dicts want, got;
        Fields f;
        for (int frame = 0; frame < 300; ++frame) {
            SCOPED_TRACE(frame);
            // A few fields move each frame, most stay.
            if (rng() % 3 == 0) f.timer = pick(reals);
            if (rng() % 4 == 0) f.count = static_cast<std::int64_t>(rng() % 3);
            if (rng() % 4 == 0) f.flag = !f.flag;
            if (rng() % 5 == 0) f.name = pick(names);
            if (rng() % 3 == 0) f.decline = pick(reals);
            if (rng() % 3 == 0) f.position = {pick(reals), static_cast<double>(rng() % 2)};
            if (rng() % 5 == 0) f.cell = {static_cast<std::int64_t>(rng() % 2), -1};
            // Now and then the dictionaries are handled from outside: a
            // passed change set emptied, the last values forgotten, the
            // state replaced, an unknown entry among the last values.
            const unsigned outside = rng() % 16;
            for (Dicts* d : {&want, &got}) {
                if (outside < 6) {
                    d->changed.clear();
                    d->only.clear();
                }
                if (outside == 6) d->last = Value::object();
                if (outside == 7) d->state = Value::object();
                if (outside == 8 && !d->last.contains("extra")) d->last["extra"] = 1;
            }
            const auto [take, to_only] = roles[(frame / 40) % roles.size()];
            reference_frame(want, f, take, to_only);
            slots_frame(slots, got, f, take, to_only);
            expect_same(want, got);
            if (::testing::Test::HasFailure()) return;
        }
    }
}

TEST(StateSlots, UnchangedAndReturningValuesAreNoChange) {
    StateSlots slots(KEYS);
    Dicts d;
    Fields f;
    slots_frame(slots, d, f, 0x7f, 0);
    EXPECT_EQ(d.changed.size(), KEYS.size());
    d.changed.clear();
    // The same values again.
    slots_frame(slots, d, f, 0x7f, 0);
    EXPECT_TRUE(d.changed.empty());
    // A value that leaves and comes back between two detections is no change.
    {
        StateSlots::Writer w(slots, d.state);
        w.put(0, 9.0);
        w.put(0, 0.0);
    }
    slots.detect_changes(d.last, d.changed, d.only, 0x7f, 0);
    EXPECT_TRUE(d.changed.empty()) << d.changed.dump();
}

// A player's dictionaries as each peer keeps them after the first frames.
class PlayerSlots : public RelayFixture {};

TEST_F(PlayerSlots, EachPeerKeepsTheLastValuesOfTheKeysItTakes) {
    auto keys_of = [](const Value& dict) {
        std::vector<std::string> out;
        for (auto it = dict.begin(); it != dict.end(); ++it) out.push_back(it.key());
        return out;
    };
    std::vector<std::string> every, host_keys, own_keys;
    for (const std::string_view k : Player::STATE_KEYS) {
        every.emplace_back(k);
        (Player::is_only_server_key(k) ? host_keys : own_keys).emplace_back(k);
    }
    player(HOST, ANN).face_state = 1;
    player(ANN, ANN).attack_timer = 0.25;
    frames(2);
    // Every peer's state_dict: every key in order, with its field's value
    // (refreshed here: received host keys set the fields after the frame).
    for (const auto& [peer, owner] : {std::pair{HOST, HOST}, std::pair{HOST, ANN}, std::pair{ANN, ANN}}) {
        SCOPED_TRACE(testing::Message() << peer << "/" << owner);
        Player& p = player(peer, owner);
        EXPECT_EQ(keys_of(p.state_dict), every);
        p.attack_timer = 0.5;
        p.position = {3.0, 4.0};
        p.update_state_dict();
        EXPECT_EQ(p.state_dict["face_state"], p.face_state);
        EXPECT_EQ(p.state_dict["attack_timer"], p.attack_timer);
        EXPECT_EQ(p.state_dict["position"], vec2(p.position.x, p.position.y));
    }
    // The host takes every key of its own player, only its own keys of a
    // client's, and the client none of them.
    EXPECT_EQ(keys_of(player(HOST, HOST).last_state_dict), every);
    EXPECT_EQ(keys_of(player(HOST, ANN).last_state_dict), host_keys);
    EXPECT_EQ(keys_of(player(ANN, ANN).last_state_dict), own_keys);
    EXPECT_EQ(player(ANN, ANN).last_state_dict["face_state"], -1);
    EXPECT_EQ(player(ANN, ANN).last_state_dict["render_chunk"], player(ANN, ANN).render_chunk);
}

}  // namespace
}  // namespace stratum::test
