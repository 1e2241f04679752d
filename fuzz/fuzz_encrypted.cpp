// The encrypted container: the first byte picks the form of the rest, the
// file as it lies on disk (header, nonce, tag), or the authentic content of a
// file this game sealed (the MessagePack reader and the shape check).
#include <string>

#include "FuzzTarget.h"
#include "FuzzWorld.h"
#include "platform/io/ConfigFile.h"
#include "platform/io/Files.h"
#include "world/RunState.h"

namespace stratum::fuzz {

std::vector<std::string> make_seeds() {
    StaticLoad& sl = world();
    const std::string path = sl.run().world_path + "/seed.dat";
    ConfigFile c;
    c.set_value("chunk", "blocks", Value::array({Value::array({1, 2}), Value::array({3, 4})}));
    c.set_value("entity", "list", Value::array({Value::object({{"uuid", "x"}, {"pos", Value::array({1.5, -2.0})}})}));
    c.set_value("player", "name", "Seed");
    c.save_encrypted(path, config_password());
    std::string file;
    read_file(path, file);
    return {std::string(1, '\0') + file, std::string(1, '\1') + payload_of(path)};
}

}  // namespace stratum::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace stratum;
    using namespace stratum::fuzz;
    if (size == 0) return 0;
    StaticLoad& sl = world();
    const std::string path = sl.run().world_path + "/input.dat";
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    write_bytes(path, (data[0] & 1) ? std::string_view(seal(rest)) : rest);
    ConfigFile c;
    if (c.load_encrypted(path, config_password()) != ConfigFile::LoadResult::ok)
        require(c.get_sections().empty(), "an unreadable file leaves nothing behind");
    return 0;
}
