#pragma once

// Fixed-point fractions of N 64-bit limbs, 0.limb[N-1]...limb[0] in [0, 1) (least significant
// limb first, as the limb layer takes them), for the sums of the series: where a sum is 1 minus
// small terms, its absolute error is what counts, and fixed point needs no alignment or
// normalisation. Arithmetic is modulo 1; each product and quotient is cut toward zero, an error
// below one unit (2^-64N) each.

#include <array>
#include <cstdint>

#include "trigonometry/wide_float.hpp"
#include "wide/limbs.hpp"

namespace waypoint::trigonometry_wide {

template <int N>
using Fraction = std::array<Limb, N>;

template <int N>
bool IsZero(const Fraction<N>& a) {
    for (const Limb limb : a) {
        if (limb != 0) return false;
    }
    return true;
}

// |f| for |f| < 1, cut to N limbs.
template <int N>
Fraction<N> ToFraction(const Float<N>& f) {
    Fraction<N> a{};
    if (f.IsZero() || f.exponent <= -64 * N) return a;
    ShiftRight(a, f.limb, -f.exponent);  // exponent 0 or below
    return a;
}

template <int N>
Fraction<N> Multiply(const Fraction<N>& a, const Fraction<N>& b) {
    std::array<Limb, 2 * N> full;
    wide::Multiply(full, a, b);
    Fraction<N> r;
    for (int i = 0; i < N; ++i) {
        r[i] = full[i + N];
    }
    return r;
}

// a / d for 1 <= d < 2^32, in 32-bit digits.
template <int N>
Fraction<N> DivideSmall(const Fraction<N>& a, std::uint32_t d) {
    Fraction<N> q;
    std::uint64_t remainder = 0;
    for (int i = N - 1; i >= 0; --i) {
        const std::uint64_t high = (remainder << 32) | (a[i] >> 32);
        const std::uint64_t qh = high / d;
        remainder = high % d;
        const std::uint64_t low = (remainder << 32) | (a[i] & 0xFFFFFFFF);
        q[i] = (qh << 32) | (low / d);
        remainder = low % d;
    }
    return q;
}

template <int N>
Fraction<N> Add(const Fraction<N>& a, const Fraction<N>& b) {
    Fraction<N> r;
    AddWithCarry(r, a, b);  // modulo 1
    return r;
}

template <int N>
Fraction<N> Subtract(const Fraction<N>& a, const Fraction<N>& b) {
    Fraction<N> r;
    SubtractWithBorrow(r, a, b);  // modulo 1
    return r;
}

// 1 - a as a Float, exactly (a in [0, 1)).
template <int N>
Float<N> OneMinus(const Fraction<N>& a) {
    if (IsZero<N>(a)) return Float<N>::FromInteger(1, 0);
    const Fraction<N> zero{};
    return detail::Normalised<N>(false, 0, Subtract<N>(zero, a));
}

}  // namespace waypoint::trigonometry_wide
