#pragma once

// The intermediate point of the two equal legs, and the leg computation behind it, exposed for
// its tests.

#include <cstdint>
#include <string>

#include "core/distance.hpp"
#include "core/map_point.hpp"
#include "core/real.hpp"

namespace waypoint {

// "Intermediate point is [   67,  -47]" (no line end).
std::string IntermediatePointText(const MapPoint& point);

// One coordinate of the intermediate point as that line prints it: right-aligned in 5
// characters, no decimals ("   67", "   -0", "999999999999534742000000000000").
std::string PointCoordinateText(const Real& coordinate);

inline constexpr int kLegUnit = 660;  // light years; every leg is a whole multiple of it

// The integer part of the computation, with its checks in the order they run:
//   N = (D / 660 truncated) + 1   error 215 if the sum overflows int32, 201 if N is not 0..65535
//   L = N x 660                   error 215 above 65535
//   K = 2 x L x L                 error 215 if L x L or 2 x L x L exceeds 2147483647
struct Legs {
    std::uint16_t count;        // N
    std::uint16_t length;       // L, light years
    std::int32_t twice_square;  // K
};
Legs PlanLegs(const Real& distance);

// The point that splits the trip into two legs of equal length, and those legs.
struct LongJump {
    MapPoint point;
    Legs legs;
};

// The long jump of a trip: its legs each the smallest whole multiple of 660 light years above
// the distance. Ends with error 215 or 201 (places.hpp, segment 0003) when the legs are too long
// for the integer arithmetic: from 49 x 660 light years on.
LongJump PlanLongJump(const MapPoint& departure, const MapPoint& destination,
                      const Distance& distance);

// ArcTan(sqrt(1 - u^2) / u): the arc-cosine for 0 < u <= 1. The result is stored.
Real ArcCos(const Real& u);

}  // namespace waypoint
