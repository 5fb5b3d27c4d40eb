#pragma once

// The evaluation of the arc tangent at N limbs, with its error bound. With t = |x| or 1/|x| in 0..1
// and c = k/16 the nearest sixteenth, atan t = atan c + atan((t - c) / (1 + t c)); the second
// argument is at most 1/32 in size, where the Taylor series needs few terms, and atan(k/16) is a
// table. For |x| > 1, atan |x| = pi/2 - atan(1/|x|).

#include "extended/extended.hpp"
#include "trigonometry/trigonometry_tables.hpp"
#include "trigonometry/wide_float.hpp"
#include "trigonometry/wide_fraction.hpp"
#include "trigonometry/wide_rounding.hpp"

namespace waypoint::trigonometry_wide {

// t (1 - (t^2/3 - t^4/5 + ...)) for |t| <= 1/32 (and a little more), the sum in parentheses in
// fixed point: the powers fall by 2^-10 each and carry under 2 units of error each, and run until
// they vanish at the last limb. Under 2^3 units of error besides that of t.
template <int N>
Float<N> SmallArcTan(const Float<N>& t) {
    if (t.IsZero()) return t;
    const Fraction<N> u = ToFraction(t * t);
    Fraction<N> power = u;
    Fraction<N> sum = DivideSmall<N>(u, 3);
    for (std::uint32_t j = 2;; ++j) {
        power = Multiply<N>(power, u);
        if (IsZero<N>(power)) break;
        const Fraction<N> term = DivideSmall<N>(power, 2 * j + 1);
        sum = j % 2 == 0 ? Subtract<N>(sum, term) : Add<N>(sum, term);
    }
    return t * OneMinus<N>(sum);
}

// Where |x| lies: at most 1, where the arc tangent is reduced from x itself, or above, where it
// is reduced from 1/x.
enum class Magnitude { kAtMostOne, kAboveOne };

// The nearest k/16 to |x| (for |x| <= 1) or to 1/|x| (for |x| > 1), from the leading bits; off by
// one at most where the quotient lies within 2^-27 of a half, which only makes the reduced
// argument larger than 1/32 by as little.
inline int NearestSixteenth(const Extended& x, Magnitude magnitude) {
    constexpr int kSixteenthBits = 4;  // 16 = 2^4
    const std::uint64_t m = x.Significand();
    const int biased = x.BiasedExponent();
    if (magnitude == Magnitude::kAtMostOne) {
        // 16 |x| = m x 2^-shift, the shift 59 or more; one bit more is kept to round on.
        const int shift = Extended::kIntegerBias - kSixteenthBits - biased;
        if (shift > 64) return 0;
        return static_cast<int>(((m >> (shift - 1)) + 1) >> 1);
    }
    // 16 / |x| = 2^(4 + 63 - s) / m with |x| = (m / 2^63) x 2^s; below 1/2 from s = 6 on. The
    // divisor is m's top 32 bits, d = m / 2^32, and the quotient is taken twice over to round
    // on: 2 x 16 / |x| is about 2^(1 + 4 + 63 - 32 - s) / d.
    const int s = biased - Extended::kExponentBias;
    if (s >= 6) return 0;
    constexpr int kDivisorDroppedBits = 32;
    constexpr int kTwiceQuotientScale =
        1 + kSixteenthBits + (Extended::kSignificandBits - 1) - kDivisorDroppedBits;
    const std::uint64_t d = m >> kDivisorDroppedBits;
    return static_cast<int>(((std::uint64_t{1} << (kTwiceQuotientScale - s)) / d + 1) >> 1);
}

// For finite, nonzero x. The reduced argument is formed exactly but for one division (the
// operands fit 128 bits: t has 64 bits at an exponent of -5 to 6, c 5 bits): under 16 units.
// atan c + atan t' is at least half its larger term (atan c >= 0.062 where k > 0, |atan t'| <=
// 0.032), pi/2 - atan(1/|x|) at least half of pi/2; so the whole stays under 2^7 units, and the
// bound given is twice that.
template <int N>
Approximation<N> ArcTanApproximation(const Extended& x) {
    const Float<N> one = Float<N>::FromInteger(1, 0);
    const Float<N> a = Float<N>::FromExtended(Abs(x));
    const bool reciprocal = detail::CompareMagnitude(a, one) > 0;
    const int k = NearestSixteenth(x, reciprocal ? Magnitude::kAboveOne : Magnitude::kAtMostOne);
    Float<N> result;
    if (k == 0) {
        result = SmallArcTan(reciprocal ? one / a : a);
    } else {
        const Float<N> c = Float<N>::FromInteger(static_cast<std::uint64_t>(k), -4);
        const Float<N> reduced = reciprocal ? (one - c * a) / (a + c) : (a - c) / (one + c * a);
        const trigonometry_tables::Constant& table = trigonometry_tables::kArcTanSixteenths[k - 1];
        result = Float<N>::FromConstant(table.limbs, table.exponent) + SmallArcTan(reduced);
    }
    if (reciprocal) result = Float<N>::FromConstant(trigonometry_tables::kQuarterPi, 1) - result;
    result.negative = x.Sign();
    return {result, 64 * N - 8};
}

}  // namespace waypoint::trigonometry_wide
