#pragma once
// MenuStartup: what the main menu does each time it starts, before it shows
// anything: the selection cleared, the options file checked (regenerated when
// missing or lacking a key), the stored language, music choice, window mode,
// vertical sync and volumes applied, the release-note rule (once per game
// version, the built-in server entry written at the same moment), the data
// folders made, and the default skin of the chosen pack pointed at.
#include <string>

namespace stratum {

class MenuContext;

class MenuStartup {
public:
    // The entry of the server list that every game carries.
    static constexpr const char* BUILTIN_SERVER_FILE = "Vorlax.srv";
    static constexpr const char* BUILTIN_SERVER_PORT = "12419";

    struct Result {
        bool options_loaded = false;  // the file read after the check
        bool show_release_note = false;
    };

    explicit MenuStartup(MenuContext& ctx) : ctx_(ctx) {}
    Result run();

    // servers/<BUILTIN_SERVER_FILE> (encrypted, section "server": "ip" the
    // build's host, "port", "icon" the game icon's PNG bytes), replacing any
    // file of that name; false when it could not be written.
    static bool write_builtin_server_entry();
    static std::string builtin_server_host();

private:
    MenuContext& ctx_;
};

}  // namespace stratum
