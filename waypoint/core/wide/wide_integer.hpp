#pragma once

// Unsigned 128-bit integers as two 64-bit halves, with the few operations the extended arithmetic
// needs. Where the compiler has `unsigned __int128` the operations use it; elsewhere (32-bit ARM,
// for one) they are built from 64-bit and 32-bit pieces. Both paths give the same results; the
// portable one is chosen everywhere by defining WAYPOINT_WIDE_INTEGER_PORTABLE, so it can be
// tested on any machine.

#include <bit>
#include <cstdint>

#if defined(__SIZEOF_INT128__) && !defined(WAYPOINT_WIDE_INTEGER_PORTABLE)
#define WAYPOINT_WIDE_INTEGER_NATIVE 1
#else
#define WAYPOINT_WIDE_INTEGER_NATIVE 0
#endif

namespace waypoint::wide {

// The two paths live in different inline namespaces, so a program may hold both (a test built
// with the portable path beside a library built with the native one) without a clash.
#if WAYPOINT_WIDE_INTEGER_NATIVE
inline namespace native {
#else
inline namespace portable {
#endif

struct U128 {
    std::uint64_t high = 0;
    std::uint64_t low = 0;

    friend constexpr bool operator==(const U128&, const U128&) = default;
};

#if WAYPOINT_WIDE_INTEGER_NATIVE
__extension__ typedef unsigned __int128 Native;

constexpr Native ToNative(U128 a) { return (Native{a.high} << 64) | a.low; }
constexpr U128 FromNative(Native a) {
    return U128{static_cast<std::uint64_t>(a >> 64), static_cast<std::uint64_t>(a)};
}
#endif

constexpr bool Less(U128 a, U128 b) {
    return a.high < b.high || (a.high == b.high && a.low < b.low);
}

// a + b modulo 2^128.
constexpr U128 Add(U128 a, U128 b) {
#if WAYPOINT_WIDE_INTEGER_NATIVE
    return FromNative(ToNative(a) + ToNative(b));
#else
    const std::uint64_t low = a.low + b.low;
    return U128{a.high + b.high + (low < a.low ? 1 : 0), low};
#endif
}

// a - b modulo 2^128.
constexpr U128 Subtract(U128 a, U128 b) {
#if WAYPOINT_WIDE_INTEGER_NATIVE
    return FromNative(ToNative(a) - ToNative(b));
#else
    return U128{a.high - b.high - (a.low < b.low ? 1 : 0), a.low - b.low};
#endif
}

// a x 2^distance modulo 2^128, for a distance of 0 to 127.
constexpr U128 ShiftLeft(U128 a, int distance) {
#if WAYPOINT_WIDE_INTEGER_NATIVE
    return FromNative(ToNative(a) << distance);
#else
    if (distance == 0) return a;
    if (distance >= 64) return U128{a.low << (distance - 64), 0};
    return U128{(a.high << distance) | (a.low >> (64 - distance)), a.low << distance};
#endif
}

// a shifted right by `distance` (0 or more, any size), with every bit shifted out kept as a set
// lowest bit ("jammed"), so the result is odd whenever it is inexact.
constexpr U128 ShiftRightJam(U128 a, std::int64_t distance) {
    if (distance == 0) return a;
    if (distance >= 128) return U128{0, (a.high | a.low) != 0 ? 1u : 0u};
#if WAYPOINT_WIDE_INTEGER_NATIVE
    const Native n = ToNative(a);
    const Native lost = n & ((Native{1} << distance) - 1);
    return FromNative((n >> distance) | (lost != 0 ? 1 : 0));
#else
    if (distance < 64) {
        const bool lost = (a.low << (64 - distance)) != 0;
        return U128{a.high >> distance,
                    (a.high << (64 - distance)) | (a.low >> distance) | (lost ? 1 : 0)};
    }
    const std::uint64_t kept = distance == 64 ? a.high : a.high >> (distance - 64);
    const bool lost = a.low != 0 || (distance > 64 && (a.high << (128 - distance)) != 0);
    return U128{0, kept | (lost ? 1 : 0)};
#endif
}

// The full product of two 64-bit numbers.
constexpr U128 Multiply(std::uint64_t a, std::uint64_t b) {
#if WAYPOINT_WIDE_INTEGER_NATIVE
    return FromNative(Native{a} * b);
#else
    constexpr std::uint64_t kMask = 0xFFFFFFFF;
    const std::uint64_t a1 = a >> 32, a0 = a & kMask;
    const std::uint64_t b1 = b >> 32, b0 = b & kMask;
    const std::uint64_t p00 = a0 * b0;
    const std::uint64_t p01 = a0 * b1;
    const std::uint64_t p10 = a1 * b0;
    const std::uint64_t p11 = a1 * b1;
    // The middle column: at most three 32-bit numbers, which a 64-bit sum holds.
    const std::uint64_t middle = (p00 >> 32) + (p01 & kMask) + (p10 & kMask);
    return U128{p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & kMask)};
#endif
}

struct QuotientRemainder {
    std::uint64_t quotient;
    std::uint64_t remainder;
};

// n / d and n mod d, for a quotient that fits 64 bits (n.high < d).
constexpr QuotientRemainder Divide(U128 n, std::uint64_t d) {
#if WAYPOINT_WIDE_INTEGER_NATIVE
    const Native numerator = ToNative(n);
    const auto quotient = static_cast<std::uint64_t>(numerator / d);
    return QuotientRemainder{quotient,
                             static_cast<std::uint64_t>(numerator - Native{quotient} * d)};
#else
    // Long division in base 2^32 with a divisor shifted to have its top bit set: each of the
    // two quotient digits is estimated from the top digits and corrected at most twice.
    constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
    constexpr std::uint64_t kMask = kBase - 1;
    const int shift = std::countl_zero(d);
    d <<= shift;
    const std::uint64_t top = shift == 0 ? n.high : (n.high << shift) | (n.low >> (64 - shift));
    const std::uint64_t bottom = n.low << shift;
    const std::uint64_t d1 = d >> 32, d0 = d & kMask;
    const std::uint64_t n1 = bottom >> 32, n0 = bottom & kMask;

    std::uint64_t q1 = top / d1;
    std::uint64_t rest = top - q1 * d1;
    while (q1 >= kBase || q1 * d0 > ((rest << 32) | n1)) {
        --q1;
        rest += d1;
        if (rest >= kBase) break;
    }
    const std::uint64_t partial = (top << 32) + n1 - q1 * d;  // modulo 2^64; below d

    std::uint64_t q0 = partial / d1;
    rest = partial - q0 * d1;
    while (q0 >= kBase || q0 * d0 > ((rest << 32) | n0)) {
        --q0;
        rest += d1;
        if (rest >= kBase) break;
    }
    const std::uint64_t remainder = (partial << 32) + n0 - q0 * d;
    return QuotientRemainder{(q1 << 32) | q0, remainder >> shift};
#endif
}

struct RootRemainder {
    std::uint64_t root;
    U128 remainder;  // at most 2 x root
};

// The integer square root of n (the largest root with root^2 <= n) and n - root^2. The top 32
// bits of the root come digit by digit from the top 64 bits of n, shifted up by an even amount
// so its top two bits are not both zero; the bottom 32 bits from one division, corrected once
// (the square-root step of Zimmermann's Karatsuba square root, in base 2^32).
constexpr RootRemainder SquareRoot(U128 n) {
    if (n == U128{}) return RootRemainder{0, U128{}};
    const int leading = n.high != 0 ? std::countl_zero(n.high) : 64 + std::countl_zero(n.low);
    const int shift = leading & ~1;
    const U128 m = ShiftLeft(n, shift);

    // s = the root of m.high, in [2^31, 2^32); rest = m.high - s^2, at most 2 s.
    std::uint64_t s = 0;
    std::uint64_t rest = 0;
    for (int i = 31; i >= 0; --i) {
        rest = (rest << 2) | ((m.high >> (2 * i)) & 3);
        const std::uint64_t trial = (s << 2) | 1;  // (2s + 1)^2 - (2s)^2
        s <<= 1;
        if (rest >= trial) {
            rest -= trial;
            s |= 1;
        }
    }

    // The next 32 bits: q = (rest x 2^32 + the next 32 bits of m) / 2s, at most 2^32.
    constexpr std::uint64_t kMask = 0xFFFFFFFF;
    const U128 numerator{rest >> 32, (rest << 32) | (m.low >> 32)};
    const QuotientRemainder q = Divide(numerator, 2 * s);
    U128 root = Add(U128{0, s << 32}, U128{0, q.quotient});
    // remainder = u x 2^32 + the last 32 bits of m - q^2; one step down if that is negative.
    const U128 top = Add(ShiftLeft(U128{0, q.remainder}, 32), U128{0, m.low & kMask});
    const U128 square = Multiply(q.quotient, q.quotient);
    U128 remainder{};
    if (Less(top, square)) {
        // (root - 1)^2 = root^2 - (2 root - 1)
        remainder = Subtract(Add(top, Subtract(ShiftLeft(root, 1), U128{0, 1})), square);
        root = Subtract(root, U128{0, 1});
    } else {
        remainder = Subtract(top, square);
    }
    if (shift == 0) return RootRemainder{root.low, remainder};
    const std::uint64_t unshifted = root.low >> (shift / 2);
    return RootRemainder{unshifted, Subtract(n, Multiply(unshifted, unshifted))};
}

}  // namespace native / portable

}  // namespace waypoint::wide
