#pragma once

// The reduction of an angle by quarter turns for the sine and cosine: |x| = (q + f) x pi/2 with q
// a whole number (kept mod 4) and |f| <= 1/2, for every finite x. The fraction of x x 2/pi comes
// from a product with just the bits of 2/pi that matter at the exponent of x (whole turns drop
// out), so the reduction is as exact for 10^4000 as for 10.

#include <algorithm>

#include "extended/extended.hpp"
#include "trigonometry/trigonometry_tables.hpp"
#include "trigonometry/wide_float.hpp"
#include "wide/limbs.hpp"

namespace waypoint::trigonometry_wide {

template <int N>
struct Reduced {
    int quadrant;    // q mod 4
    Float<N> angle;  // f x pi/2, in -pi/4..pi/4
    int error_bits;  // relative error of `angle` below 2^-error_bits
};

// For |x| (a finite, nonnegative value).
template <int N>
Reduced<N> ReduceQuarterTurns(const Extended& x) {
    // Below 1/2 the angle is x itself, exactly.
    if (x.BiasedExponent() < Extended::kExponentBias - 1) {
        return {0, Float<N>::FromExtended(x), 64 * N + 64};
    }
    namespace tables = trigonometry_tables;
    // x = m x 2^e with m a 64-bit integer; the fraction is computed to F bits, 64 more than the
    // result has, so up to 64 leading zero bits (x close to a multiple of pi/2) still leave the
    // full precision. No extended value comes closer than 76 zero bits, which leave 64 N - 12.
    constexpr int kFractionBits = 64 * N + 64;
    constexpr int kLargestExponent = Extended::kMaxExponent - 1 - Extended::kIntegerBias;
    static_assert((kFractionBits + 64 + kLargestExponent + 63) / 64 <= tables::kTwoOverPiLimbs,
                  "2/pi is too short for the largest arguments");
    const std::uint64_t m = x.Significand();
    const int e = x.BiasedExponent() - Extended::kIntegerBias;  // -64 or more
    // Limb j of the table holds the bits 64j + 1 .. 64j + 64 of 2/pi. Bits up to e - 2 give
    // multiples of 4 (whole turns) and are left out; the bits past limb `last` change x x 2/pi by
    // less than m x 2^(e - 64 (last + 1)) <= 2^-F.
    const int first = e >= 2 ? (e - 2) / 64 : 0;
    const int last = (kFractionBits + 64 + e + 63) / 64 - 1;
    const int count = last - first + 1;  // at most N + 4
    // The table's limbs first..last, least significant first, times m.
    std::array<Limb, N + 6> product{};
    for (int i = 0; i < count; ++i) {
        product[i] = tables::kTwoOverPi[last - i];
    }
    const Limbs used = Limbs(product).first(count);
    product[count] = MultiplyRow(used, used, m);
    // The product has s = 64 (last + 1) - e bits after the binary point; keep the two bits above
    // it (q mod 4) and the F bits below it.
    const int shift = 64 * (last + 1) - e - kFractionBits;  // 64 to 127
    std::array<Limb, N + 2> z{};                            // the fraction, then q in the top limb
    ShiftRight(z, product, shift);
    int quadrant = static_cast<int>(z[N + 1] & 3);
    std::array<Limb, N + 1> fraction{};
    for (int i = 0; i <= N; ++i) {
        fraction[i] = z[i];
    }
    // A fraction of 1/2 or more is taken as the negative fraction - 1 of the next quarter turn.
    const bool negative = (fraction[N] >> 63) != 0;
    if (negative) {
        quadrant = (quadrant + 1) & 3;
        const std::array<Limb, N + 1> zero{};
        SubtractWithBorrow(fraction, zero, fraction);
    }
    const int zeros = LeadingZeros(fraction);
    const Float<N> f = detail::Normalised<N>(negative, 0, fraction);
    const Float<N> half_pi = Float<N>::FromConstant(tables::kQuarterPi, 1);
    // |f| >= 2^-(zeros + 1). Its error is below 2^-(F - 1): under 2^-F from the bits of 2/pi
    // left out and as much again from the bits shifted out, both cutting toward zero, so they
    // add. Relative to f that is 2^-(F - zeros - 2), which decides once the reduction cancels
    // more than 64 bits; to it come the cut to N limbs and the product with pi/2 (together under
    // 4 units).
    const int error_bits = std::min(kFractionBits - zeros - 2, 64 * N - 2) - 1;
    return {quadrant, f * half_pi, error_bits};
}

}  // namespace waypoint::trigonometry_wide
