// stratum-audiogen: makes every sound effect and music track of the game.
//   stratum-audiogen --out <asset root> [--only <stem>]... [--jobs N] [--quiet]
//   stratum-audiogen --list
#include "audiogen/AudioCatalog.h"
#include "audiogen/AudioGenerator.h"

#include <cstdlib>
#include <cstring>
#include <iostream>

#include "stratum_build_config.h"

namespace {

constexpr const char* kUsage =
    "usage: stratum-audiogen --out <asset root> [--only <stem>]... [--jobs N] [--quiet]\n"
    "       stratum-audiogen --list | --help | --version\n"
    "Makes every sound effect and music track of the game.\n"
    "  --out DIR    write them into the asset tree DIR\n"
    "  --only STEM  only this stem (may be given more than once; --list prints them)\n"
    "  --jobs N     threads (default: one a core)\n"
    "  --quiet      no progress lines\n";

}  // namespace

// Returns 0 for the informational options, 2 for a usage error, and otherwise whatever the
// generator's run returns. Arguments are handled left to right, so --help or --list ends the
// program before later ones are looked at, while a bad argument ahead of them still fails.
int main(int argc, char** argv) {
    stratum::AudioGenerator::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but comes last matches no branch and ends in the error
        // case, so argv is not read past its end.
        const bool has_value = i + 1 < argc;
        if (arg == "--help") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--version") {
            std::cout << "stratum " << STRATUM_VERSION << "\n";
            return 0;
        } else if (arg == "--out" && has_value) {
            options.out = argv[++i];
        } else if (arg == "--only" && has_value) {
            options.only.emplace_back(argv[++i]);
        } else if (arg == "--jobs" && has_value) {
            // Text that is not a number becomes 0 here.
            options.jobs = std::atoi(argv[++i]);
        } else if (arg == "--quiet") {
            options.quiet = true;
        } else if (arg == "--list") {
            for (const auto& item : stratum::AudioCatalog::all()) std::cout << item.stem << "\n";
            return 0;
        } else {
            std::cerr << "stratum-audiogen: unknown argument or missing value: " << arg << "\n" << kUsage;
            return 2;
        }
    }
    // Checked after the loop, so --list, --help and --version work without an output folder.
    if (options.out.empty()) {
        std::cerr << "stratum-audiogen: --out is required\n" << kUsage;
        return 2;
    }
    // Messages go to the error stream, leaving standard output to the informational options.
    return stratum::AudioGenerator::run(options, std::cerr);
}
