// Multiplication: the full 128-bit product of the significands, rounded once.

#include "extended/extended.hpp"
#include "extended/operands.hpp"
#include "wide/wide_integer.hpp"

namespace waypoint {

Extended operator*(const Extended& a, const Extended& b) {
    if (const auto nan = operands::NaNResult(a, b)) return *nan;
    const bool sign = a.Sign() != b.Sign();
    if (a.IsInfinite() || b.IsInfinite()) {
        if (a.IsZero() || b.IsZero()) return Extended::DefaultNaN();  // zero times infinity
        return Extended::Infinity(sign);
    }
    if (a.IsZero() || b.IsZero()) return Extended::Zero(sign);

    // Both significands have their leading bit, so the product lies in [2^126, 2^128): its top
    // 64 bits are the significand to round and the low 64 the bits below it.
    const operands::Unpacked ua = operands::UnpackNormalized(a);
    const operands::Unpacked ub = operands::UnpackNormalized(b);
    const wide::U128 product = wide::Multiply(ua.significand, ub.significand);
    const std::int32_t exponent = ua.exponent + ub.exponent - Extended::kExponentBias + 1;
    return NormalizeRoundPack(sign, exponent, product.high, product.low);
}

}  // namespace waypoint
