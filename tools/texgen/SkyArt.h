#pragma once
// The sky of one pack: the moon sheet (eight phases, each an 8 × 8 picture at
// the place the data gives), the sun, the day-sky gradient, clouds and stars.
// The game tints the sky by the time of day and fades clouds and stars, so the
// pictures are drawn in full daylight colours; clouds and stars repeat sideways.
#include <map>

#include "AssetNames.h"
#include "PackStyle.h"
#include "platform/image/Image.h"

namespace stratum {

class SkyArt {
public:
    static constexpr int MOON_SIZE = 8;
    static constexpr int SUN_SIZE = 32;
    static constexpr int SKY_WIDTH = 64, SKY_HEIGHT = 256;
    static constexpr int CLOUDS_WIDTH = 512, CLOUDS_HEIGHT = 128;
    static constexpr int STARS_SIZE = 256;

    explicit SkyArt(PackStyle style) : style_(std::move(style)) {}

    // Phase 0 is the full moon, 4 the new moon; 1 to 3 wane, 5 to 7 wax.
    Image moon_phase(int phase) const;
    Image moon_sheet(const std::map<int, MoonPhase>& phases) const;
    Image sun() const;
    Image sky() const;
    Image clouds() const;
    Image stars() const;

private:
    PackStyle style_;
};

}  // namespace stratum
