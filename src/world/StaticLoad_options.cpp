// The options file (configs.cfg, plain, section "options", every value a
// text) and the three notices.
#include "platform/io/ConfigFile.h"
#include "platform/i18n/Translation.h"
#include "platform/io/Files.h"
#include "platform/util/Text.h"
#include "world/StaticLoad.h"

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

// The one rule every writer of the file keeps: a player name holds at most
// MAX_NAME_LENGTH code points.
std::string option_text(const std::string& key, const Value& v) {
    std::string text = as_text(v);
    if (key == "player_name") text = truncate_codepoints(text, StaticLoad::MAX_NAME_LENGTH);
    return text;
}

}  // namespace

std::string StaticLoad::options_file_path() const { return data_dir() + "/configs.cfg"; }

void StaticLoad::set_locale(const std::string& locale) {
    language = locale;
    Translation::global().set_locale(locale);
}

Value StaticLoad::check_options_outdated() const {
    Value result = Value::object({{"is_option_outdated", false}});
    ConfigFile file;
    if (file.load(options_file_path()) != ConfigFile::LoadResult::ok) {
        result["is_option_outdated"] = true;
        return result;
    }
    for (const auto& [key, def] : options.items()) {
        if (!file.has_section_key(kSection, key)) {
            result["is_option_outdated"] = true;
        } else {
            result[key] = file.get_value(kSection, key);
        }
    }
    return result;
}

void StaticLoad::generate_options(const Value& exist_options) {
    set_locale("zh");
    ConfigFile file;
    for (const auto& [key, def] : options.items()) {
        // "version" stays out, so the main menu treats the file as new and
        // shows the release note.
        if (key == "version") continue;
        const bool has = exist_options.is_object() && exist_options.contains(key);
        file.set_value(kSection, key, option_text(key, has ? exist_options.find(key).value() : def));
    }
    if (!file.save(options_file_path())) print_console("Could not write the options file " + options_file_path());
}

void StaticLoad::save_options(const Value& change_value) {
    ConfigFile current;
    const bool readable = current.load(options_file_path()) == ConfigFile::LoadResult::ok;
    ConfigFile next;
    for (const auto& [key, def] : options.items()) {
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
    if (!next.save(options_file_path())) print_console("Could not write the options file " + options_file_path());
}

void StaticLoad::set_notice_sink(NoticeSink* sink) { notice_sink_ = sink ? sink : &console_sink_; }

void StaticLoad::pop_notification(Node* root, const std::string& title, const std::string& info, bool is_destroying) {
    notice_sink_->notification(root, title, info, is_destroying);
}

void StaticLoad::pop_big_notification(Node* root, const std::string& title, const std::string& info,
                                      const std::string& button_text) {
    notice_sink_->big_notification(root, title, info, button_text);
}

void StaticLoad::pop_secondary_confirmation(Node* root, const std::string& info, std::function<void()> function) {
    notice_sink_->secondary_confirmation(root, info, std::move(function));
}

}  // namespace stratum
