#pragma once
// The developer's way into a world until (and besides) the menus:
//   stratum [--world NAME] [--data-dir DIR] [--seed N] [--type default|flat] [--tick T]
//           [--allow-cheat] [--chat LINE]...
// enters the world NAME ("world" without the flag), creating it first with
// the terrain generator when it does not exist. --tick sets the clock to the
// tick T of the day (0 to 23999; 12000 is noon, 0 midnight) once it is in.
// --allow-cheat lets every player use commands in this run; each --chat line
// is submitted as the local player's chat line, one a second, once it is in.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace stratum {

class DeveloperStart {
public:
    struct Options {
        std::string world = "world";
        std::optional<std::string> data_dir;
        std::optional<std::string> seed;
        std::string world_type = "default";
        std::optional<std::int64_t> tick;
        bool allow_cheat = false;
        std::vector<std::string> chat;
        bool ok = true;
        std::string error;
    };

    // Reads the flags; an unknown flag, a flag without its value, or a world
    // name that cannot be a folder name gives ok false with the reason.
    static Options parse_arguments(const std::vector<std::string>& args);

    // Creates worlds/<name> in the data folder as the world menu would: its
    // folders, icon, level.dat and the four chunks around the origin. A seed
    // that is not a whole number (or none) is replaced by a random one. Does
    // nothing for a world that exists. False when a file could not be written.
    static bool create_world_if_missing(const std::string& name, const std::optional<std::string>& seed,
                                        const std::string& world_type);
};

}  // namespace stratum
