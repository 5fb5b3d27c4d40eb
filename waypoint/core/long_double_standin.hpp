#pragma once

// Stand-in until the exact conversions and the trigonometry land: Extended passed to and from
// the compiler's long double, for the few places that still lean on the C library. Where long
// double is the x87 format the value is copied bit for bit; elsewhere it is rebuilt from the
// fields, exact where long double holds it and otherwise rounded to it.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "extended.hpp"

namespace waypoint::standin {

#if LDBL_MANT_DIG == 64 && (defined(__x86_64__) || defined(__i386__))

inline long double ToLongDouble(const Extended& e) {
    unsigned char bytes[sizeof(long double)] = {};
    const std::uint64_t significand = e.Significand();
    const std::uint16_t sign_exponent = e.SignExponent();
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &sign_exponent, 2);
    long double value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

inline Extended FromLongDouble(long double value) {
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &value, sizeof value);
    std::uint64_t significand;
    std::uint16_t sign_exponent;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&sign_exponent, bytes + 8, 2);
    return Extended::FromBits(sign_exponent, significand);
}

#else

inline long double ToLongDouble(const Extended& e) {
    long double magnitude;
    if (e.IsNaN()) {
        magnitude = NAN;
    } else if (e.IsInfinite()) {
        magnitude = INFINITY;
    } else {
        const int exponent = (e.BiasedExponent() == 0 ? 1 : e.BiasedExponent()) -
                             Extended::kExponentBias - (Extended::kSignificandBits - 1);
        // The significand in two halves, so no bit is lost before the scaling.
        magnitude = std::ldexp(static_cast<long double>(e.Significand() >> 32), exponent + 32) +
                    std::ldexp(static_cast<long double>(e.Significand() & 0xFFFFFFFF), exponent);
    }
    return e.Sign() ? -magnitude : magnitude;
}

inline Extended FromLongDouble(long double value) {
    const bool sign = std::signbit(value);
    if (std::isnan(value))
        return Extended::FromFields(sign, Extended::kMaxExponent, Extended::kDefaultNaN);
    if (std::isinf(value))
        return Extended::FromFields(sign, Extended::kMaxExponent, Extended::kLeadingBit);
    if (value == 0) return Extended::FromFields(sign, 0, 0);
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(value), &exponent);  // in [0.5, 1)
    // The top 64 bits of the fraction, taken 32 at a time; the rest is rounded in.
    const long double high = std::ldexp(fraction, 32);
    const auto top = static_cast<std::uint64_t>(high);
    const long double rest = std::ldexp(high - static_cast<long double>(top), 32);
    const auto next = static_cast<std::uint64_t>(rest);
    const long double below = rest - static_cast<long double>(next);
    const std::uint64_t extra = below == 0      ? 0
                                : below < 0.5L  ? 1
                                : below == 0.5L ? std::uint64_t{1} << 63
                                                : (std::uint64_t{1} << 63) | 1;
    return NormalizeRoundPack(sign, exponent - 1 + Extended::kExponentBias, (top << 32) | next,
                              extra);
}

#endif

}  // namespace waypoint::standin
