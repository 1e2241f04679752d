// server.properties: the plain config reader and the two numbers the server
// takes from it.
#include <string>

#include "FuzzTarget.h"
#include "FuzzWorld.h"
#include "platform/io/ConfigFile.h"
#include "platform/io/Files.h"
#include "platform/util/Text.h"

namespace stratum::fuzz {

std::vector<std::string> make_seeds() {
    // Called for its effect: it points the data folder at the temporary one before data_dir() is
    // asked.
    world();
    const std::string path = data_dir() + "/server.properties";
    ConfigFile file;
    file.set_value("server", "spawn_protection_x_size", "16");
    file.set_value("server", "spawn_protection_y_size", "-1");
    file.save(path);
    std::string text;
    read_file(path, text);
    // The first number is beyond the signed 64-bit range, whose top is 9223372036854775807; the
    // second is exactly its lowest value.
    return {text, "[server]\nspawn_protection_x_size=99999999999999999999\nspawn_protection_y_size=-9223372036854775808\n"};
}

}  // namespace stratum::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace stratum;
    using namespace stratum::fuzz;
    world();
    // Must come after world(), because the path is fixed at the first input.
    static const std::string path = data_dir() + "/server.properties";
    write_bytes(path, std::string_view(reinterpret_cast<const char*>(data), size));
    ConfigFile properties;
    if (properties.load(path) != ConfigFile::LoadResult::ok) return 0;
    // Both results are dropped; what counts is that no text in these two fields makes the
    // conversion fault.
    read_int(value_text(properties.get_value("server", "spawn_protection_x_size"), "0"));
    read_int(value_text(properties.get_value("server", "spawn_protection_y_size"), "0"));
    return 0;
}
