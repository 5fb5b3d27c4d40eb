#pragma once

// The compiler's long double as a reference for Extended, where it is the x87 80-bit format
// (x86 with GCC, Clang or MinGW): the same fields, so values pass between the two bit for bit.
// Elsewhere WAYPOINT_X87_REFERENCE is 0 and the tests that compare with the hardware skip.

#include <cfloat>
#include <cstdint>
#include <cstring>

#include "extended/extended.hpp"

#if LDBL_MANT_DIG == 64 && (defined(__x86_64__) || defined(__i386__))
#define WAYPOINT_X87_REFERENCE 1
#else
#define WAYPOINT_X87_REFERENCE 0
#endif

#if WAYPOINT_X87_REFERENCE
namespace waypoint::test_support {

// The share of a comparison with the hardware or the C library that a test runs: all of it in an
// optimised build, a tenth under AddressSanitizer (an unoptimised build with every access
// checked), which still takes every path.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr int kReferenceShare = 10;
#else
inline constexpr int kReferenceShare = 1;
#endif

inline long double ToX87(const Extended& e) {
    unsigned char bytes[sizeof(long double)] = {};
    const std::uint64_t significand = e.Significand();
    const std::uint16_t sign_exponent = e.SignExponent();
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &sign_exponent, 2);
    long double value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

inline Extended FromX87(long double value) {
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &value, sizeof value);
    std::uint64_t significand;
    std::uint16_t sign_exponent;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&sign_exponent, bytes + 8, 2);
    return Extended::FromBits(sign_exponent, significand);
}

}  // namespace waypoint::test_support
#endif
