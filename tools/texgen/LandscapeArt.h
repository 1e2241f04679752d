#pragma once
// A strip of our own world drawn from the block pictures: hills of grass over
// dirt and stone, sand in the hollows, trees and flowers, under the day sky
// and clouds. It repeats sideways, so it serves as the turning panorama behind
// the main menu; small, it is the default world icon.
#include "BlockArt.h"
#include "SkyArt.h"
#include "platform/image/Image.h"

namespace stratum {

class LandscapeArt {
public:
    static constexpr int PANORAMA_WIDTH = 1024, PANORAMA_HEIGHT = 256;

    explicit LandscapeArt(PackStyle style) : blocks_(style), sky_(style) {}

    // columns × rows cells of cell_px pixels (16, or a smaller power of two).
    Image landscape(int columns, int rows, int cell_px, std::uint32_t seed) const;
    Image panorama() const { return landscape(PANORAMA_WIDTH / 16, PANORAMA_HEIGHT / 16, 16, 0x9a11U); }

private:
    BlockArt blocks_;
    SkyArt sky_;
};

}  // namespace stratum
