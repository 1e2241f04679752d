// A new world is made whole or not at all: every file is written into a
// staging folder beside worlds/, which is renamed into place only once
// level.dat, the icon and the first chunks stand. A kill or a full disk on the
// way leaves no half world under worlds/ to stand in the way of later starts,
// and the staging folder it leaves is removed at the next creation.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/io/Files.h"
#include "platform/util/Text.h"
#include "world/GameData.h"
#include "world/StaticLoad.h"
#include "world/WorldStore.h"

namespace stratum {

namespace {

std::string error_text() { return errno != 0 ? std::string(std::strerror(errno)) : std::string("unknown error"); }

// Staging entries are named "<world>.<pid>": a live process is still making it.
bool is_left_behind(const std::string& entry) {
    const auto dot = entry.rfind('.');
    if (dot == std::string::npos || dot + 1 >= entry.size()) return true;
    const std::string pid_text = entry.substr(dot + 1);
    for (const char c : pid_text)
        if (c < '0' || c > '9') return true;
    if (pid_text.size() > 9) return true;
    const auto pid = static_cast<pid_t>(std::stol(pid_text));
    if (pid == ::getpid()) return true;  // an earlier attempt of this run
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

std::string WorldStore::world_staging_dir() { return data_dir() + "/worlds-staging"; }

void WorldStore::remove_left_staging() const {
    const std::string staging = world_staging_dir();
    for (const auto& entry : list_dir(staging, true, true)) {
        if (!is_left_behind(entry)) continue;
        std::error_code ec;
        std::filesystem::remove_all(staging + "/" + entry, ec);
        print_console("Removed the unfinished world " + staging + "/" + entry + " left by an earlier start");
    }
    std::error_code ec;
    std::filesystem::remove(staging, ec);  // only when empty
}

bool WorldStore::remove_world_shell(const std::string& world) const {
    if (!dir_exists(world) || file_exists(world + "/level.dat")) return false;
    for (const auto& name : list_dir(world + "/regions", false, true))
        if (WorldFiles::parse_chunk_file_name(name)) return false;  // terrain to keep: a person decides
    std::error_code ec;
    std::filesystem::remove_all(world, ec);
    print_console("Removed the unfinished world folder " + world);
    return !ec;
}

WorldCreation WorldStore::create_world(const std::string& name, const std::string& seed_text,
                                       const std::string& world_type, const std::string& gamemode,
                                       const Value& extra) const {
    WorldCreation out;
    auto fail = [&](std::string why) {
        out.ok = false;
        out.error = std::move(why);
        return out;
    };
    if (!is_safe_file_name(name)) return fail("the name \"" + name + "\" cannot be a folder name");
    remove_left_staging();
    const std::string worlds = data_dir() + "/worlds";
    const std::string final_dir = worlds + "/" + name;
    if (dir_exists(final_dir)) return fail("a world named \"" + name + "\" already stands in " + worlds);
    const std::string stage = world_staging_dir() + "/" + name + "." + std::to_string(::getpid());
    std::error_code ec;
    std::filesystem::remove_all(stage, ec);
    auto abandon = [&](std::string why) {
        std::error_code rm;
        std::filesystem::remove_all(stage, rm);
        std::filesystem::remove(world_staging_dir(), rm);
        return fail(std::move(why));
    };
    errno = 0;
    if (!make_dirs(stage + "/regions") || !make_dirs(stage + "/players"))
        return abandon("could not make " + stage + ": " + error_text());

    // The icon is a copy of the packaged one; a build without it still gets a
    // playable world.
    std::string icon;
    if (read_file(asset_path("Textures/GUI/default_icon.png"), icon, 8u << 20)) {
        errno = 0;
        if (!write_file_atomic(stage + "/icon.png", icon)) return abandon("could not write icon.png: " + error_text());
    }
    Value values = Value::object({{"last_modified", local_date_time_text_two_blanks()},
                                  {"version", value_text(value_at(data_.options, "version"), "unknown")},
                                  {"seed", seed_text},
                                  {"world_type", world_type},
                                  {"gamemode", gamemode}});
    if (extra.is_object())
        for (const auto& [key, value] : extra.items()) values[key] = value;
    ConfigFile level;
    save_level_dat(level, values);
    errno = 0;
    if (!level.save_encrypted(stage + "/level.dat", password_))
        return abandon("could not write level.dat: " + error_text());
    for (const auto& pos : {std::array<std::int64_t, 2>{-1, -1}, {-1, 0}, {0, -1}, {0, 0}}) {
        const ChunkBlocks layers = generate_chunk(pos, std::string_view(seed_text), world_type);
        ConfigFile chunk;
        set_kst_value(chunk, WorldFiles::chunk_values(layers, Chunk{}));
        const std::string file = WorldFiles::chunk_file_name(pos[0], pos[1]);
        errno = 0;
        if (!chunk.save_encrypted(stage + "/regions/" + file, password_))
            return abandon("could not write " + file + ": " + error_text());
    }
    errno = 0;
    if (!make_dirs(worlds)) return abandon("could not make " + worlds + ": " + error_text());
    if (!rename_path(stage, final_dir)) return abandon("could not move the world into " + worlds + ": " + error_text());
    std::filesystem::remove(world_staging_dir(), ec);
    out.ok = true;
    out.path = final_dir;
    return out;
}

}  // namespace stratum
