// The world list's and the shortcut's way into the staging creation: the
// name and seed rules in front of it.
#include <filesystem>
#include <system_error>

#include "platform/io/Files.h"
#include "platform/util/Random.h"
#include "world/WorldStore.h"

namespace stratum {

bool WorldStore::is_whole_number_text(std::string_view text) {
    std::size_t i = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

std::string WorldStore::seed_from_text(std::string_view text) {
    if (is_whole_number_text(text)) return std::string(text);
    return std::to_string(Random::from_entropy().randi_range(0, 4294967295LL));
}

WorldStore::CreateResult WorldStore::create_world(const NewWorld& world, std::string* seed_out,
                                                  std::string* error_out) const {
    if (!is_safe_file_name(world.name)) return CreateResult::bad_name;
    const std::string folder = data_dir() + "/worlds/" + world.name;
    // Creation never leaves less than a whole world; an empty shell of an
    // older build is made again.
    remove_world_shell(folder);
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(folder, ec))) return CreateResult::exists;

    const std::string seed = seed_from_text(world.seed_text);
    Value extra = Value::object();
    if (!world.allow_cheat.empty()) extra["allow_cheat"] = world.allow_cheat;
    if (!world.achievement.empty()) extra["achievement"] = world.achievement;
    const std::string gamemode = world.gamemode.empty() ? "survival" : world.gamemode;
    const WorldCreation made = create_world(world.name, seed, world.world_type, gamemode, extra);
    if (!made.ok) {
        if (error_out) *error_out = made.error;
        return CreateResult::write_failed;
    }
    if (seed_out) *seed_out = seed;
    return CreateResult::created;
}

}  // namespace stratum
