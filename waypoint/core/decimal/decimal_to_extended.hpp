#pragma once

// Decimal numbers to the extended format, correctly rounded.

#include <string_view>

#include "extended/extended.hpp"

namespace waypoint {

struct DecimalConversion {
    Extended value;  // infinity of the sign when too_large
    bool too_large;  // the magnitude rounds beyond the largest finite value
};

// (-1)^negative x digits x 10^exponent, rounded to nearest with ties to even. `digits` holds the
// decimal digits '0' to '9', most significant first, any number of them (none means 0). A
// magnitude below the normal range gives a denormal or a zero of the sign, as the exact value
// rounds; one that rounds beyond the largest finite value is too large.
DecimalConversion DecimalToExtended(bool negative, std::string_view digits, int exponent);

}  // namespace waypoint
