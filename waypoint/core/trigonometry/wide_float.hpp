#pragma once

// A binary floating format with a significand of N 64-bit limbs, for the evaluations behind the
// correctly rounded functions of the extended format. Only integer arithmetic is used (the 64-bit
// products come from wide_integer.hpp, built from 32-bit halves where the compiler has no 128-bit
// integer), so the results are the same bits on every processor.
//
// A value is (-1)^negative x 0.limb[0]limb[1]...limb[N-1] (binary) x 2^exponent, normalised: the
// top bit of limb[0] is set, or every limb is 0 for the value 0. Every operation truncates its
// exact result toward zero to N limbs; the error of each is stated beside it, in units of
// 2^-64N relative to the result ("units").

#include <array>
#include <bit>
#include <cstdint>

#include "extended/extended.hpp"
#include "wide/wide_integer.hpp"

namespace waypoint::wide {

// a x b + c + d, which always fits 128 bits.
inline U128 MultiplyAdd(std::uint64_t a, std::uint64_t b, std::uint64_t c, std::uint64_t d) {
    return Add(Add(Multiply(a, b), U128{0, c}), U128{0, d});
}

template <int N>
struct Float {
    bool negative = false;
    std::int32_t exponent = 0;
    std::array<std::uint64_t, N> limb{};

    bool IsZero() const { return limb[0] == 0; }

    // The value m x 2^exponent for a nonzero 64-bit integer m, exactly.
    static Float FromInteger(std::uint64_t m, std::int32_t exponent) {
        Float f;
        const int shift = std::countl_zero(m);
        f.limb[0] = m << shift;
        f.exponent = exponent + 64 - shift;
        return f;
    }

    // The value of an extended number, exactly (finite values only; a zero significand is 0
    // whatever the exponent).
    static Float FromExtended(const Extended& e) {
        Float f;
        if (e.Significand() == 0) return f;
        const int biased = e.BiasedExponent() == 0 ? 1 : e.BiasedExponent();
        f = FromInteger(e.Significand(), biased - Extended::kExponentBias - 63);
        f.negative = e.Sign();
        return f;
    }

    // The first N limbs of a longer constant 0.limbs x 2^exponent (error below 1 unit).
    template <std::size_t M>
    static Float FromConstant(const std::array<std::uint64_t, M>& limbs, std::int32_t exponent) {
        static_assert(M >= N);
        Float f;
        for (int i = 0; i < N; ++i) {
            f.limb[i] = limbs[i];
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

    // The value rounded to the extended format through its one rounding routine: the limbs past the
    // first two only tell whether anything lies below the second.
    Extended Round() const {
        if (IsZero()) return Extended::FromFields(negative, 0, 0);
        std::uint64_t extra = N > 1 ? limb[1] : 0;
        for (int i = 2; i < N; ++i) {
            if (limb[i] != 0) extra |= 1;
        }
        // 0.limb x 2^exponent = (limb[0] + extra / 2^64) x 2^(exponent - 64).
        return RoundPack(negative, exponent + Extended::kExponentBias - 1, limb[0], extra);
    }
};

namespace detail {

template <std::size_t M>
int LeadingZeros(const std::array<std::uint64_t, M>& a) {
    for (std::size_t i = 0; i < M; ++i) {
        if (a[i] != 0) return static_cast<int>(64 * i) + std::countl_zero(a[i]);
    }
    return static_cast<int>(64 * M);
}

// The number 0.a x 2^exponent (M limbs, M >= N), shifted up to normalise it and cut to N limbs.
template <int N, std::size_t M>
Float<N> Normalised(bool negative, std::int32_t exponent, const std::array<std::uint64_t, M>& a) {
    std::size_t first = 0;
    while (first < M && a[first] == 0) {
        ++first;
    }
    if (first == M) return Float<N>{};
    const int bits = std::countl_zero(a[first]);
    Float<N> f;
    for (std::size_t i = 0; i < static_cast<std::size_t>(N); ++i) {
        const std::size_t from = first + i;
        std::uint64_t v = from < M ? a[from] << bits : 0;
        if (bits != 0 && from + 1 < M) v |= a[from + 1] >> (64 - bits);
        f.limb[i] = v;
    }
    f.negative = negative;
    f.exponent = exponent - static_cast<std::int32_t>(64 * first) - bits;
    return f;
}

// Compares magnitudes: negative, zero or positive as |a| <, =, > |b| (nonzero operands).
template <int N>
int CompareMagnitude(const Float<N>& a, const Float<N>& b) {
    if (a.exponent != b.exponent) return a.exponent < b.exponent ? -1 : 1;
    for (int i = 0; i < N; ++i) {
        if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i] ? -1 : 1;
    }
    return 0;
}

}  // namespace detail

// a x b: the full 2N-limb product, cut to N limbs. Error below 2 units.
template <int N>
Float<N> operator*(const Float<N>& a, const Float<N>& b) {
    if (a.IsZero() || b.IsZero()) return Float<N>{};
    std::array<std::uint64_t, 2 * N> full{};
    for (int i = N - 1; i >= 0; --i) {
        std::uint64_t carry = 0;
        for (int j = N - 1; j >= 0; --j) {
            const U128 p = MultiplyAdd(a.limb[i], b.limb[j], full[i + j + 1], carry);
            full[i + j + 1] = p.low;
            carry = p.high;
        }
        full[i] = carry;
    }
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
    // x: the larger operand and a guard limb; y: the smaller, aligned to it.
    std::array<std::uint64_t, N + 1> x{};
    std::array<std::uint64_t, N + 1> y{};
    const int limbs = static_cast<int>(shift / 64);
    const int bits = static_cast<int>(shift % 64);
    for (int i = 0; i <= N; ++i) {
        if (i < N) x[i] = big.limb[i];
        const int from = i - limbs;
        std::uint64_t v = from >= 0 && from < N ? small.limb[from] >> bits : 0;
        if (bits != 0 && from >= 1 && from <= N) v |= small.limb[from - 1] << (64 - bits);
        y[i] = v;
    }
    if (big.negative == small.negative) {
        std::uint64_t carry = 0;
        for (int i = N; i >= 0; --i) {
            const std::uint64_t s = x[i] + y[i];
            x[i] = s + carry;
            carry = (s < y[i] ? 1 : 0) | (x[i] < s ? 1 : 0);
        }
        Float<N> f;
        f.negative = big.negative;
        if (carry == 0) {
            for (int i = 0; i < N; ++i) {
                f.limb[i] = x[i];
            }
            f.exponent = big.exponent;
        } else {
            f.limb[0] = (std::uint64_t{1} << 63) | (x[0] >> 1);
            for (int i = 1; i < N; ++i) {
                f.limb[i] = (x[i - 1] << 63) | (x[i] >> 1);
            }
            f.exponent = big.exponent + 1;
        }
        return f;
    }
    std::uint64_t borrow = 0;
    for (int i = N; i >= 0; --i) {
        const std::uint64_t d = x[i] - y[i];
        const std::uint64_t next = (x[i] < y[i] ? 1 : 0) | (d < borrow ? 1 : 0);
        x[i] = d - borrow;
        borrow = next;
    }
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
    const std::uint64_t d = (b.limb[0] >> 32) + 1;
    const std::uint64_t q = ~std::uint64_t{0} / d;  // about 2^64 / d, below 2^33
    Float<N> y = Float<N>::FromInteger(q, -32 - b.exponent);
    y.negative = b.negative;
    const Float<N> two = Float<N>::FromInteger(2, 0);
    for (int bits = 31; bits < 64 * N + 8; bits *= 2) {
        y = y * (two - b * y);
    }
    return a * y;
}

}  // namespace waypoint::wide
