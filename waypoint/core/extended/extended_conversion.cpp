// Exact conversions: from binary64, and the fraction cut off (truncation toward zero).

#include <bit>
#include <cstdint>

#include "extended/extended.hpp"
#include "extended/extended_operand.hpp"

namespace waypoint {
namespace {

// Field layout of binary64.
constexpr int kDoubleFractionBits = 52;
constexpr int kDoubleExponentBias = 1023;
constexpr int kDoubleMaxExponent = 0x7FF;
constexpr std::uint64_t kDoubleFractionMask = (std::uint64_t{1} << kDoubleFractionBits) - 1;
// The fraction moves up to sit just below the explicit leading bit.
constexpr int kFractionShift = Extended::kSignificandBits - 1 - kDoubleFractionBits;

}  // namespace

Extended Extended::FromDouble(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool sign = (bits >> 63) != 0;
    const int exponent = static_cast<int>((bits >> kDoubleFractionBits) & kDoubleMaxExponent);
    const std::uint64_t fraction = bits & kDoubleFractionMask;
    if (exponent == kDoubleMaxExponent) {
        // Infinity, or a NaN with its payload on top, made quiet as loading one does.
        const std::uint64_t quiet = fraction != 0 ? extended_operand::kQuietBit : 0;
        return FromFields(sign, kMaxExponent, kLeadingBit | quiet | (fraction << kFractionShift));
    }
    if (exponent == 0) {
        // Zero or a denormal, fraction x 2^-1074: normal in this format.
        constexpr int kDenormalExponent = kExponentBias + (kSignificandBits - 1) -
                                          (kDoubleExponentBias - 1 + kDoubleFractionBits);
        return NormalizeRoundPack(sign, kDenormalExponent, fraction, 0);
    }
    return FromFields(sign, exponent - kDoubleExponentBias + kExponentBias,
                      kLeadingBit | (fraction << kFractionShift));
}

Extended Trunc(const Extended& a) {
    if (extended_operand::IsUnsupported(a)) return extended_operand::DefaultNaN();
    if (a.IsNaN()) return extended_operand::Quiet(a);
    if (!a.IsFinite()) return a;
    const int e = a.BiasedExponent() - Extended::kExponentBias;  // unbiased
    if (e < 0) return Extended::FromFields(a.Sign(), 0, 0);      // |a| < 1
    if (e >= Extended::kSignificandBits - 1) return a;           // no fraction bits
    const int fraction_bits = Extended::kSignificandBits - 1 - e;
    const std::uint64_t kept = a.Significand() & ~((std::uint64_t{1} << fraction_bits) - 1);
    return Extended::FromBits(a.SignExponent(), kept);
}

}  // namespace waypoint
