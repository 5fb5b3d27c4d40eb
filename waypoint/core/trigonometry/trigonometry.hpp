#pragma once

// Arc tangent, sine and cosine on the extended format, each correctly rounded (to nearest, ties
// to even, 64 bits) from an evaluation at higher precision, for every argument: the sine and cosine
// reduce even the largest finite values exactly by quarter turns (with 2/pi to 17,000 bits).

#include "extended/extended.hpp"

namespace waypoint {

// In -pi/2..pi/2; ArcTan(+-infinity) is +-pi/2 rounded.
Extended ArcTan(const Extended& x);
// For finite x; infinity and NaN give the default NaN.
Extended Sin(const Extended& x);
Extended Cos(const Extended& x);

}  // namespace waypoint
