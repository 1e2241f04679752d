// Making a new world on disk.
#include <filesystem>
#include <system_error>

#include "platform/io/Files.h"
#include "platform/util/Random.h"
#include "world/GameData.h"
#include "world/StaticLoad.h"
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

WorldStore::CreateResult WorldStore::create_world(const NewWorld& world, std::string* seed_out) {
    if (!is_safe_file_name(world.name)) return CreateResult::bad_name;
    const std::string folder = data_dir() + "/worlds/" + world.name;
    std::error_code ec;
    if (std::filesystem::exists(folder, ec)) return CreateResult::exists;

    // Whatever fails leaves no half world behind for the list to trip over.
    auto fail = [&] {
        std::filesystem::remove_all(folder, ec);
        return CreateResult::write_failed;
    };
    if (!make_dirs(folder + "/regions") || !make_dirs(folder + "/players")) return fail();

    std::string icon;
    if (!read_file(asset_path("Textures/GUI/default_icon.png"), icon, 8u << 20) ||
        !write_file_atomic(folder + "/icon.png", icon))
        return fail();

    const std::string seed = seed_from_text(world.seed_text);
    const std::string version = value_text(value_at(data_.options, "version"), "unknown");
    Value values = Value::object({{"last_modified", static_load().get_last_modified_string()},
                                  {"version", version},
                                  {"seed", seed},
                                  {"world_type", world.world_type}});
    if (!world.gamemode.empty()) values["gamemode"] = world.gamemode;
    if (!world.allow_cheat.empty()) values["allow_cheat"] = world.allow_cheat;
    if (!world.achievement.empty()) values["achievement"] = world.achievement;
    ConfigFile level;
    save_level_dat(level, values);
    if (!level.save_encrypted(folder + "/level.dat", password_)) return fail();

    for (const auto& pos : {std::array<std::int64_t, 2>{-1, -1}, {-1, 0}, {0, -1}, {0, 0}}) {
        const ChunkBlocks layers = generate_chunk(pos, std::string_view(seed), world.world_type);
        ConfigFile chunk;
        set_kst_value(chunk, WorldFiles::chunk_values(layers, Chunk{}));
        if (!chunk.save_encrypted(folder + "/regions/" + WorldFiles::chunk_file_name(pos[0], pos[1]), password_))
            return fail();
    }
    if (seed_out) *seed_out = seed;
    return CreateResult::created;
}

}  // namespace stratum
