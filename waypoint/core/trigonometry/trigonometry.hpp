#pragma once

// Arc tangent, sine and cosine on the extended format, each correctly rounded (to nearest, ties
// to even, 64 bits) from an evaluation at higher precision, for every argument: the sine and cosine
// reduce even the largest finite values exactly by quarter turns (with 2/pi to 17,000 bits).
//
// The whole range is covered although the navigator's own angles stay within a few turns: that
// is the contract that makes these functions part of the arithmetic rather than a special case
// of one caller. Any finite argument gives the one correctly rounded result, so no caller has to
// know where an approximation stops being good, and the functions are checked as a whole
// against MPFR (the tests, and the fuzz target on arbitrary 80-bit inputs).

#include "extended/extended.hpp"

namespace waypoint {

// Operands that are not numbers are taken as every operation of the extended arithmetic takes
// them (extended/operands.hpp): an unsupported encoding gives the default NaN, a NaN comes back
// quieted.
//
// In -pi/2..pi/2; ArcTan(+-infinity) is +-pi/2 rounded.
Extended ArcTan(const Extended& x);
// For finite x; an infinity has neither and gives the default NaN.
Extended Sin(const Extended& x);
Extended Cos(const Extended& x);

}  // namespace waypoint
