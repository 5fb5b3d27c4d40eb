#pragma once

// The leg computation behind IntermediatePoint, exposed for its tests.

#include <cstdint>

#include "navigator.hpp"
#include "real.hpp"

namespace waypoint {

inline constexpr int kLegUnit = 660;   // light years; every leg is a whole multiple of it
inline constexpr int kSectorSize = 8;  // light years per map unit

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

// ArcTan(sqrt(1 - u^2) / u): the arc-cosine for 0 < u <= 1. The result is stored.
Real ArcCos(const Real& u);

// Truncation toward zero to a signed 32-bit integer as the coprocessor does it: a value out of
// range, or not a number, gives the "integer indefinite" INT32_MIN.
std::int32_t TruncateToInt32(Extended value);

}  // namespace waypoint
