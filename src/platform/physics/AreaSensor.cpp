/*
 * Answers overlap queries by binary search, which needs the list kept sorted.
 */
#include "platform/physics/AreaSensor.h"

#include <algorithm>

namespace stratum {

bool AreaSensor::is_overlapping(PhysicsObject other) const {
    return std::binary_search(overlapping_.begin(), overlapping_.end(), other);
}

}  // namespace stratum
