#pragma once

// The first 10 bytes of a fuzz input as an 80-bit extended value as it lies in memory: the 64-bit
// significand with its explicit leading bit, then sign and 15-bit exponent. Encodings the
// coprocessor rejects (a leading bit that disagrees with the exponent) get the leading bit they
// should have, so every input is a valid value, infinities and NaNs included.

#include <cstdint>
#include <cstring>

#include "extended/extended.hpp"

namespace waypoint::test_support {

inline constexpr std::size_t kExtendedInputSize = 10;

inline Extended ExtendedFromInput(const std::uint8_t* data) {
    std::uint64_t significand = 0;
    std::memcpy(&significand, data, 8);
    const auto sign_exponent = static_cast<std::uint16_t>(data[8] | (data[9] << 8));
    const bool denormal_or_zero = (sign_exponent & Extended::kExponentMask) == 0;
    significand = denormal_or_zero ? significand & ~Extended::kLeadingBit
                                   : significand | Extended::kLeadingBit;
    return Extended::FromBits(sign_exponent, significand);
}

}  // namespace waypoint::test_support
