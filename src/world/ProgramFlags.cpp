/*
 * Builds the version texts from the build's STRATUM_VERSION and turns a folder argument into an
 * absolute path, reporting failure through the error text.
 */
#include "world/ProgramFlags.h"

#include <filesystem>
#include <system_error>

#include "stratum_build_config.h"

namespace stratum {

std::string ProgramFlags::version() { return STRATUM_VERSION; }

std::string ProgramFlags::version_line(const std::string& program) { return program + " " + STRATUM_VERSION; }

std::optional<std::string> ProgramFlags::data_dir(const std::string& value, std::string& error) {
    if (value.empty()) {
        error = "--data-dir needs a folder, not an empty text";
        return std::nullopt;
    }
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(value, ec);
    if (ec) {
        error = "--data-dir " + value + ": " + ec.message();
        return std::nullopt;
    }
    // Works on the text alone, so the folder need not exist: "/srv/./data/" becomes "/srv/data".
    // The loop keeps a lone "/" whole.
    std::string out = absolute.lexically_normal().string();
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

}  // namespace stratum
