#pragma once

// The operands of an operation as the arithmetic takes them, public for the code that computes
// on the format beside it (the trigonometry, the decimal conversions, the real store):
//   - the prologue that every operation runs first: an encoding the coprocessor rejects makes
//     the operation invalid, and a NaN operand is the result;
//   - the unpacked form of a finite value, exponent and significand with the denormal rule
//     applied once.

#include <bit>
#include <cstdint>
#include <optional>

#include "extended/extended.hpp"

namespace waypoint::operands {

// The NaN itself, made quiet.
constexpr Extended Quiet(const Extended& nan) {
    return Extended::FromBits(nan.SignExponent(), nan.Significand() | Extended::kQuietBit);
}

// The result of an operation decided by its operand before any arithmetic, as the coprocessor
// decides it: the default NaN for an unsupported encoding, a NaN quieted. Empty for a number
// (finite or infinite), which the operation then takes on itself.
constexpr std::optional<Extended> NaNResult(const Extended& a) {
    if (a.IsUnsupported()) return Extended::DefaultNaN();
    if (a.IsNaN()) return Quiet(a);
    return std::nullopt;
}

// As above for two operands: either unsupported gives the default NaN; otherwise of two NaNs
// the one with the larger significand (a quiet NaN thus wins over a signalling one), the
// positive one of two that differ only in sign; made quiet.
constexpr std::optional<Extended> NaNResult(const Extended& a, const Extended& b) {
    if (a.IsUnsupported() || b.IsUnsupported()) return Extended::DefaultNaN();
    if (!a.IsNaN()) return b.IsNaN() ? std::optional(Quiet(b)) : std::nullopt;
    if (!b.IsNaN()) return Quiet(a);
    if (a.Significand() != b.Significand()) {
        return Quiet(a.Significand() > b.Significand() ? a : b);
    }
    return Quiet(a.Sign() ? b : a);
}

// A finite value as exponent and significand, value = significand x 2^(exponent -
// Extended::kIntegerBias). A zero exponent field stands for the exponent 1 without the leading
// bit (denormals and zero).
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

}  // namespace waypoint::operands
