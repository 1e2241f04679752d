// The player file reader, on the authentic content of a sealed player file.
#include <string>

#include "FuzzTarget.h"
#include "FuzzWorld.h"
#include "platform/io/ConfigFile.h"
#include "world/RunState.h"
#include "world/WorldFiles.h"
#include "world/WorldStore.h"

namespace stratum::fuzz {

namespace {
// The file name and the read request both come from this name, so they refer to the same player.
constexpr const char* kName = "Fuzzer";
}

// Builds the content in memory, with no file or key: a default record, and one with another game
// mode, flight and a fractional, partly negative position.
std::vector<std::string> make_seeds() {
    std::vector<std::string> seeds;
    PlayerRecord plain;
    PlayerRecord creative;
    creative.gamemode = "creative";
    creative.is_flying = true;
    creative.position = {1234.5, -321.25};
    for (const PlayerRecord& r : {plain, creative}) {
        ConfigFile c;
        const Value values = WorldFiles::player_values(r);
        for (const auto& [key, value] : values.items()) c.set_value("player", key, value);
        const auto bytes = to_msgpack(c.data());
        seeds.emplace_back(bytes.begin(), bytes.end());
    }
    return seeds;
}

}  // namespace stratum::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace stratum;
    using namespace stratum::fuzz;
    StaticLoad& sl = world();
    // Built once, after world() has set the player folder, as the path is the same for every
    // input.
    static const std::string file = sl.run().player_path + "/" + *WorldFiles::player_file_name(kName);
    write_bytes(file, seal(std::string_view(reinterpret_cast<const char*>(data), size)));
    // The result is dropped: the target looks for faults while reading, not for particular values.
    sl.world_store().read_player_file(kName);
    return 0;
}
