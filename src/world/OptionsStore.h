#pragma once
// OptionsStore: the options file (configs.cfg in the per-user data folder;
// plain, section "options", every value a text), the active locale and the
// default skin the chosen resource pack gives.
#include <optional>
#include <string>

#include "platform/io/Value.h"
#include "world/ConsoleLine.h"

namespace stratum {

class GameData;

class OptionsStore {
public:
    // The defaults come from `data`'s options table; `data` and `console`
    // must outlive this.
    OptionsStore(const GameData& data, const ConsoleLine& console);
    OptionsStore(const OptionsStore&) = delete;
    OptionsStore& operator=(const OptionsStore&) = delete;

    std::string options_file_path() const;
    // {"is_option_outdated": bool, <each default key the file holds>: its value}.
    Value check_options_outdated() const;
    // Writes a new file: every default key (but "version"), the value of
    // `exist_options` where it has one. Makes the locale "zh".
    void generate_options(const Value& exist_options);
    // Rewrites the file with `change_value` applied; a lost or damaged file
    // starts again from the defaults. Both writers first keep a file that does
    // not read aside under a dated name, so writing never destroys it.
    void save_options(const Value& change_value);

    // The start of a program with a window, before its first line or picture:
    // a new, outdated or unreadable file is written afresh and a file that
    // misses the game's version (or "updated") gets it; a current file is
    // left byte for byte. Then the file's "language" becomes the locale.
    // True when the file was written.
    bool prepare_at_start();
    // The file's "language" as the locale when the file reads and names one;
    // writes nothing (the dedicated server owns no options file).
    void apply_file_language();

    // Makes `locale` the active locale of the translation tables and of
    // `language`; generate_options makes it "zh".
    void set_locale(const std::string& locale);
    std::optional<std::string> language;

    std::string default_skin_path;
    // Points default_skin_path into the chosen pack when the options file reads.
    void update_default_skin_path();

private:
    void keep_unreadable_file_aside() const;
    void print_console(const std::string& line, ConsoleLevel level = ConsoleLevel::info) const {
        write_console_line(console_, line, level);
    }

    const GameData& data_;
    const ConsoleLine& console_;
};

}  // namespace stratum
