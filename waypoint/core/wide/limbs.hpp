#pragma once

// Unsigned integers as rows of 64-bit limbs, least significant limb first: the few loops that
// every wide number of the core is made of (the exact decimal integers, the trigonometry's
// fixed-length formats). Each takes its rows as spans, so a fixed array and a growing vector
// share them; an output row may be the same row as an input wherever the comment says so.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include "wide/wide_integer.hpp"

namespace waypoint::wide {

#if WAYPOINT_WIDE_INTEGER_NATIVE
inline namespace native {
#else
inline namespace portable {
#endif

using Limb = std::uint64_t;
using Limbs = std::span<Limb>;
using ConstLimbs = std::span<const Limb>;

inline constexpr int kLimbBits = 64;

// r = a + b + carry (carry 0 or 1) over the limbs of r; a has r's length, b may be shorter (its
// missing limbs are 0). Returns the carry out of the top, 0 or 1. r may be a or b.
constexpr Limb AddWithCarry(Limbs r, ConstLimbs a, ConstLimbs b, Limb carry = 0) {
    std::size_t i = 0;
    for (; i < b.size(); ++i) {
        const Limb s = a[i] + b[i];
        const Limb t = s + carry;
        carry = (s < b[i] ? 1 : 0) | (t < s ? 1 : 0);
        r[i] = t;
    }
    for (; i < r.size(); ++i) {
        r[i] = a[i] + carry;
        carry = r[i] < carry ? 1 : 0;
    }
    return carry;
}

// r = a - b - borrow (borrow 0 or 1) modulo 2^(64 x length of r); a has r's length, b may be
// shorter. Returns the borrow out of the top, 0 or 1. r may be a or b.
constexpr Limb SubtractWithBorrow(Limbs r, ConstLimbs a, ConstLimbs b, Limb borrow = 0) {
    std::size_t i = 0;
    for (; i < b.size(); ++i) {
        const Limb d = a[i] - b[i];
        const Limb next = (a[i] < b[i] ? 1 : 0) | (d < borrow ? 1 : 0);
        r[i] = d - borrow;
        borrow = next;
    }
    for (; i < r.size(); ++i) {
        const Limb v = a[i];
        r[i] = v - borrow;
        borrow = v < borrow ? 1 : 0;
    }
    return borrow;
}

// r = a x m + carry over the length of a (r at least as long; only that many limbs written).
// Returns the limb above. r may be a.
constexpr Limb MultiplyRow(Limbs r, ConstLimbs a, Limb m, Limb carry = 0) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        const U128 p = Add(Multiply(a[i], m), U128{0, carry});
        r[i] = p.low;
        carry = p.high;
    }
    return carry;
}

// r += a x m over the length of a: one row of a schoolbook product. Returns the limb that goes
// above (a x m + r fits one limb more than a, so nothing is lost).
constexpr Limb MultiplyAddRow(Limbs r, ConstLimbs a, Limb m) {
    Limb carry = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // a x m + r + carry < 2^128: (2^64 - 1)^2 + 2 (2^64 - 1) = 2^128 - 1.
        const U128 p = Add(Add(Multiply(a[i], m), U128{0, r[i]}), U128{0, carry});
        r[i] = p.low;
        carry = p.high;
    }
    return carry;
}

// r = a x b, the whole product: r is at least as long as a and b together, and its limbs above
// the product are set to 0. One row of the schoolbook product per limb of the shorter operand.
// r must be neither a nor b.
constexpr void Multiply(Limbs r, ConstLimbs a, ConstLimbs b) {
    if (a.size() < b.size()) std::swap(a, b);
    std::fill(r.begin(), r.end(), 0);
    for (std::size_t i = 0; i < b.size(); ++i) {
        r[i + a.size()] = MultiplyAddRow(r.subspan(i), a, b[i]);
    }
}

// r -= a x m over the length of a. Returns what is still to be taken from the limbs above (the
// product's top limb plus the borrow).
constexpr Limb MultiplySubtractRow(Limbs r, ConstLimbs a, Limb m) {
    Limb carry = 0;  // of the product and the borrow together
    for (std::size_t i = 0; i < a.size(); ++i) {
        const U128 p = Add(Multiply(a[i], m), U128{0, carry});
        const Limb v = r[i];
        r[i] = v - p.low;
        carry = p.high + (v < p.low ? 1 : 0);
    }
    return carry;
}

// The table base^0, base^1, ..., base^(count - 1), every one of which must fit a limb.
template <std::size_t count>
constexpr std::array<Limb, count> PowersOf(Limb base) {
    std::array<Limb, count> powers{1};
    for (std::size_t n = 1; n < count; ++n) {
        powers[n] = powers[n - 1] * base;
    }
    return powers;
}

// The limb of a at `index`, 0 outside it.
constexpr Limb LimbAt(ConstLimbs a, std::int64_t index) {
    return index >= 0 && index < static_cast<std::int64_t>(a.size())
               ? a[static_cast<std::size_t>(index)]
               : 0;
}

// r = floor(a / 2^distance), cut to the length of r (distance 0 or more, any size; r may be
// longer or shorter than a). r may be a.
constexpr void ShiftRight(Limbs r, ConstLimbs a, std::int64_t distance) {
    const auto whole = static_cast<std::size_t>(distance / kLimbBits);
    const int bits = static_cast<int>(distance % kLimbBits);
    const auto at = [&](std::size_t i) {
        const std::int64_t from = static_cast<std::int64_t>(i + whole);
        Limb v = LimbAt(a, from) >> bits;
        if (bits != 0) v |= LimbAt(a, from + 1) << (kLimbBits - bits);
        return v;
    };
    // Where both limbs a result limb is made of lie in a, without the bounds checks.
    const std::size_t inside = a.size() > whole + 1 ? std::min(r.size(), a.size() - whole - 1) : 0;
    std::size_t i = 0;
    if (bits == 0) {
        for (; i < inside; ++i) {
            r[i] = a[i + whole];
        }
    } else {
        for (; i < inside; ++i) {
            r[i] = (a[i + whole] >> bits) | (a[i + whole + 1] << (kLimbBits - bits));
        }
    }
    for (; i < r.size(); ++i) {
        r[i] = at(i);
    }
}

// Whether a has a set bit below bit `position`.
constexpr bool AnyBitBelow(ConstLimbs a, std::int64_t position) {
    if (position <= 0) return false;
    const auto whole = static_cast<std::size_t>(position / kLimbBits);
    for (std::size_t i = 0; i < whole && i < a.size(); ++i) {
        if (a[i] != 0) return true;
    }
    const int bits = static_cast<int>(position % kLimbBits);
    return bits != 0 && whole < a.size() && (a[whole] << (kLimbBits - bits)) != 0;
}

// As ShiftRight, with every set bit shifted out kept as a set lowest bit of r ("jammed"), so the
// result is odd whenever it is inexact. r must not be a.
constexpr void ShiftRightJam(Limbs r, ConstLimbs a, std::int64_t distance) {
    ShiftRight(r, a, distance);
    if (!r.empty() && AnyBitBelow(a, distance)) r[0] |= 1;
}

// r = a x 2^distance, cut to the length of r (distance 0 or more; r may be longer or shorter
// than a). r may be a.
constexpr void ShiftLeft(Limbs r, ConstLimbs a, std::int64_t distance) {
    const auto whole = static_cast<std::size_t>(distance / kLimbBits);
    const int bits = static_cast<int>(distance % kLimbBits);
    const auto at = [&](std::size_t i) {
        const std::int64_t from = static_cast<std::int64_t>(i) - static_cast<std::int64_t>(whole);
        Limb v = LimbAt(a, from) << bits;
        if (bits != 0) v |= LimbAt(a, from - 1) >> (kLimbBits - bits);
        return v;
    };
    // From the top down, so that r may be a; the limbs whose two sources both lie in a,
    // whole + 1 <= i < whole + length of a, without the bounds checks.
    const std::size_t low = whole + 1;
    const std::size_t high = std::min(r.size(), whole + a.size());
    std::size_t i = r.size();
    for (; i > high;) {
        --i;
        r[i] = at(i);
    }
    if (bits == 0) {
        for (; i > low;) {
            --i;
            r[i] = a[i - whole];
        }
    } else {
        for (; i > low;) {
            --i;
            r[i] = (a[i - whole] << bits) | (a[i - whole - 1] >> (kLimbBits - bits));
        }
    }
    for (; i > 0;) {
        --i;
        r[i] = at(i);
    }
}

// The number of zero bits above the highest set one (64 x length for zero).
constexpr int LeadingZeros(ConstLimbs a) {
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] != 0) {
            return static_cast<int>(kLimbBits * (a.size() - 1 - i)) + std::countl_zero(a[i]);
        }
    }
    return static_cast<int>(kLimbBits * a.size());
}

// The number of bits up to the highest set one (0 for zero).
constexpr int BitLength(ConstLimbs a) {
    return static_cast<int>(kLimbBits * a.size()) - LeadingZeros(a);
}

// -1, 0 or 1 as a is below, equal to or above b (rows of one length).
constexpr int Compare(ConstLimbs a, ConstLimbs b) {
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

}  // namespace native / portable

}  // namespace waypoint::wide
