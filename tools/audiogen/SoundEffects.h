#pragma once
// The recipes of every sound effect. A recipe is named by its family and
// material or creature ("dig/stone", "cow/say", "gui/click"); a variant
// number picks one of its takes, each with its own seed, so the numbered
// variants of a key differ while the same (recipe, variant) always renders
// the same samples.
#include "audiogen/SoundBuffer.h"

#include <string>
#include <string_view>
#include <vector>

namespace stratum {

class SoundEffects {
public:
    static constexpr int kSampleRate = 44100;

    // Every recipe this class knows, in a stable order.
    static const std::vector<std::string>& recipes();
    static bool has_recipe(std::string_view recipe);

    // A mono sound at kSampleRate, peak-normalized to the family's level.
    // An unknown recipe gives an empty buffer.
    static SoundBuffer render(std::string_view recipe, int variant);
};

}  // namespace stratum
