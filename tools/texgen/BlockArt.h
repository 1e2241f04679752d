#pragma once
// The 16 × 16 picture of every block, in one pack's look. Blocks that fill
// their cell tile without a seam; plants, torches, ladders and the like are
// drawn on a clear background.
#include <string>

#include "HashNoise.h"
#include "PackStyle.h"
#include "platform/image/Image.h"

namespace stratum {

class BlockArt {
public:
    static constexpr int SIZE = 16;

    explicit BlockArt(PackStyle style) : style_(std::move(style)), noise_(style_.seed()) {}

    // A block the generator has no drawing for still gets a picture of its own:
    // stone tinted by a colour taken from its name.
    Image paint(const std::string& name) const;
    static bool knows(const std::string& name);
    const PackStyle& style() const { return style_; }

private:
    PackStyle style_;
    HashNoise noise_;
};

}  // namespace stratum
