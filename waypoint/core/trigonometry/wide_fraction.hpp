#pragma once

// Fixed-point fractions of N 64-bit limbs, 0.limb[0]limb[1]... in [0, 1), for the sums of the
// series: where a sum is 1 minus small terms, its absolute error is what counts, and fixed point
// needs no alignment or normalisation. Arithmetic is modulo 1; each product and quotient is cut
// toward zero, an error below one unit (2^-64N) each.

#include <array>
#include <cstdint>

#include "trigonometry/wide_float.hpp"

namespace waypoint::wide {

template <int N>
using Fraction = std::array<std::uint64_t, N>;

template <int N>
bool IsZero(const Fraction<N>& a) {
    for (const std::uint64_t limb : a) {
        if (limb != 0) return false;
    }
    return true;
}

// |f| for |f| < 1, cut to N limbs.
template <int N>
Fraction<N> ToFraction(const Float<N>& f) {
    Fraction<N> a{};
    if (f.IsZero() || f.exponent <= -64 * N) return a;
    const int shift = -f.exponent;  // 0 or more
    const int limbs = shift / 64;
    const int bits = shift % 64;
    for (int i = limbs; i < N; ++i) {
        std::uint64_t v = f.limb[i - limbs] >> bits;
        if (bits != 0 && i - limbs - 1 >= 0) v |= f.limb[i - limbs - 1] << (64 - bits);
        a[i] = v;
    }
    return a;
}

template <int N>
Fraction<N> Multiply(const Fraction<N>& a, const Fraction<N>& b) {
    std::array<std::uint64_t, 2 * N> full{};
    for (int i = N - 1; i >= 0; --i) {
        std::uint64_t carry = 0;
        for (int j = N - 1; j >= 0; --j) {
            const U128 p = MultiplyAdd(a[i], b[j], full[i + j + 1], carry);
            full[i + j + 1] = p.low;
            carry = p.high;
        }
        full[i] = carry;
    }
    Fraction<N> r;
    for (int i = 0; i < N; ++i) {
        r[i] = full[i];
    }
    return r;
}

// a / d for 1 <= d < 2^32, in 32-bit digits.
template <int N>
Fraction<N> DivideSmall(const Fraction<N>& a, std::uint32_t d) {
    Fraction<N> q;
    std::uint64_t remainder = 0;
    for (int i = 0; i < N; ++i) {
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
    std::uint64_t carry = 0;
    for (int i = N - 1; i >= 0; --i) {
        const std::uint64_t s = a[i] + b[i];
        r[i] = s + carry;
        carry = (s < a[i] ? 1 : 0) | (r[i] < s ? 1 : 0);
    }
    return r;
}

template <int N>
Fraction<N> Subtract(const Fraction<N>& a, const Fraction<N>& b) {
    Fraction<N> r;
    std::uint64_t borrow = 0;
    for (int i = N - 1; i >= 0; --i) {
        const std::uint64_t d = a[i] - b[i];
        r[i] = d - borrow;
        borrow = (a[i] < b[i] ? 1 : 0) | (d < borrow ? 1 : 0);
    }
    return r;
}

// 1 - a as a Float, exactly (a in [0, 1)).
template <int N>
Float<N> OneMinus(const Fraction<N>& a) {
    if (IsZero<N>(a)) return Float<N>::FromInteger(1, 0);
    const Fraction<N> zero{};
    return detail::Normalised<N>(false, 0, Subtract<N>(zero, a));
}

}  // namespace waypoint::wide
