/*
 * Loads JSON text tables by locale code and looks keys up in them. Folder files and in-memory
 * texts both pass through table_from, which keeps the string entries, and end up in tables_. The
 * active locale is stored apart from the tables, so loading leaves it as it is, and a lookup that
 * finds no table or no key falls back to the key.
 */
#include "platform/i18n/Translation.h"

#include <optional>

#include "platform/io/Files.h"
#include "platform/io/Value.h"

namespace stratum {

namespace {

constexpr std::string_view kSuffix = ".json";

// Only the text entries of a JSON object; nullopt for anything else.
std::optional<Translation::Table> table_from(const Value& v) {
    if (!v.is_object()) return std::nullopt;
    Translation::Table t;
    for (const auto& [key, text] : v.items()) {
        if (text.is_string()) t.insert_or_assign(key, text.get<std::string>());
    }
    return t;
}

}  // namespace

std::size_t Translation::load_folder(const std::string& folder) {
    // Cleared before the listing, so tables from an earlier folder or from load_table do not
    // survive.
    tables_.clear();
    for (const std::string& name : list_dir(folder, false, true)) {
        // The listing gives names only, but a hidden or odd name is no locale.
        if (!is_safe_file_name(name) || name.size() <= kSuffix.size()) continue;
        // The length test above keeps this subtraction from wrapping and refuses a file named just
        // ".json".
        if (name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) continue;
        std::optional<Value> doc = read_json_file(folder + "/" + name);
        if (!doc) continue;
        std::optional<Table> t = table_from(*doc);
        if (!t) continue;
        // "de.json" has 7 characters, so the first 7 - 5 = 2 give the code "de".
        tables_.insert_or_assign(name.substr(0, name.size() - kSuffix.size()), std::move(*t));
    }
    return tables_.size();
}

std::size_t Translation::load_packaged() { return load_folder(asset_path("Translations")); }

bool Translation::load_table(const std::string& code, std::string_view json_text) {
    std::optional<Value> doc = parse_json(json_text);
    if (!doc) return false;
    std::optional<Table> t = table_from(*doc);
    if (!t) return false;
    tables_.insert_or_assign(code, std::move(*t));
    return true;
}

std::vector<std::string> Translation::get_locales() const {
    std::vector<std::string> codes;
    codes.reserve(tables_.size());
    for (const auto& [code, table] : tables_) codes.push_back(code);
    return codes;
}

bool Translation::has_locale(std::string_view code) const { return tables_.find(code) != tables_.end(); }

bool Translation::set_locale(std::string_view code) {
    locale_ = std::string(code);
    return has_locale(code);
}

// The pointer goes stale once load_folder clears the tables; load_table on the same code assigns
// into the existing entry instead.
const Translation::Table* Translation::get_table(std::string_view code) const {
    auto it = tables_.find(code);
    return it == tables_.end() ? nullptr : &it->second;
}

std::string Translation::tr_in(std::string_view code, std::string_view key) const {
    if (const Table* t = get_table(code)) {
        auto it = t->find(key);
        if (it != t->end()) return it->second;
    }
    return std::string(key);
}

std::string Translation::tr(std::string_view key) const { return tr_in(locale_, key); }

bool Translation::has_key(std::string_view key) const {
    const Table* t = get_table(locale_);
    // A key with an empty text counts as present, and tr returns that empty text.
    return t != nullptr && t->find(key) != t->end();
}

std::string Translation::language_name(std::string_view code) const {
    if (const Table* t = get_table(code)) {
        auto it = t->find(LANGUAGE_NAME_KEY);
        // Unlike in tr_in, an empty text counts as missing here, so a language is not listed with
        // a blank name.
        if (it != t->end() && !it->second.empty()) return it->second;
    }
    return std::string(code);
}

Translation& Translation::global() {
    // Initialised once, on the first call; later calls share this instance, so a locale set on it
    // also applies to the free function tr.
    static Translation instance = [] {
        Translation t;
        t.load_packaged();
        return t;
    }();
    return instance;
}

std::string tr(std::string_view key) { return Translation::global().tr(key); }

}  // namespace stratum
