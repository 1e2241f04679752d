#pragma once
// The developer's way into a world until (and besides) the menus:
//   stratum [--world NAME] [--data-dir DIR] [--seed TEXT] [--type default|flat] [--tick T]
//           [--hunger N] [--give NAME[:N]]... [--allow-cheat] [--chat LINE]...
// enters the world NAME ("world" without the flag), creating it first with
// the terrain generator when it does not exist. --tick sets the clock to the
// tick T of the day (0 to 23999; 12000 is noon, 0 midnight) once it is in.
// --allow-cheat lets every player use commands in this run; each --chat line
// is submitted as the local player's chat line, one a second, once it is in.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "world/WorldSeed.h"

namespace stratum {

class DeveloperStart {
public:
    struct Options {
        std::string world = "world";
        // --world was given: the run goes straight into that world.
        bool world_given = false;
        std::optional<std::string> data_dir;
        std::optional<std::string> seed;
        std::string world_type = "default";
        bool type_given = false;  // --type was on the command line
        std::optional<std::int64_t> tick;
        // The local player's hunger once it is in (0 to 20).
        std::optional<std::int64_t> hunger;
        // Items for the local player's first empty slots once it is in.
        std::vector<std::pair<std::string, std::int64_t>> give;
        bool help = false;     // --help: print the usage, start nothing
        bool version = false;  // --version
        bool allow_cheat = false;
        // --touch-emulation / --no-touch-emulation: the mouse acts as a
        // finger (the phone's controls tried on a desktop); none: the
        // environment decides.
        std::optional<bool> touch_emulation;
        std::vector<std::string> chat;
        bool ok = true;
        std::string error;
    };

    // What create_world_if_missing did.
    struct Creation {
        bool ok = false;
        bool existed = false;  // nothing was written
        std::string seed;      // of the new world
        WorldSeed::Source seed_source = WorldSeed::Source::random;
        explicit operator bool() const { return ok; }
    };

    static const char* usage();

    // The environment variable that asks for touch emulation when no flag says.
    static constexpr const char* TOUCH_EMULATION_VARIABLE = "STRATUM_TOUCH_EMULATION";
    // Whether the mouse acts as a finger: the flag when given, else the
    // variable's value ("1", "on", "yes", "true" in any case; null or
    // anything else is off).
    static bool touch_emulation(const Options& options, const char* variable_value);

    // Reads the flags; an unknown flag, a flag without its value, an empty
    // data folder or a world name that cannot be a folder name gives ok false
    // with the reason. A relative data folder comes back absolute.
    static Options parse_arguments(const std::vector<std::string>& args);

    // Creates worlds/<name> in the data folder as the world menu would: its
    // folders, icon, level.dat and the four chunks around the origin, the
    // seed following WorldSeed. Does nothing for a world that exists. Not ok
    // when a file could not be written.
    static Creation create_world_if_missing(const std::string& name, const std::optional<std::string>& seed,
                                        const std::string& world_type);
};

}  // namespace stratum
