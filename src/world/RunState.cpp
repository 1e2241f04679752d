// The run state's folders of the selected world and the choice of a free port.
#include "world/RunState.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/io/Files.h"
#include "platform/util/RandomSource.h"

namespace stratum {

RunState::RunState() {
    port_probe = [](std::int64_t port) { return udp_port_bindable(port); };
}

void RunState::update_select_world_path() {
    // On an early return the three paths keep their former values, so they may still point to the
    // world selected before.
    if (!select_world || !is_safe_file_name(*select_world)) return;
    world_path = data_dir() + "/worlds/" + *select_world;
    region_path = world_path + "/regions";
    player_path = world_path + "/players";
}

bool RunState::udp_port_bindable(std::int64_t port, const std::string& address) {
    // Checked before the cast to 16 bits below, which would turn 65537 into port 1.
    if (port < 1 || port > 65535) return false;
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::inet_pton(AF_INET, address.c_str(), &addr.sin_addr) != 1) {
        ::close(fd);
        return false;
    }
    // The socket is closed again at once, so a true answer describes this moment and reserves
    // nothing.
    const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

std::int64_t RunState::get_random_available_port() const {
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Draws are independent and may repeat, so -1 does not prove that every port is taken.
        const std::int64_t port = randi_range(1024, 65535);
        // An emptied port_probe falls back to the real test on all local addresses.
        if (port_probe ? port_probe(port) : udp_port_bindable(port)) return port;
    }
    return -1;
}

}  // namespace stratum
