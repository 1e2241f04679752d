// The dedicated server's world "world" and its server files.
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/io/Files.h"
#include "platform/util/Text.h"
#include "world/GameData.h"
#include "world/RunState.h"
#include "world/StaticLoad.h"  // the default seed and the server folders
#include "world/WorldStore.h"

namespace stratum {

namespace {

constexpr const char* kServerWorld = "world";

}  // namespace

// Sets the paths in run_ only once create_world has succeeded; on failure it prints the error and
// leaves them as they were. The region and player folders are built from world_path, so that one
// is set first.
bool WorldStore::dedicated_server_create_world() {
    const WorldCreation made = create_world(kServerWorld, StaticLoad::DEFAULT_WORLD_SEED, "default", "survival");
    if (!made.ok) {
        print_console("The world \"world\" could not be created: " + made.error);
        return false;
    }
    run_.world_path = made.path;
    run_.region_path = run_.world_path + "/regions";
    run_.player_path = run_.world_path + "/players";
    return true;
}

bool WorldStore::prepare_dedicated_server() {
    const std::string data = data_dir();
    bool created = false;
    const std::string world = data + "/worlds/" + kServerWorld;
    // Comes before the existence test, so a world folder removed here is created anew on the next
    // line.
    remove_world_shell(world);
    if (!dir_exists(world)) created = dedicated_server_create_world();
    run_.select_world = kServerWorld;
    make_dirs(data + "/" + StaticLoad::server_log_path);

    const std::string properties = data + "/" + StaticLoad::server_root_path + "/server.properties";
    // Written only where it is missing, so an existing file keeps its contents; ops.txt below
    // follows the same rule.
    if (!file_exists(properties)) {
        ConfigFile file;
        file.set_value("server", "spawn_protection_x_size", "16");
        file.set_value("server", "spawn_protection_y_size", "-1");
        file.save(properties);
    }
    const std::string ops = data + "/" + StaticLoad::server_root_path + "/ops.txt";
    if (!file_exists(ops)) write_file_atomic(ops, "");
    return created;
}

// Whitespace is dropped anywhere in a line, not just at its ends, and the rest is lowered: "Al
// ice\r\n\nBOB" gives alice and bob. Blank lines add no name and duplicates stay.
std::vector<std::string> WorldStore::read_operators(const std::string& text) {
    std::vector<std::string> names;
    std::string line;
    auto flush = [&] {
        if (!line.empty()) names.push_back(to_lower(line));
        line.clear();
    };
    for (char c : text) {
        if (c == '\n') {
            flush();
        } else if (!std::isspace(static_cast<unsigned char>(c))) {
            line.push_back(c);
        }
    }
    // The last name may have no newline after it.
    flush();
    return names;
}

}  // namespace stratum
