/*
 * Limits the time share to 0..1, then applies one formula per curve, without any stored state.
 */
#include "platform/core/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace stratum {

double ease(Ease curve, double t) {
    // std::clamp would let NaN through, as comparisons with it are false.
    if (std::isnan(t)) t = 0;
    t = std::clamp(t, 0.0, 1.0);
    constexpr double pi = std::numbers::pi;
    switch (curve) {
    case Ease::linear:
        return t;
    case Ease::quad_in:
        return t * t;
    case Ease::quad_out:
        return 1 - (1 - t) * (1 - t);
    case Ease::quad_in_out:
        // The halves meet at 0.5: t = 0.25 gives 2 * 0.0625 = 0.125, and t = 0.75 gives 1 - 0.25 /
        // 2 = 0.875.
        return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
    case Ease::cubic_in:
        return t * t * t;
    case Ease::cubic_out:
        return 1 - std::pow(1 - t, 3);
    case Ease::cubic_in_out:
        return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
    case Ease::sine_in:
        return 1 - std::cos(t * pi / 2);
    case Ease::sine_out:
        return std::sin(t * pi / 2);
    case Ease::sine_in_out:
        return -(std::cos(pi * t) - 1) / 2;
    case Ease::back_out: {
        constexpr double c1 = 1.70158, c3 = c1 + 1;
        return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
    }
    }
    return t;
}

}  // namespace stratum
