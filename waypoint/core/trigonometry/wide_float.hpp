#pragma once

// A binary floating format with a significand of N 64-bit limbs, for the evaluations behind the
// correctly rounded functions of the extended format. Only integer arithmetic is used (the 64-bit
// products come from the limb layer, built from 32-bit halves where the compiler has no 128-bit
// integer), so the results are the same bits on every processor.
//
// A value is (-1)^negative x 0.limb[N-1]...limb[1]limb[0] (binary) x 2^exponent: the limbs
// least significant first, as the limb layer takes them, normalised: the top bit of limb[N-1]
// is set, or every limb is 0 for the value 0. Every operation truncates its exact result toward
// zero to N limbs; the error of each is stated beside it, in units of 2^-64N relative to the
// result ("units").

#include <array>
#include <bit>
#include <cstdint>

#include "extended/extended.hpp"
#include "extended/operands.hpp"
#include "wide/limbs.hpp"
#include "wide/wide_integer.hpp"

namespace waypoint::trigonometry_wide {

// These numbers have a namespace of their own, apart from the limb layer (core/wide/) that they
// are made of and computed with, whose names they use as their own.
using wide::AddWithCarry;
using wide::Compare;
using wide::LeadingZeros;
using wide::Limb;
using wide::Limbs;
using wide::MultiplyRow;
using wide::ShiftLeft;
using wide::ShiftRight;
using wide::ShiftRightJam;
using wide::SubtractWithBorrow;

template <int N>
struct Float {
    static_assert(N >= 2, "the rounding takes two limbs");
    bool negative = false;
    std::int32_t exponent = 0;
    std::array<Limb, N> limb{};

    Limb Top() const { return limb[N - 1]; }
    bool IsZero() const { return Top() == 0; }

    // The value m x 2^exponent for a nonzero 64-bit integer m, exactly.
    static Float FromInteger(std::uint64_t m, std::int32_t exponent) {
        Float f;
        const int shift = std::countl_zero(m);
        f.limb[N - 1] = m << shift;
        f.exponent = exponent + 64 - shift;
        return f;
    }

    // The value of an extended number, exactly (finite values only; a zero significand is 0
    // whatever the exponent).
    static Float FromExtended(const Extended& e) {
        Float f;
        if (e.Significand() == 0) return f;
        const operands::Unpacked u = operands::Unpack(e);
        f = FromInteger(u.significand, u.exponent - Extended::kIntegerBias);
        f.negative = e.Sign();
        return f;
    }

    // The first N limbs of a longer constant 0.limbs x 2^exponent, its limbs most significant
    // first as tables write them (error below 1 unit).
    template <std::size_t M>
    static Float FromConstant(const std::array<std::uint64_t, M>& limbs, std::int32_t exponent) {
        static_assert(M >= N);
        Float f;
        for (int i = 0; i < N; ++i) {
            f.limb[N - 1 - i] = limbs[i];
        }
        f.exponent = exponent;
        return f;
    }

    Float operator-() const {
        Float f = *this;
        f.negative = !negative;
        return f;
    }

    // The value x 2^shift, exactly.
    Float Scaled(std::int32_t shift) const {
        Float f = *this;
        f.exponent += shift;
        return f;
    }

    // The value rounded to the extended format through its one rounding routine: the limbs past
    // the first two only tell whether anything lies below the second.
    Extended Round() const {
        if (IsZero()) return Extended::Zero(negative);
        // The top two limbs, whatever lies below them jammed into the lower one; 0.limb x
        // 2^exponent = (top[1] + top[0] / 2^64) x 2^(exponent - 64).
        std::array<Limb, 2> top{};
        ShiftRightJam(top, limb, 64 * (N - 2));
        return RoundPack(negative, exponent + Extended::kExponentBias - 1, top[1], top[0]);
    }
};

namespace detail {

// The number 0.a x 2^exponent (M limbs, M >= N), shifted up to normalise it and cut to N limbs.
template <int N, std::size_t M>
Float<N> Normalised(bool negative, std::int32_t exponent, const std::array<Limb, M>& a) {
    const int zeros = LeadingZeros(a);
    if (zeros == static_cast<int>(64 * M)) return Float<N>{};
    Float<N> f;
    // The top N limbs of a x 2^zeros.
    const std::int64_t below = static_cast<std::int64_t>(64 * (M - N)) - zeros;
    if (below >= 0) {
        ShiftRight(f.limb, a, below);
    } else {
        ShiftLeft(f.limb, a, -below);
    }
    f.negative = negative;
    f.exponent = exponent - zeros;
    return f;
}

// Compares magnitudes: negative, zero or positive as |a| <, =, > |b| (nonzero operands).
template <int N>
int CompareMagnitude(const Float<N>& a, const Float<N>& b) {
    if (a.exponent != b.exponent) return a.exponent < b.exponent ? -1 : 1;
    return Compare(a.limb, b.limb);
}

}  // namespace detail

// a x b: the full 2N-limb product, cut to N limbs. Error below 2 units.
template <int N>
Float<N> operator*(const Float<N>& a, const Float<N>& b) {
    if (a.IsZero() || b.IsZero()) return Float<N>{};
    std::array<Limb, 2 * N> full;
    wide::Multiply(full, a.limb, b.limb);
    return detail::Normalised<N>(a.negative != b.negative, a.exponent + b.exponent, full);
}

// a + b, computed with one guard limb. Error below 2 units of the larger operand, so below 8
// units of the result wherever the result is at least a quarter of the larger operand.
template <int N>
Float<N> operator+(const Float<N>& a, const Float<N>& b) {
    if (a.IsZero()) return b;
    if (b.IsZero()) return a;
    const bool a_larger = detail::CompareMagnitude(a, b) >= 0;
    const Float<N>& big = a_larger ? a : b;
    const Float<N>& small = a_larger ? b : a;
    const std::int64_t shift = static_cast<std::int64_t>(big.exponent) - small.exponent;
    if (shift >= 64 * (N + 1)) return big;  // the smaller is below one unit of the larger
    // x: the larger operand above a guard limb; y: the smaller, aligned to it.
    std::array<Limb, N + 1> x{};
    std::array<Limb, N + 1> y{};
    for (int i = 0; i < N; ++i) {
        x[i + 1] = big.limb[i];
        y[i + 1] = small.limb[i];
    }
    ShiftRight(y, y, shift);
    if (big.negative == small.negative) {
        const Limb carry = AddWithCarry(x, x, y);
        Float<N> f;
        f.negative = big.negative;
        f.exponent = big.exponent;
        if (carry != 0) {
            // One bit more: the sum moves down by one, the carry its new top bit.
            ShiftRight(x, x, 1);
            x[N] |= Limb{1} << 63;
            ++f.exponent;
        }
        for (int i = 0; i < N; ++i) {
            f.limb[i] = x[i + 1];
        }
        return f;
    }
    SubtractWithBorrow(x, x, y);
    return detail::Normalised<N>(big.negative, big.exponent, x);
}
template <int N>
Float<N> operator-(const Float<N>& a, const Float<N>& b) {
    return a + -b;
}

// a / b (b nonzero): a reciprocal of b from a 32-bit start and Newton steps y' = y (2 - b y),
// each of which squares the relative error and adds under 8 units; then a x (1/b). Error below 16
// units.
template <int N>
Float<N> operator/(const Float<N>& a, const Float<N>& b) {
    // 0.m x 2^e with m in [2^63, 2^64): 1/b = (2^64 / m) x 2^-e, and 2^64 / m is about
    // 2^32 / d with d = m / 2^32 rounded up, a 33-bit quotient good to about 2^-31.
    const std::uint64_t d = (b.Top() >> 32) + 1;
    const std::uint64_t q = ~std::uint64_t{0} / d;  // about 2^64 / d, below 2^33
    Float<N> y = Float<N>::FromInteger(q, -32 - b.exponent);
    y.negative = b.negative;
    const Float<N> two = Float<N>::FromInteger(2, 0);
    for (int bits = 31; bits < 64 * N + 8; bits *= 2) {
        y = y * (two - b * y);
    }
    return a * y;
}

}  // namespace waypoint::trigonometry_wide
