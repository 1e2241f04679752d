#pragma once
// Every clip and track the generator makes, by its stem under Sounds/ (the
// name the game's sound library looks up: "Dig/stone1", "Cow/say2classic",
// "Music/ClassicMenuMusic/homeward").
#include "audiogen/MusicComposer.h"

#include <string>
#include <string_view>
#include <vector>

namespace stratum {

struct AudioItem {
    std::string stem;
    std::string recipe;  // a SoundEffects recipe; empty for music
    int variant = 1;
    const TrackPlan* track = nullptr;  // set for music

    bool is_music() const { return track != nullptr; }
    // Path under the asset root: "Sounds/<stem>.ogg".
    std::string file() const { return "Sounds/" + stem + ".ogg"; }
};

class AudioCatalog {
public:
    static const std::vector<AudioItem>& all();
    // Accepts a stem with or without a leading "Sounds/" and a trailing
    // ".ogg"; null when nothing matches.
    static const AudioItem* find(std::string_view name);
};

}  // namespace stratum
