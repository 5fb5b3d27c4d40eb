#include <bit>

#include "extended/extended.hpp"
#include "wide/wide_integer.hpp"

namespace waypoint {

Extended RoundPack(bool sign, std::int32_t exponent, std::uint64_t significand,
                   std::uint64_t extra) {
    if (exponent <= 0) {
        // Below the normal range: the result is a denormal (or rounds up into the normal range).
        // (significand:extra) as one 128-bit number, the bits shifted out jammed into the lowest
        // one, so the value still lies on the right side of the half.
        const wide::U128 s = wide::ShiftRightJam(wide::U128{significand, extra}, 1 - exponent);
        significand = s.high;
        extra = s.low;
        exponent = 0;
    }
    if (extra >= kHalfUnit) {
        const bool tie = extra == kHalfUnit;
        ++significand;
        if (significand == 0) {
            // Carried out of the top: 1.0 x 2^(exponent + 1).
            significand = Extended::kLeadingBit;
            ++exponent;
        } else {
            if (tie) significand &= ~std::uint64_t{1};
            if (exponent == 0 && (significand & Extended::kLeadingBit) != 0) {
                exponent = 1;  // a denormal rounded up to the smallest normal
            }
        }
    }
    if (exponent >= Extended::kMaxExponent) {
        return Extended::Infinity(sign);
    }
    return Extended::FromFields(sign, exponent, significand);
}

Extended NormalizeRoundPack(bool sign, std::int32_t exponent, std::uint64_t significand,
                            std::uint64_t extra) {
    if (significand == 0) {
        if (extra == 0) return Extended::Zero(sign);
        significand = extra;
        extra = 0;
        exponent -= 64;
    }
    const int shift = std::countl_zero(significand);
    if (shift > 0) {
        significand = (significand << shift) | (extra >> (64 - shift));
        extra <<= shift;
        exponent -= shift;
    }
    return RoundPack(sign, exponent, significand, extra);
}

}  // namespace waypoint
