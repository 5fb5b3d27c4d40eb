#pragma once

// Powers of five between two 128-bit bounds, over the decimal range of the extended format: the
// cheap first try of a decimal conversion, which an exact comparison backs where it falls short.

#include <cstdint>

#include "wide/wide_integer.hpp"

namespace waypoint {

// m x 2^exponent, with the top bit of m set.
struct Scaled128 {
    wide::U128 m;
    int exponent;
};

// low <= 5^n <= high.
struct FiveBounds {
    Scaled128 low;
    Scaled128 high;
};

// The powers the bounds are known for: 5^(256 a) x 5^r for -20 <= a < 20 and 0 <= r < 256.
inline constexpr int kLowestBoundedFive = -20 * 256;
inline constexpr int kHighestBoundedFive = 20 * 256 - 1;

// Bounds of 5^n, kLowestBoundedFive <= n <= kHighestBoundedFive, each within a few units of the
// last of their 128 bits.
FiveBounds PowerOfFiveBounds(int n);

// x (nonzero) normalised: shifted up until its top bit is set.
Scaled128 Normalized(wide::U128 x, int exponent);
// a x b cut to 128 bits, rounded down or up.
Scaled128 MultiplyDown(const Scaled128& a, const Scaled128& b);
Scaled128 MultiplyUp(const Scaled128& a, const Scaled128& b);
// a plus one unit of its last bit.
Scaled128 NextUp(const Scaled128& a);

// The table entries, for the tests: lower bounds of 5^(256 a), -20 <= a < 20, and of 5^r,
// 0 <= r < 256, each the power cut to its top 128 bits (its reciprocal's for a negative a).
Scaled128 FiveToStepMultiple(int a);
Scaled128 FiveToSmallPower(int r);

}  // namespace waypoint
