// Division: a 64-bit quotient of the significands from a 128-bit dividend, with the remainder
// deciding the bits below it.

#include "extended/extended.hpp"
#include "extended/operands.hpp"
#include "wide/wide_integer.hpp"

namespace waypoint {

Extended operator/(const Extended& a, const Extended& b) {
    if (const auto nan = operands::NaNResult(a, b)) return *nan;
    const bool sign = a.Sign() != b.Sign();
    const Extended infinity = Extended::Infinity(sign);
    const Extended zero = Extended::Zero(sign);
    const Extended invalid = Extended::DefaultNaN();
    if (a.IsInfinite()) return b.IsInfinite() ? invalid : infinity;
    if (b.IsInfinite()) return zero;
    if (b.IsZero()) return a.IsZero() ? invalid : infinity;  // 0 / 0, or division by zero
    if (a.IsZero()) return zero;

    // With both leading bits set, the dividend a x 2^64 (when a's significand is the smaller) or
    // a x 2^63 gives a quotient in [2^63, 2^64).
    const operands::Unpacked ua = operands::UnpackNormalized(a);
    const operands::Unpacked ub = operands::UnpackNormalized(b);
    std::int32_t exponent = ua.exponent - ub.exponent + Extended::kExponentBias;
    wide::U128 dividend{ua.significand >> 1, ua.significand << 63};
    if (ua.significand < ub.significand) {
        dividend = wide::U128{ua.significand, 0};
        --exponent;
    }
    const wide::QuotientRemainder q = wide::Divide(dividend, ub.significand);

    // The remainder against half the divisor: the half unit exactly, above it or below it.
    std::uint64_t extra = 0;
    if (q.remainder != 0) {
        const std::uint64_t rest = ub.significand - q.remainder;
        extra = q.remainder > rest ? kHalfUnit | 1 : q.remainder == rest ? kHalfUnit : 1;
    }
    return RoundPack(sign, exponent, q.quotient, extra);
}

}  // namespace waypoint
