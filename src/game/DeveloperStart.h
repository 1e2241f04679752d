#pragma once
// The developer's way into a world until (and besides) the menus:
//   stratum [--world NAME] [--data-dir DIR] [--seed N] [--type default|flat] [--tick T]
// enters the world NAME ("world" without the flag), creating it first with
// the terrain generator when it does not exist. --tick sets the clock to the
// tick T of the day (0 to 23999; 12000 is noon, 0 midnight) once it is in.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
        std::optional<std::int64_t> tick;
        bool ok = true;
        std::string error;
    };

    // Reads the flags; an unknown flag, a flag without its value, or a world
    // name that cannot be a folder name gives ok false with the reason.
    static Options parse_arguments(const std::vector<std::string>& args);

    // Creates worlds/<name> in the data folder through WorldStore::create_world,
    // as the world list does. A seed that is not a whole number (or none) is
    // replaced by a random one. Does nothing for a world that exists. False
    // when a file could not be written.
    static bool create_world_if_missing(const std::string& name, const std::optional<std::string>& seed,
                                        const std::string& world_type);
};

}  // namespace stratum
