/*
 * Reads shades by blending neighbouring stops.
 */
#include "ColorRamp.h"

#include <algorithm>
#include <cmath>

#include "ColorMath.h"

namespace stratum {

Rgba ColorRamp::at(double t) const {
    if (stops_.empty()) return {};
    if (stops_.size() == 1) return stops_.front();
    t = std::clamp(t, 0.0, 1.0) * static_cast<double>(stops_.size() - 1);
    // Capped so t = 1 still has a stop above: five stops give i = 3, weight 1.
    const auto i = std::min(static_cast<std::size_t>(std::floor(t)), stops_.size() - 2);
    return color::mix(stops_[i], stops_[i + 1], t - static_cast<double>(i));
}

}  // namespace stratum
