#pragma once
// A host and two clients in one process, each its own Game on its own main
// loop, joined by a relay that carries entity calls in the order they were
// sent, each with its sender's peer id, through the call table, as the
// network will. Every peer has the three players (its own and two copies)
// and a loaded square of chunks around the origin.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "entities/EntityCallTable.h"
#include "entities/EntityKindFactory.h"
#include "entities/Player.h"
#include "entities/WorldEntity.h"
#include "entities/StateSync.h"
#include "game/Game.h"
#include "platform/core/MainLoop.h"
#include "platform/io/Files.h"
#include "platform/util/Uuid.h"
#include "support/TempDir.h"
#include "world/StaticLoad.h"

namespace stratum::test {

inline constexpr double kFrame = 1.0 / 60.0;

class FakeRelay;

// The scene without its start: the fixture builds what it needs by hand.
class RelayGame : public Game {
public:
    using Game::Game;

protected:
    void ready() override {}
};

class RelayNetwork : public MultiplayerService {
public:
    RelayNetwork(FakeRelay& relay, std::int64_t own) : relay_(relay), own_(own) {}
    std::int64_t get_own_peer_id() const override { return own_; }
    void rpc_entity_func_by_uuid(const std::string& uuid, const std::string& name, const Value& args,
                                 const Value& peer_id_list, bool is_to_send) override;

private:
    FakeRelay& relay_;
    std::int64_t own_;
};

// A dropped stack as far as synchronisation goes: its position and its fire.
class TestItem : public WorldEntity {
public:
    TestItem() : WorldEntity("item") {}
    void update_state_dict() override {
        StateSync::put(state_dict, "position", position);
        StateSync::put(state_dict, "is_on_fire", is_on_fire);
    }
};

class FakeRelay {
public:
    struct Message {
        std::int64_t sender = 0, receiver = 0;
        std::string uuid, method;
        Value argument;
        EntityCallTable::Outcome outcome = EntityCallTable::Outcome::no_entity;
    };

    void join(std::int64_t peer, Game& game) { peers_[peer] = &game; }

    void post(std::int64_t sender, const std::string& uuid, const std::string& method, const Value& args,
              const Value& peer_id_list, bool is_to_send) {
        const Game* from = peers_.at(sender);
        for (const auto& [peer, game] : peers_) {
            // Only the peers entered on the sender's side receive.
            if (peer == sender || !from->entities().player_of_peer(peer)) continue;
            bool listed = peer_id_list == "others";
            if (peer_id_list.is_array())
                for (const Value& id : peer_id_list) listed = listed || value_int(id) == peer;
            if (listed != is_to_send) continue;
            queue_.push_back({sender, peer, uuid, method, args});
        }
    }

    // Carries every queued call, in order, also the ones its calls post.
    void deliver_all() {
        while (!queue_.empty()) {
            Message m = std::move(queue_.front());
            queue_.pop_front();
            m.outcome = EntityCallTable::deliver(*peers_.at(m.receiver), m.sender, m.uuid, m.method, m.argument);
            log.push_back(std::move(m));
        }
    }

    std::vector<Message> log;

private:
    std::map<std::int64_t, Game*> peers_;
    std::deque<Message> queue_;
};

inline void RelayNetwork::rpc_entity_func_by_uuid(const std::string& uuid, const std::string& name,
                                                  const Value& args, const Value& peer_id_list, bool is_to_send) {
    relay_.post(own_, uuid, name, args, peer_id_list, is_to_send);
}

class RelayFixture : public ::testing::Test {
protected:
    static constexpr std::int64_t HOST = 1, ANN = 2, BOB = 3;
    TempDir dir;
    FakeRelay relay;
    std::map<std::int64_t, std::unique_ptr<MainLoop>> loops;
    std::map<std::int64_t, Game*> games;

    void SetUp() override {
        set_data_dir_override(dir.path().string());
        StaticLoad& sl = static_load();
        sl.load_data_tables(asset_path("Data"));
        sl.run().is_in_game = true;
        sl.run().is_muti_mode = true;
        sl.run().is_dedicated_server = false;
        for (const std::int64_t peer : {HOST, ANN, BOB}) {
            loops[peer] = std::make_unique<MainLoop>();
            GameServices services;
            services.network = std::make_unique<RelayNetwork>(relay, peer);
            services.entity_factory = std::make_unique<EntityKindFactory>();
            Game* g = loops[peer]->root().add_child(std::make_unique<RelayGame>(Game::Role::single, std::move(services)));
            games[peer] = g;
            relay.join(peer, *g);
            for (std::int64_t x = -2; x <= 2; ++x)
                for (std::int64_t y = -2; y <= 2; ++y) g->chunks().add({x, y}).record.is_loaded = true;
        }
        for (const std::int64_t owner : {HOST, ANN, BOB})
            for (const std::int64_t peer : {HOST, ANN, BOB}) add_player(peer, owner);
        Game* host = games[HOST];
        host->dispatch_thread.start(loops[HOST]->scheduler(), host->process_dispatch(), host->get_id());
        // The first detection takes every key: let it settle.
        frames(3);
        relay.log.clear();
    }

    void TearDown() override {
        loops.clear();
        static_load().run().is_muti_mode = false;
        static_load().run().game = nullptr;
    }

    static std::string name_of(std::int64_t owner) { return owner == HOST ? "Hal" : owner == ANN ? "Ann" : "Bob"; }
    static std::string uuid_of(std::int64_t owner) { return player_uuid(name_of(owner)); }

    // The copy of `owner`'s player on `peer`.
    Player& player(std::int64_t peer, std::int64_t owner) {
        auto* p = dynamic_cast<Player*>(games[peer]->entities().player_of_peer(owner));
        EXPECT_NE(p, nullptr);
        return *p;
    }

    // Frames on every peer in turn, the relay carrying the calls after each round.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            for (auto& [peer, loop] : loops) loop->run_frame(kFrame);
            relay.deliver_all();
        }
    }

    // The calls that reached a peer, of one method.
    std::vector<FakeRelay::Message> received(std::int64_t receiver, const std::string& method) const {
        std::vector<FakeRelay::Message> out;
        for (const auto& m : relay.log)
            if (m.receiver == receiver && m.method == method) out.push_back(m);
        return out;
    }

    // Posts a call as if `sender` had sent it.
    void send_as(std::int64_t sender, std::int64_t receiver, const std::string& uuid, const std::string& method,
                 const Value& arg) {
        relay.post(sender, uuid, method, arg, Value::array({receiver}), true);
        relay.deliver_all();
    }

private:
    void add_player(std::int64_t peer, std::int64_t owner) {
        Game* g = games[peer];
        auto made = std::make_unique<Player>();
        made->set_name(std::to_string(owner));
        made->player_name = name_of(owner);
        made->uuid = uuid_of(owner);
        made->player_peer_id = owner;
        made->is_other = peer != owner;
        made->position = {100.0 * static_cast<double>(owner), -21.0};
        // Held in the air, so that the synchronisation sees only the moves a
        // test makes (there is no ground under them).
        made->is_flying = true;
        Player* p = g->players->add_child(std::move(made));
        p->unfreeze();
        g->entities().enter_player(*p);
        if (peer == owner) g->player = NodeHandle<PlayerEntity>(p);
    }
};

}  // namespace stratum::test
