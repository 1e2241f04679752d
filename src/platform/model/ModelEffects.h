#pragma once
// The per-pixel effects the game sets on a rendered model by name:
//   "blink"        mixes the colour toward white by the value (the hurt flash);
//                  a negative value mixes away from white, darkening.
//   "dissolve"     0..1: a ragged front of noise moving down the model (the
//                  rows it covers); pixels under the threshold vanish (0 none,
//                  1 all).
//   "transparency" 0..1: alpha × (1 - value) (0 opaque as drawn, 1 invisible).
// Values are clamped to their ranges (blink to -1..1).
#include <string_view>

#include "platform/image/Image.h"

namespace stratum {

class ModelEffects {
public:
    // false (and nothing changes) for a name that is not an effect.
    bool set(std::string_view name, double value);
    // The current value, 0 for a name that is not an effect.
    double get(std::string_view name) const;

    bool is_neutral() const { return blink_ == 0 && dissolve_ == 0 && transparency_ == 0; }
    // Applies the effects to every drawn (not fully transparent) pixel.
    void apply(Image& image) const;

    // The dissolve value of a pixel at column x and row y of a model covering
    // `rows` rows, in [0, 1): the pixel vanishes when it is below the threshold.
    static double dissolve_value(int x, int y, int rows);

private:
    double blink_ = 0;
    double dissolve_ = 0;
    double transparency_ = 0;
};

}  // namespace stratum
