#pragma once

// What every operation of the extended arithmetic does with its operands before the arithmetic
// proper: the encodings the coprocessor rejects, the NaN rules, and the unpacked form.

#include <bit>
#include <cstdint>

#include "extended/extended.hpp"

namespace waypoint::extended_operand {

// The top fraction bit: set in a quiet NaN, clear in a signalling one.
inline constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

// The coprocessor's answer to an invalid operation ("real indefinite").
constexpr Extended DefaultNaN() {
    return Extended::FromFields(true, Extended::kMaxExponent, Extended::kDefaultNaN);
}

// An encoding with a nonzero exponent but no leading bit (unnormal, pseudo-infinity,
// pseudo-NaN): the coprocessor takes none of them as a number, and an operation on one is
// invalid.
constexpr bool IsUnsupported(const Extended& a) {
    return a.BiasedExponent() != 0 && (a.Significand() & Extended::kLeadingBit) == 0;
}

// The NaN itself, made quiet.
constexpr Extended Quiet(const Extended& nan) {
    return Extended::FromBits(nan.SignExponent(), nan.Significand() | kQuietBit);
}

// The result of an operation with a NaN operand: the NaN with the larger significand (a quiet
// NaN thus wins over a signalling one), the positive one of two that differ only in sign;
// made quiet.
constexpr Extended PropagateNaN(const Extended& a, const Extended& b) {
    if (!a.IsNaN()) return Quiet(b);
    if (!b.IsNaN()) return Quiet(a);
    if (a.Significand() != b.Significand()) {
        return Quiet(a.Significand() > b.Significand() ? a : b);
    }
    return Quiet(a.Sign() ? b : a);
}

// A finite value as exponent and significand, value = significand x 2^(exponent - 16383 - 63).
// A zero exponent field stands for the exponent 1 without the leading bit (denormals and
// zero).
struct Unpacked {
    std::int32_t exponent;
    std::uint64_t significand;
};

constexpr Unpacked Unpack(const Extended& a) {
    return Unpacked{a.BiasedExponent() == 0 ? 1 : a.BiasedExponent(), a.Significand()};
}

// As Unpack, with the significand shifted up to its leading bit (the exponent then lies below 1
// for a denormal). For a nonzero value.
constexpr Unpacked UnpackNormalized(const Extended& a) {
    Unpacked u = Unpack(a);
    const int shift = std::countl_zero(u.significand);
    u.significand <<= shift;
    u.exponent -= shift;
    return u;
}

}  // namespace waypoint::extended_operand
