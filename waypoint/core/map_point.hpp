#pragma once

// A point of the galaxy map and the size of its unit.

#include "core/real.hpp"

namespace waypoint {

// A point of the galaxy map, in map units.
struct MapPoint {
    Real x;
    Real y;
};

inline constexpr int kSectorSize = 8;  // light years per map unit

}  // namespace waypoint
