// Multiplication: the full 128-bit product of the significands, rounded once.

#include "extended/extended.hpp"
#include "extended/extended_operand.hpp"
#include "wide/wide_integer.hpp"

namespace waypoint {

Extended operator*(const Extended& a, const Extended& b) {
    using namespace extended_operand;
    const bool sign = a.Sign() != b.Sign();
    if (IsUnsupported(a) || IsUnsupported(b)) return DefaultNaN();
    if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
    if (a.IsInfinite() || b.IsInfinite()) {
        if (a.IsZero() || b.IsZero()) return DefaultNaN();  // zero times infinity
        return Extended::Infinity(sign);
    }
    if (a.IsZero() || b.IsZero()) return Extended::FromFields(sign, 0, 0);

    // Both significands have their leading bit, so the product lies in [2^126, 2^128): its top
    // 64 bits are the significand to round and the low 64 the bits below it.
    const Unpacked ua = UnpackNormalized(a);
    const Unpacked ub = UnpackNormalized(b);
    const wide::U128 product = wide::Multiply(ua.significand, ub.significand);
    const std::int32_t exponent = ua.exponent + ub.exponent - Extended::kExponentBias + 1;
    return NormalizeRoundPack(sign, exponent, product.high, product.low);
}

}  // namespace waypoint
