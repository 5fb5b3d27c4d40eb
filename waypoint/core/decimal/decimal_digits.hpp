#pragma once

// The significant decimal digits of a binary value, exactly rounded.

#include <array>
#include <cstdint>

#include "extended/extended.hpp"

namespace waypoint {

inline constexpr int kSignificantDigits = 18;

// A magnitude rounded to 18 significant digits: d0.d1...d17 x 10^exponent, digits as characters
// '0' to '9' with d0 nonzero (for the value 0: all '0' and exponent 0).
struct DecimalDigits {
    std::array<char, kSignificantDigits> digits;
    int exponent;
};

// significand x 2^binary_exponent rounded to 18 significant digits, to nearest with ties to even.
DecimalDigits SignificantDigits(std::uint64_t significand, int binary_exponent);

// The magnitude of a finite value, likewise.
DecimalDigits SignificantDigits(const Extended& value);

}  // namespace waypoint
