// Conversion of a world saved with an older id table into the current ids.
// The work happens on a copy of the world folder; the copy replaces the world
// only when every chunk file and level.dat converted, so a failure leaves the
// world exactly as it was and a later attempt starts from the original again.
#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "platform/io/Files.h"
#include "platform/util/Text.h"
#include "world/GameData.h"
#include "world/Version.h"
#include "world/WorldStore.h"

namespace stratum {

namespace fs = std::filesystem;

namespace {

bool remove_tree(const std::string& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
    return !ec && !fs::exists(path, ec);
}

// Puts `staged` in the place of `live` and the old world where the staged
// copy was. One atomic exchange where the file system has it; otherwise two
// renames, undoing the first if the second fails.
bool swap_folders(const std::string& live, const std::string& staged) {
#ifdef RENAME_EXCHANGE
    if (::renameat2(AT_FDCWD, live.c_str(), AT_FDCWD, staged.c_str(), RENAME_EXCHANGE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    const std::string aside = staged + ".old";
    remove_tree(aside);
    if (!rename_path(live, aside)) return false;
    if (!rename_path(staged, live)) {
        rename_path(aside, live);
        return false;
    }
    return rename_path(aside, staged);
}

}  // namespace

BlockGrid& WorldStore::convert_blocks_version(BlockGrid& blocks, const Value& block_ids_old) const {
    // Each distinct id is resolved once per layer.
    std::unordered_map<std::int64_t, std::int64_t> resolved;
    auto resolve = [&](std::int64_t id) {
        const std::string* old_name = nullptr;
        if (block_ids_old.is_object()) {
            for (const auto& [name, value] : block_ids_old.items()) {
                if (value.is_number() && value_int(value) == id) {
                    old_name = &name;
                    break;
                }
            }
        }
        if (old_name == nullptr) return id;
        if (auto it = data_.block_ids.find(*old_name); it != data_.block_ids.end()) return value_int(*it, id);
        if (data_.block_name_alternatives.is_array()) {
            for (const auto& group : data_.block_name_alternatives) {
                if (!group.is_array() || group.empty()) continue;
                bool listed = false;
                for (const auto& name : group) listed = listed || (name.is_string() && name.get_ref<const std::string&>() == *old_name);
                if (!listed) continue;
                if (!group[0].is_string()) return id;
                auto it = data_.block_ids.find(group[0].get_ref<const std::string&>());
                return it == data_.block_ids.end() ? id : value_int(*it, id);
            }
        }
        return id;
    };
    for (auto& row : blocks) {
        for (auto& cell : row) {
            auto it = resolved.find(cell);
            if (it == resolved.end()) it = resolved.emplace(cell, resolve(cell)).first;
            cell = it->second;
        }
    }
    return blocks;
}

ConversionResult WorldStore::convert_world_version(const std::string& world_name, const std::string& old_version) {
    if (!is_safe_file_name(world_name)) return ConversionResult::failed;
    const std::string worlds = data_dir() + "/worlds";
    const std::string live = worlds + "/" + world_name;
    if (!dir_exists(live)) return ConversionResult::failed;

    // level.dat first: a world whose settings cannot be read is never
    // rewritten, and one already at the game's version is never converted
    // a second time.
    const std::string game_version = value_text(value_at(data_.options, "version"), "unknown");
    ConfigFile level;
    const auto level_status = level.load_encrypted(live + "/level.dat", password_);
    if (level_status == ConfigFile::LoadResult::unreadable) return ConversionResult::failed;
    const std::string world_version = value_text(level.get_value("world", "version"), "unknown");
    if (Version::parse(world_version).compare(Version::parse(game_version)) != VersionOrder::lower)
        return ConversionResult::not_older;

    std::vector<std::array<std::int64_t, 2>> chunks;
    for (const auto& name : list_dir(live + "/regions", false, true))
        if (auto pos = WorldFiles::parse_chunk_file_name(name)) chunks.push_back(*pos);
    if (chunks.empty()) return ConversionResult::no_chunk_files;

    // The table goes by the parts written in the text: "unknown" and other
    // words pick the first table.
    const Version old = Version::parse(old_version);
    auto part = [&](std::size_t k) {
        return old.is_written_number(k) ? std::optional<std::int64_t>(old.part(k)) : std::nullopt;
    };
    const bool zero_one = part(0) == 0 && part(1) == 1;
    const Value* old_ids = &data_.block_ids_initial;
    if (zero_one && part(2).value_or(0) >= 1) {
        old_ids = &data_.block_ids_0_1;
    } else if (part(0) == 0 && part(1) == 2) {
        old_ids = &data_.block_ids_0_2;
    }

    // The staging folder lies beside worlds/ under a name no world can have,
    // so the world list never shows it; a copy left by a crash is dropped.
    const std::string staging_root = data_dir() + "/.world_conversion";
    const std::string staged = staging_root + "/" + world_name;
    if (!remove_tree(staged) || !remove_tree(staged + ".old") || !make_dirs(staging_root)) {
        return ConversionResult::failed;
    }
    std::error_code ec;
    fs::copy(live, staged, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (ec) {
        remove_tree(staged);
        return ConversionResult::failed;
    }

    const std::int64_t air = data_.get_block_id_by_name("AIR");
    bool ok = true;
    for (const auto& pos : chunks) {
        const std::string path = staged + "/regions/" + WorldFiles::chunk_file_name(pos[0], pos[1]);
        ConfigFile file;
        if (file.load_encrypted(path, password_) != ConfigFile::LoadResult::ok) {
            ok = false;
            break;
        }
        // Files of 0.1 worlds may keep their layers under the misspelt
        // section name; the rest of the file stays as it is.
        const bool from_old_section = zero_one && file.has_section_key("chunck", "blocks");
        const std::string section = from_old_section ? "chunck" : "chunk";
        ChunkBlocks layers;
        layers.blocks = grid_from_value(file.get_value(section, "blocks"), air);
        layers.no_reach_blocks = grid_from_value(file.get_value(section, "no_reach_blocks"), air);
        layers.back_blocks = grid_from_value(file.get_value(section, "back_blocks"), air);
        if (!file.has_section_key(section, "blocks")) layers.blocks = filled_grid(air);
        if (!file.has_section_key(section, "no_reach_blocks")) layers.no_reach_blocks = filled_grid(air);
        if (!file.has_section_key(section, "back_blocks")) layers.back_blocks = filled_grid(air);
        convert_blocks_version(layers.blocks, *old_ids);
        convert_blocks_version(layers.no_reach_blocks, *old_ids);
        convert_blocks_version(layers.back_blocks, *old_ids);
        if (from_old_section) {
            for (const auto& key : file.get_section_keys("chunck"))
                if (!file.has_section_key("chunk", key)) file.set_value("chunk", key, file.get_value("chunck", key));
            file.erase_section("chunck");
        }
        file.set_value("chunk", "blocks", grid_to_value(layers.blocks));
        file.set_value("chunk", "no_reach_blocks", grid_to_value(layers.no_reach_blocks));
        file.set_value("chunk", "back_blocks", grid_to_value(layers.back_blocks));
        if (!file.save_encrypted(path, password_)) {
            ok = false;
            break;
        }
    }
    if (ok) {
        save_level_dat(level, Value::object({{"last_modified", local_date_time_text_two_blanks()},
                                             {"version", game_version}}));
        ok = level.save_encrypted(staged + "/level.dat", password_);
    }
    if (ok) ok = swap_folders(live, staged);
    remove_tree(staged);  // the old world after a swap, the unfinished copy otherwise
    return ok ? ConversionResult::converted : ConversionResult::failed;
}

}  // namespace stratum
