#pragma once
// RunState: the global state of one run of the program: what is selected and
// where its files lie, the flags of the role this program plays, the peers,
// the running game scene, and the children the audio and multiplayer layers
// install. Everyone may change it; nothing here is read from the data files.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/io/Value.h"

namespace stratum {

class Game;
class ClickAudioPlayer;
class ServerDetects;
class BgmAudioPlayer;
class MultiplayerPeer;

class RunState {
public:
    RunState();
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

    // ---- children; the audio and multiplayer layers install them ----
    std::shared_ptr<ClickAudioPlayer> click_audio_player;
    std::shared_ptr<ServerDetects> server_detects;
    std::shared_ptr<BgmAudioPlayer> bgm_audio_player;

    // ---- peers ----
    // The network peer; the multiplayer layer installs a fresh, unconnected one.
    std::shared_ptr<MultiplayerPeer> multiplayer_peer;
    // The players by peer (player_peer_dict) belong to the running scene's
    // entity registry: several scenes of one process keep their own.
    std::map<std::int64_t, Value> ping_peer_dict;
    std::vector<Value> stored_entity_rpc_list;

    // ---- flags ----
    bool is_secondary_confirmation_poped = false;
    bool is_dedicated_server = false;
    bool is_on_mobile_platform = false;
    bool is_muti_mode = false;
    bool is_lan_server = false;
    bool is_in_game = false;
    bool is_new_music_on = true;
    std::string force_quit_reason = "null";

    // ---- the selection and its folders ----
    std::optional<std::string> select_world;
    std::optional<std::string> select_server;
    std::optional<std::string> world_icon_buffer;  // PNG bytes
    std::optional<std::string> lan_server_ip;
    std::optional<std::int64_t> lan_server_port;
    // Full paths of the selected world's folders (update_select_world_path).
    std::string world_path, region_path, player_path;
    // Sets world_path, region_path and player_path from select_world; with no
    // world selected (or a name that is no plain folder name) nothing changes.
    void update_select_world_path();

    // The running game scene, nullptr outside a world.
    Game* game = nullptr;
    void update_game_node(Game* running_game) { game = running_game; }

    // ---- the port of a LAN server ----
    // A free UDP port from 1024 to 65535, or -1 after 100 failed tries.
    std::int64_t get_random_available_port() const;
    // Whether a port can be bound; the default binds a UDP socket on every
    // local address. Tests bind on loopback.
    std::function<bool(std::int64_t port)> port_probe;
    static bool udp_port_bindable(std::int64_t port, const std::string& address = "0.0.0.0");
};

}  // namespace stratum
