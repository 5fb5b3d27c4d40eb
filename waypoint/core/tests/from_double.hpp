#pragma once

// Extended values written as binary64 literals in tests and fuzz targets: every binary64 value
// is a value of the extended format, so the conversion is exact.

#include <cstdint>
#include <cstring>

#include "extended/extended.hpp"

namespace waypoint::test_support {

inline Extended FromDouble(double value) {
    // Field layout of binary64.
    constexpr int kFractionBits = 52;
    constexpr int kExponentBias = 1023;
    constexpr int kMaxExponent = 0x7FF;
    constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;
    // The fraction moves up to sit just below the explicit leading bit.
    constexpr int kFractionShift = Extended::kSignificandBits - 1 - kFractionBits;

    // The bits copied, not std::bit_cast: libc++ before version 15 has no bit_cast.
    std::uint64_t bits;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    const bool sign = (bits >> 63) != 0;
    const int exponent = static_cast<int>((bits >> kFractionBits) & kMaxExponent);
    const std::uint64_t fraction = bits & kFractionMask;
    if (exponent == kMaxExponent) {
        // Infinity, or a NaN with its payload on top, made quiet as loading one does.
        const std::uint64_t quiet = fraction != 0 ? Extended::kQuietBit : 0;
        return Extended::FromFields(sign, Extended::kMaxExponent,
                                    Extended::kLeadingBit | quiet | (fraction << kFractionShift));
    }
    if (exponent == 0) {
        // Zero or a denormal, fraction x 2^-1074: normal in the extended format.
        constexpr int kDenormalExponent =
            Extended::kIntegerBias - (kExponentBias - 1 + kFractionBits);
        return NormalizeRoundPack(sign, kDenormalExponent, fraction, 0);
    }
    return Extended::FromFields(sign, exponent - kExponentBias + Extended::kExponentBias,
                                Extended::kLeadingBit | (fraction << kFractionShift));
}

}  // namespace waypoint::test_support
