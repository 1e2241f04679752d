#pragma once
// ProgramFlags: what the programs' command lines share: the version line, and
// the data folder flag (never empty; a relative folder is made absolute once,
// at start, so it names the same place whatever the process does later).
#include <optional>
#include <string>

namespace stratum {

class ProgramFlags {
public:
    static std::string version();
    // "<program> 0.2.0": the one version of the build.
    static std::string version_line(const std::string& program);
    // The absolute folder for a --data-dir value, or nullopt with `error` set.
    static std::optional<std::string> data_dir(const std::string& value, std::string& error);
};

}  // namespace stratum
