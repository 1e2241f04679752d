// The dedicated server's world "world" and its server files.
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

bool WorldStore::dedicated_server_create_world() {
    run_.world_path = data_dir() + "/worlds/" + kServerWorld;
    run_.region_path = run_.world_path + "/regions";
    run_.player_path = run_.world_path + "/players";
    if (!make_dirs(run_.region_path) || !make_dirs(run_.player_path)) return false;

    // The icon is a copy of the packaged one; a build without it still gets
    // a playable world.
    std::string icon;
    bool ok = true;
    if (read_file(asset_path("Textures/GUI/default_icon.png"), icon, 8u << 20)) {
        ok = write_file_atomic(run_.world_path + "/icon.png", icon);
    }

    const std::string seed = StaticLoad::DEFAULT_WORLD_SEED;
    ConfigFile level;
    save_level_dat(level, Value::object({{"last_modified", local_date_time_text_two_blanks()},
                                         {"version", value_text(value_at(data_.options, "version"), "unknown")},
                                         {"seed", seed},
                                         {"world_type", "default"},
                                         {"gamemode", "survival"}}));
    ok = level.save_encrypted(run_.world_path + "/level.dat", password_) && ok;

    for (const auto& pos : {std::array<std::int64_t, 2>{-1, -1}, {-1, 0}, {0, -1}, {0, 0}}) {
        const ChunkBlocks layers = generate_chunk(pos, std::string_view(seed), "default");
        ConfigFile chunk;
        set_kst_value(chunk, Value::object({{"blocks", grid_to_value(layers.blocks)},
                                            {"no_reach_blocks", grid_to_value(layers.no_reach_blocks)},
                                            {"back_blocks", grid_to_value(layers.back_blocks)}}));
        ok = chunk.save_encrypted(run_.region_path + "/" + WorldFiles::chunk_file_name(pos[0], pos[1]), password_) &&
             ok;
    }
    return ok;
}

bool WorldStore::prepare_dedicated_server() {
    const std::string data = data_dir();
    bool created = false;
    const std::string world = data + "/worlds/" + kServerWorld;
    if (!dir_exists(world)) {
        created = dedicated_server_create_world();
        if (!created) {
            // A half-made world would stand in the way of every later start,
            // which only creates the world when its folder is missing: it goes,
            // so the next start makes it again.
            std::error_code ec;
            std::filesystem::remove_all(world, ec);
            print_console("The world \"world\" could not be written in " + data + "/worlds", ConsoleLevel::error);
        }
    }
    run_.select_world = kServerWorld;
    make_dirs(data + "/" + StaticLoad::server_log_path);

    const std::string properties = data + "/" + StaticLoad::server_root_path + "/server.properties";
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

}  // namespace stratum
