/*
 * Answers the world list's questions straight from the disk: a world is a folder under worlds/,
 * and its encrypted level.dat decides whether it counts as one. Nothing is cached, so each call
 * sees the folders as they are at that moment. Names are checked with is_safe_file_name before the
 * listing, edit, enter and delete paths join them to a folder. Outcomes come back as enum values,
 * which the caller turns into messages or next steps, for example enter_decision followed by
 * convert.
 */
#include "menus/WorldCatalog.h"

#include <filesystem>
#include <system_error>

#include "platform/io/ConfigFile.h"
#include "platform/io/Files.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

// 4 MiB (4 x 1,048,576 = 4,194,304 bytes), the size limit handed to read_file for an icon.
constexpr std::size_t kMaxIconBytes = 4u << 20;

// Looks at the entry itself and does not follow links, so a link whose target is gone still counts
// as taken. An error while looking counts as not there.
bool path_exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec)) && !ec;
}

// An index out of range falls back to the first entry: with three entries, -1 and 3 both give
// entry 0. The table must not be empty.
std::string choice(const std::vector<std::string>& table, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return table.front();
    return table[static_cast<std::size_t>(index)];
}

}  // namespace

std::string WorldCatalog::worlds_folder() { return data_dir() + "/worlds"; }

std::string WorldCatalog::world_folder(const std::string& name) { return worlds_folder() + "/" + name; }

std::vector<WorldCatalog::Entry> WorldCatalog::list_worlds(bool with_icons) {
    StaticLoad& sl = static_load();
    // Made first, so that a fresh data folder gives an empty list.
    make_dirs(worlds_folder());
    std::vector<Entry> out;
    for (const std::string& name : list_dir(worlds_folder(), true, false)) {
        if (name.empty() || name.front() == '.' || !is_safe_file_name(name)) continue;
        ConfigFile level;
        if (level.load_encrypted(world_folder(name) + "/level.dat", sl.CONFIG_PASSWORD) !=
            ConfigFile::LoadResult::ok)
            continue;
        Entry e;
        e.name = name;
        // The key is tested before it is read, which keeps an absent value (nullopt) apart from
        // one stored as empty text.
        if (level.has_section_key("world", "last_modified"))
            e.last_modified = value_text(level.get_value("world", "last_modified"));
        if (level.has_section_key("world", "version")) e.version = value_text(level.get_value("world", "version"));
        // The result is not looked at: a world without a readable icon is still listed.
        if (with_icons) read_file(world_folder(name) + "/icon.png", e.icon_png, kMaxIconBytes);
        out.push_back(std::move(e));
    }
    return out;
}

WorldCatalog::NameCheck WorldCatalog::check_new_name(const std::string& name) {
    // The order matters: the disk is asked only about a name that is already known to be a plain
    // folder name.
    if (name.empty()) return NameCheck::empty;
    if (!is_safe_file_name(name)) return NameCheck::not_folder_name;
    if (path_exists(world_folder(name))) return NameCheck::exists;
    return NameCheck::ok;
}

WorldCatalog::NameCheck WorldCatalog::check_rename(const std::string& old_name, const std::string& new_name) {
    if (new_name.empty()) return NameCheck::empty;
    if (!is_safe_file_name(new_name)) return NameCheck::not_folder_name;
    // Without the first test, saving the edit panel with an unchanged name would find the world's
    // own folder and report it as taken.
    if (new_name != old_name && path_exists(world_folder(new_name))) return NameCheck::exists;
    return NameCheck::ok;
}

std::string WorldCatalog::warning_of(NameCheck check) {
    switch (check) {
        case NameCheck::ok:
            return "";
        case NameCheck::empty:
            return "WARNING_3";
        case NameCheck::not_folder_name:
            return "WARNING_11";
        case NameCheck::exists:
            return "WARNING_1";
    }
    return "";
}

WorldStore::CreateResult WorldCatalog::create_world(const std::string& name, const Choices& choices,
                                                    std::string* seed_out) {
    StaticLoad& sl = static_load();
    WorldStore::NewWorld world;
    world.name = name;
    world.seed_text = choices.seed_text;
    // The panel's indices become the stored words here; for the two switches 0 means "on" and 1
    // "off", so the defaults of Choices give cheats off and achievements on.
    world.world_type = choice(sl.world_type_dictionary, choices.world_type);
    world.gamemode = choice(sl.gamemode_dictionary, choices.gamemode);
    world.allow_cheat = sl.get_on_or_off_by_selection(choices.allow_cheat);
    world.achievement = sl.get_on_or_off_by_selection(choices.achievement);
    return sl.world_store().create_world(world, seed_out);
}

std::optional<WorldCatalog::Switches> WorldCatalog::read_switches(const std::string& name) {
    if (!is_safe_file_name(name)) return std::nullopt;
    StaticLoad& sl = static_load();
    const LevelDat level = sl.world_store().read_level_dat(world_folder(name));
    if (!level.ok()) return std::nullopt;
    Switches s;
    // The reverse of the step in save_edit: the stored word becomes the index that the panel's
    // choice shows.
    s.allow_cheat = static_cast<int>(sl.get_selection_by_on_or_off(value_text(value_at(level.world_info, "allow_cheat"))));
    s.achievement = static_cast<int>(sl.get_selection_by_on_or_off(value_text(value_at(level.world_info, "achievement"))));
    return s;
}

// Loads the whole file, changes three keys and writes it back, which keeps the other keys. The
// rename comes last, so rename_failed means the new switches are already stored under the old
// name. Whether the new name is taken is for check_rename to answer beforehand.
WorldCatalog::EditResult WorldCatalog::save_edit(const std::string& old_name, const std::string& new_name,
                                                 const Switches& switches) {
    StaticLoad& sl = static_load();
    if (!is_safe_file_name(old_name) || !is_safe_file_name(new_name)) return EditResult::unreadable;
    const std::string path = world_folder(old_name) + "/level.dat";
    ConfigFile level;
    if (level.load_encrypted(path, sl.CONFIG_PASSWORD) != ConfigFile::LoadResult::ok) return EditResult::unreadable;
    level.set_value("world", "last_modified", sl.get_last_modified_string());
    level.set_value("world", "allow_cheat", sl.get_on_or_off_by_selection(switches.allow_cheat));
    level.set_value("world", "achievement", sl.get_on_or_off_by_selection(switches.achievement));
    if (!level.save_encrypted(path, sl.CONFIG_PASSWORD)) return EditResult::write_failed;
    if (new_name != old_name && !rename_path(world_folder(old_name), world_folder(new_name)))
        return EditResult::rename_failed;
    return EditResult::saved;
}

WorldCatalog::EnterDecision WorldCatalog::enter_decision(const std::string& name, std::string* version) {
    if (!is_safe_file_name(name)) return EnterDecision::nothing;
    StaticLoad& sl = static_load();
    ConfigFile level;
    if (level.load_encrypted(world_folder(name) + "/level.dat", sl.CONFIG_PASSWORD) != ConfigFile::LoadResult::ok)
        return EnterDecision::nothing;
    const std::string world_version = value_text(level.get_value("world", "version"), "unknown");
    // Filled in before the comparison, so the caller has the world's version for a refusal or a
    // conversion too.
    if (version) *version = world_version;
    const std::string game_version = value_text(value_at(sl.game_data().options, "version"), "unknown");
    switch (StaticLoad::compare_version(game_version, world_version)) {
        case VersionOrder::higher:
            return EnterDecision::convert;
        case VersionOrder::lower:
            return EnterDecision::refuse_newer;
        case VersionOrder::equal:
            return EnterDecision::enter;
    }
    return EnterDecision::nothing;
}

ConversionResult WorldCatalog::convert(const std::string& name, const std::string& old_version) {
    // The conversion needs a real version to start from, so the placeholder that enter_decision
    // reports is replaced here.
    return static_load().world_store().convert_world_version(name, old_version == "unknown" ? "0.1.0.0" : old_version);
}

WorldCatalog::DeleteResult WorldCatalog::delete_world(const std::string& name) {
    if (!is_safe_file_name(name)) return DeleteResult::gone;
    const std::string folder = world_folder(name);
    if (!path_exists(folder)) return DeleteResult::gone;
    std::error_code ec;
    const std::string absolute = std::filesystem::absolute(folder, ec).string();
    // The absolute path is preferred; if it cannot be worked out, the path as built is used.
    return move_to_trash(ec ? folder : absolute) ? DeleteResult::trashed : DeleteResult::failed;
}

}  // namespace stratum
