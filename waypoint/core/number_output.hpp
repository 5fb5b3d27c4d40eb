#pragma once

// Number output: a value written with a field width and a number of decimals.

#include <string>

#include "core/real.hpp"

namespace waypoint {

// Formats `value` right-aligned in `width` characters (a longer text is returned whole) with
// `decimals` decimals:
//   1. the magnitude is rounded to 18 significant digits (to nearest, ties to even);
//   2. those digits are rounded at the last decimal shown on the first dropped digit only
//      (5 or more rounds up, so ties go away from zero); nothing beyond the 18th digit rounds;
//   3. a negative value keeps its minus sign even when it rounds to zero ("-0");
//   4. digits beyond the 18th print as 0;
//   5. an 18-digit magnitude of 1e36 or more is written as " d.dddddddddddddddddE+dddd"
//      (26 characters, minus sign in place of the blank), whatever `decimals` is.
// `decimals` is 0 or more; `value` is finite (every stored real is): the digits are worked out
// from its fields, which for an infinity or NaN give no meaningful text.
std::string FormatNumber(const Extended& value, int width, int decimals);

inline std::string FormatNumber(const Real& value, int width, int decimals) {
    return FormatNumber(value.Value(), width, decimals);
}

}  // namespace waypoint
