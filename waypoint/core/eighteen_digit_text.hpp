#pragma once

// A stored value as decimal text with all the digits the number output works with, for a reader
// that takes the value itself rather than the dialogue's rounded line.

#include <string>

#include "core/real.hpp"

namespace waypoint {

// `value` rounded to 18 significant digits, written with a minus sign when negative and without
// trailing zeros after the decimal point: "0", "-48.5", "0.100000000000363798", up to 36 digits
// before the point; from 10^36 on in the number output's exponent form,
// "1.50000000000000000E+0036".
std::string EighteenDigitText(const Real& value);

}  // namespace waypoint
