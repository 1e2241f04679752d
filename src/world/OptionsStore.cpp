#include "world/OptionsStore.h"

#include "platform/io/ConfigFile.h"
#include "platform/i18n/Translation.h"
#include "platform/io/Files.h"
#include "platform/util/Text.h"
#include "world/GameData.h"
#include "world/StaticLoad.h"  // MAX_NAME_LENGTH and the default pack

namespace stratum {

namespace {

constexpr const char* kSection = "options";

// Every value of the options file is a text; anything else is written the way
// it reads in JSON.
std::string as_text(const Value& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return "";
    return v.dump();
}

// The default skin keeps one file name in every folder that holds one.
constexpr const char* kDefaultSkinFile = "default_skin.png";

// The one rule every writer of the file keeps: a player name holds at most
// MAX_NAME_LENGTH code points.
std::string option_text(const std::string& key, const Value& v) {
    std::string text = as_text(v);
    if (key == "player_name") text = truncate_codepoints(text, StaticLoad::MAX_NAME_LENGTH);
    return text;
}

}  // namespace

OptionsStore::OptionsStore(const GameData& data, const ConsoleLine& console) : data_(data), console_(console) {
    default_skin_path = asset_path(std::string("Textures/Skins/") + kDefaultSkinFile);
}

std::string OptionsStore::options_file_path() const { return data_dir() + "/configs.cfg"; }

void OptionsStore::set_locale(const std::string& locale) {
    language = locale;
    Translation::global().set_locale(locale);
}

Value OptionsStore::check_options_outdated() const {
    Value result = Value::object({{"is_option_outdated", false}});
    ConfigFile file;
    if (file.load(options_file_path()) != ConfigFile::LoadResult::ok) {
        result["is_option_outdated"] = true;
        return result;
    }
    for (const auto& [key, def] : data_.options.items()) {
        if (!file.has_section_key(kSection, key)) {
            result["is_option_outdated"] = true;
        } else {
            result[key] = file.get_value(kSection, key);
        }
    }
    return result;
}

void OptionsStore::keep_unreadable_file_aside() const {
    const std::string path = options_file_path();
    if (const auto kept = set_aside_damaged_file(path))
        print_console("The options file " + path + " could not be read; kept as " + *kept + ", defaults used");
}

void OptionsStore::generate_options(const Value& exist_options) {
    set_locale("zh");
    if (ConfigFile probe; probe.load(options_file_path()) == ConfigFile::LoadResult::unreadable)
        keep_unreadable_file_aside();
    ConfigFile file;
    for (const auto& [key, def] : data_.options.items()) {
        // "version" stays out, so the main menu treats the file as new and
        // shows the release note.
        if (key == "version") continue;
        const bool has = exist_options.is_object() && exist_options.contains(key);
        file.set_value(kSection, key, option_text(key, has ? exist_options.find(key).value() : def));
    }
    if (!file.save(options_file_path())) print_console("Could not write the options file " + options_file_path(), ConsoleLevel::error);
}

bool OptionsStore::prepare_at_start() {
    bool written = false;
    const Value state = check_options_outdated();
    if (value_bool(value_at(state, "is_option_outdated"))) {
        generate_options(state);
        written = true;
    }
    // A generated file has no "version" yet: the first start stamps it, so
    // the next start finds the file current and leaves it alone.
    ConfigFile file;
    if (file.load(options_file_path()) == ConfigFile::LoadResult::ok) {
        const std::string game_version = as_text(value_at(data_.options, "version"));
        const bool stamped = file.has_section_key(kSection, "version") &&
                             as_text(file.get_value(kSection, "version")) == game_version &&
                             as_text(file.get_value(kSection, "updated")) != "false";
        if (!stamped) {
            save_options(Value::object({{"updated", "true"}, {"version", game_version}}));
            written = true;
        }
    }
    apply_file_language();
    return written;
}

void OptionsStore::apply_file_language() {
    ConfigFile file;
    if (file.load(options_file_path()) != ConfigFile::LoadResult::ok) return;
    if (!file.has_section_key(kSection, "language")) return;
    const std::string locale = as_text(file.get_value(kSection, "language"));
    if (!locale.empty()) set_locale(locale);
}

void OptionsStore::save_options(const Value& change_value) {
    ConfigFile current;
    const auto loaded = current.load(options_file_path());
    const bool readable = loaded == ConfigFile::LoadResult::ok;
    if (loaded == ConfigFile::LoadResult::unreadable) keep_unreadable_file_aside();
    ConfigFile next;
    for (const auto& [key, def] : data_.options.items()) {
        if (readable) {
            if (current.has_section_key(kSection, key))
                next.set_value(kSection, key, option_text(key, current.get_value(kSection, key)));
        } else if (key != "version") {
            // A lost or damaged file must not swallow the change: start again
            // from the defaults (without "version", like a generated file).
            next.set_value(kSection, key, option_text(key, def));
        }
    }
    if (change_value.is_object())
        for (const auto& [key, v] : change_value.items()) next.set_value(kSection, key, option_text(key, v));
    if (!next.save(options_file_path())) print_console("Could not write the options file " + options_file_path(), ConsoleLevel::error);
}

void OptionsStore::update_default_skin_path() {
    ConfigFile file;
    if (file.load(options_file_path()) != ConfigFile::LoadResult::ok) return;
    // The pack name comes from a file the user may edit: only a pack the
    // game ships names a folder.
    const std::string pack =
        StaticLoad::known_resource_pack(value_string(file.get_value("options", "resource_pack"), StaticLoad::default_resource_pack));
    default_skin_path = asset_path("ResourcePacks/" + pack + "/Skins/" + kDefaultSkinFile);
}

}  // namespace stratum
