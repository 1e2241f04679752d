#pragma once
// Renders catalog items to Ogg Vorbis files under an asset root, in parallel.
#include "audiogen/AudioCatalog.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace stratum {

class AudioGenerator {
public:
    struct Options {
        std::filesystem::path out;      // the asset root (holds Sounds/)
        std::vector<std::string> only;  // stems to make; empty: everything
        int jobs = 0;                   // worker threads; 0: one per core
        bool quiet = false;
    };

    // The encoded file of one item; the same item always gives the same bytes.
    static std::vector<unsigned char> encode(const AudioItem& item);

    // Writes the chosen items (each through a temporary file and a rename).
    // A full run also removes sound files of the music folders that are no
    // longer in the catalog, since the game plays whatever those hold.
    // Returns 0 on success, 1 when an item failed, 2 for an unknown stem.
    static int run(const Options& options, std::ostream& log);

    // Removes the sound files of the music folders under `root` that the
    // catalog no longer makes; other files stay.
    static void prune_stale(const std::filesystem::path& root, std::ostream& log);
};

}  // namespace stratum
