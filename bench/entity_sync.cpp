// The host's cost of the players' state each frame: 100 players, each
// changing 3 keys a frame, then one dispatch pass that corrects and sends
// everything. Target: under 50 µs a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchWorld.h"

namespace stratum {
namespace {

// Counts the calls the host sends.
class CountingNetwork : public MultiplayerService {
public:
    std::int64_t sent = 0;
    void rpc_entity_func_by_uuid(const std::string&, const std::string&, const Value&, const Value&, bool) override {
        ++sent;
    }
};

GameServices counting_services(CountingNetwork*& counted) {
    GameServices services;
    auto net = std::make_unique<CountingNetwork>();
    counted = net.get();
    services.network = std::move(net);
    return services;
}

struct HostOf100 {
    CountingNetwork* counted = nullptr;
    bench::BenchWorld world{counting_services(counted), true};
    Game* game = world.game;
    std::vector<Player*> players;

    HostOf100() {
        for (std::int64_t peer = 1; peer <= 100; ++peer) {
            Player* p = world.add_player(peer, "p" + std::to_string(peer));
            game->entities().enter_player(*p);
            p->update_local_state_dict();
            p->update_local_changed_state_dict();
            players.push_back(p);
        }
        game->dispatch_all_entity_state_dict();
        counted->sent = 0;
    }

    // One frame at time t: the host's own player moves, each client's player
    // takes `client_step`, every player finds its changes, then one dispatch pass.
    template <class ClientStep>
    void frame(double t, ClientStep&& client_step) {
        for (Player* p : players) {
            if (p->player_peer_id == MultiplayerService::HOST_PEER_ID) {
                p->position = {t, -21};
                p->face_state = -p->face_state;
                p->destroy_timer = t;
            } else {
                client_step(*p);
            }
            p->update_local_state_dict();
            p->update_local_changed_state_dict();
        }
        game->dispatch_all_entity_state_dict();
    }

    void report(benchmark::State& state) const {
        state.counters["sent_per_frame"] =
            benchmark::Counter(static_cast<double>(counted->sent), benchmark::Counter::kAvgIterations);
    }
};

// What the host finds by itself: its own player's moves and, for every
// client's player, the three timers of its own that run down each frame.
void BM_HostDetectsAndDispatches(benchmark::State& state) {
    HostOf100 h;
    double t = 0;
    for (auto _ : state) {
        t += 1.0;
        h.frame(t, [t](Player& p) {
            p.attack_timer = t;
            p.attacking_decline_timer = t;
            p.sword_breaking_timer = t;
        });
    }
    h.report(state);
}
BENCHMARK(BM_HostDetectsAndDispatches)->Unit(benchmark::kMicrosecond);

// The same frame when the 99 clients' players each report three keys: their
// uploads are merged, corrected, applied to the host's copies and sent on.
void BM_HostTakesUploadsAndDispatches(benchmark::State& state) {
    HostOf100 h;
    double t = 0;
    Value upload = Value::object({{"position", vec2(0, 0)}, {"face_state", 1}, {"destroy_timer", 0.0}});
    for (auto _ : state) {
        t += 1.0;
        h.frame(t, [&](Player& p) {
            // A step within reach of the host's copy.
            upload["position"][0] = p.position.x + 1.0;
            upload["face_state"] = static_cast<std::int64_t>(t) % 2 ? 1 : -1;
            upload["destroy_timer"] = t;
            p.set_changed_state_dict(upload);
        });
    }
    h.report(state);
}
BENCHMARK(BM_HostTakesUploadsAndDispatches)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace stratum
