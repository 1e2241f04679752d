#pragma once
// Translation tables per locale and the lookup every visible text goes through.
//
// A locale is one flat JSON object {"KEY": "text"} in <folder>/<code>.json; the
// packaged tables live in the asset tree under Translations/. Texts are composed
// by joining translated pieces with names and numbers in between (a key that
// follows a player's name carries its own leading blank), so there is no
// placeholder syntax. A key the active table lacks reads as the key itself: a
// label handed a text that is not a key shows it unchanged, and a missing or
// broken table degrades to readable keys rather than failing.
//
// Used from the main loop only; a loader thread must not call it.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace stratum {

class Translation {
public:
    using Table = std::map<std::string, std::string, std::less<>>;

    static constexpr std::string_view DEFAULT_LOCALE = "en";
    // Key under which each table names its own language, in that language.
    static constexpr std::string_view LANGUAGE_NAME_KEY = "LANGUAGE_NAME";

    // Replaces every table by the <code>.json files of folder. A file that does not
    // parse as a JSON object is left out (its locale is not listed); inside a good
    // file, entries whose value is not a text are skipped. A missing folder leaves
    // no tables. Returns the number of tables loaded.
    std::size_t load_folder(const std::string& folder);
    // load_folder on the packaged tables (asset_path("Translations")).
    std::size_t load_packaged();
    // Adds or replaces the table of code from a JSON text. A text that is not a
    // JSON object changes nothing and gives false.
    bool load_table(const std::string& code, std::string_view json_text);

    // Codes of the loaded tables, ascending.
    std::vector<std::string> get_locales() const;
    bool has_locale(std::string_view code) const;

    // Makes code the active locale whether or not a table exists for it (with none,
    // every key reads as itself). Returns whether a table exists.
    bool set_locale(std::string_view code);
    const std::string& get_locale() const { return locale_; }

    // The text of key in the active locale; the key itself on a miss.
    std::string tr(std::string_view key) const;
    // The text of key in the locale code; the key itself on a miss.
    std::string tr_in(std::string_view code, std::string_view key) const;
    // Whether the active locale has a text for key.
    bool has_key(std::string_view key) const;
    // The language of code named in its own words; the code itself when its table
    // is missing or does not name it.
    std::string language_name(std::string_view code) const;
    // The whole table of code, or nullptr.
    const Table* get_table(std::string_view code) const;

    // The process-wide tables behind stratum::tr; the packaged tables are loaded
    // on first use.
    static Translation& global();

private:
    std::map<std::string, Table, std::less<>> tables_;
    std::string locale_{DEFAULT_LOCALE};
};

// Translation::global().tr(key).
std::string tr(std::string_view key);

}  // namespace stratum
