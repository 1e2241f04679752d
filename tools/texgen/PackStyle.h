#pragma once
// The look of one resource pack. Both packs paint the same shapes; the old look
// is flatter (three shades a material, black outlines, bolder colours), the new
// one richer (six shades, bevelled edges, soft outlines).
#include <cstdint>
#include <initializer_list>
#include <string>

#include "Canvas.h"
#include "ColorRamp.h"

namespace stratum {

class PackStyle {
public:
    static PackStyle old_look();
    static PackStyle new_look();

    const std::string& name() const { return name_; }
    std::uint32_t seed() const { return seed_; }
    // Bevels, highlights and soft gradients are drawn only in the rich look.
    bool rich() const { return rich_; }
    int levels() const { return levels_; }

    // The pack's grading of a colour (its saturation), applied to every ramp.
    Rgba grade(Rgba c) const;
    ColorRamp ramp(std::initializer_list<Rgba> stops) const;
    // The shade of v (0 dark to 1 light) on the ramp, cut to the pack's levels.
    Rgba tone(const ColorRamp& r, double v) const;

    // Fills a sprite shape with the ramp: flat in the old look; lit from the
    // top left with darker lower right edges in the new one.
    void shade_sprite(Canvas& c, const Mask& m, const ColorRamp& r, double base = 0.55) const;
    // Rings every opaque shape of a sprite with an outline (1 px, 4-neighbours).
    void outline_sprite(Canvas& c) const;

private:
    std::string name_;
    std::uint32_t seed_ = 0;
    bool rich_ = false;
    int levels_ = 3;
    double saturation_ = 1.0;
    double contrast_ = 1.0;
};

}  // namespace stratum
