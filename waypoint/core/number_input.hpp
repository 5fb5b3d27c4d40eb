#pragma once

// Number input: one number read from a line source.

#include <string_view>

#include "core/line_source.hpp"
#include "core/real.hpp"
#include "core/run_error.hpp"

namespace waypoint {

// The longest run of characters taken as one number; the rest of its line is discarded.
inline constexpr std::size_t kMaxNumberLength = 64;

enum class ParseStatus {
    kNumber,     // `value` holds the number at extended precision
    kMalformed,  // not of the number form, or exponent outside -4998..4998
    kTooLarge,   // beyond the extended range
};

struct ParsedNumber {
    ParseStatus status;
    Extended value;
};

// Parses one run of characters (codes above 32) as a number:
//   [+|-] digits [. digits]  with at least one digit or the point after the sign,
//   then optionally E or e, an optional sign, and decimal digits or $ and hexadecimal digits.
// The digits are converted correctly rounded to Extended (to nearest, ties to even); a value
// below the extended range comes out as a tiny number or 0, which the store makes 0.
ParsedNumber ParseNumber(std::string_view run);

// Skips every character of code 32 or less, across lines; takes the following run of characters
// above 32, cut after kMaxNumberLength; discards the rest of that line; stores the number.
// The run-time error of `malformed` (error 106) for a run that is no number (ParseNumber), one
// beyond the extended range, or the end of input while waiting; that of `store` (error 205)
// when it does not fit a Real.
Real ReadNumber(LineSource& in, Place malformed, Place store);

}  // namespace waypoint
