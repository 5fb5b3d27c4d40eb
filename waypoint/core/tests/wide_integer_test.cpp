// The 128-bit helper. Built twice: once as the library uses it, once with the portable path
// forced (WAYPOINT_WIDE_INTEGER_PORTABLE), so both paths are tested on every machine. Vectors
// first, then random operands checked by the identities each operation must meet and, where the
// compiler has a 128-bit integer, against it.

#include "wide/wide_integer.hpp"

#include <cstdint>
#include <random>

#include <gtest/gtest.h>

namespace waypoint::wide {
namespace {

constexpr std::uint64_t kOnes = ~std::uint64_t{0};

// Each build tests the path it is named for: the portable test program gets the definition
// from the target it links, and the other uses the compiler's 128-bit integer wherever there is
// one (a stray definition would leave the native path untested).
TEST(WideInteger, PathUnderTest) {
#if defined(WAYPOINT_WIDE_INTEGER_PORTABLE) || !defined(__SIZEOF_INT128__)
    constexpr int kExpectedNative = 0;
#else
    constexpr int kExpectedNative = 1;
#endif
    EXPECT_EQ(WAYPOINT_WIDE_INTEGER_NATIVE, kExpectedNative);
    // The paths live in namespaces of their own, so both can be linked into one program.
#if WAYPOINT_WIDE_INTEGER_NATIVE
    EXPECT_EQ(native::Multiply(kOnes, 2), (U128{1, kOnes - 1}));
#else
    EXPECT_EQ(portable::Multiply(kOnes, 2), (U128{1, kOnes - 1}));
#endif
}

struct MultiplyCase {
    std::uint64_t a;
    std::uint64_t b;
    U128 product;
};

const MultiplyCase kMultiply[] = {
    {0, kOnes, {0, 0}},
    {1, kOnes, {0, kOnes}},
    {kOnes, kOnes, {0xFFFFFFFFFFFFFFFE, 1}},
    {0x8000000000000000, 0x8000000000000000, {0x4000000000000000, 0}},
    {0xFFFFFFFF, 0xFFFFFFFF, {0, 0xFFFFFFFE00000001}},
    {0x100000000, 0x100000000, {1, 0}},
    {0xC90FDAA22168C235, 0xB504F333F9DE6484, {0x8E2C18D6EB17214E, 0xC2B6EDF31CD6D754}},
};

TEST(WideInteger, Multiply) {
    for (const auto& c : kMultiply) {
        EXPECT_EQ(Multiply(c.a, c.b), c.product) << std::hex << c.a << " x " << c.b;
    }
}

struct DivideCase {
    U128 n;
    std::uint64_t d;
    std::uint64_t quotient;
    std::uint64_t remainder;
};

const DivideCase kDivide[] = {
    {{0, 7}, 2, 3, 1},
    {{1, 0}, 0x8000000000000000, 2, 0},
    {{0x7FFFFFFFFFFFFFFF, kOnes}, 0x8000000000000000, kOnes, 0x7FFFFFFFFFFFFFFF},
    {{0xFFFFFFFFFFFFFFFE, kOnes}, kOnes, kOnes, 0xFFFFFFFFFFFFFFFE},
    {{0x8000000000000000, 0}, 0xC000000000000000, 0xAAAAAAAAAAAAAAAA, 0x8000000000000000},
    // A divisor of few bits, shifted up inside the division.
    {{0x2, 0x0000000000000005}, 3, 0xAAAAAAAAAAAAAAAC, 1},
};

TEST(WideInteger, Divide) {
    for (const auto& c : kDivide) {
        const QuotientRemainder q = Divide(c.n, c.d);
        EXPECT_EQ(q.quotient, c.quotient) << std::hex << c.n.high << ":" << c.n.low << " / " << c.d;
        EXPECT_EQ(q.remainder, c.remainder)
            << std::hex << c.n.high << ":" << c.n.low << " / " << c.d;
    }
}

struct RootCase {
    U128 n;
    std::uint64_t root;
    U128 remainder;
};

const RootCase kSquareRoot[] = {
    {{0, 0}, 0, {0, 0}},
    {{0, 15}, 3, {0, 6}},
    {{0, 16}, 4, {0, 0}},
    {{kOnes, kOnes}, kOnes, {1, 0xFFFFFFFFFFFFFFFE}},  // the largest remainder, 2 x root
    {{0x4000000000000000, 0}, 0x8000000000000000, {0, 0}},
    {{0x8000000000000000, 0}, 0xB504F333F9DE6484, {0, 0x7E8EFAACBB989BF0}},  // 2^127
};

TEST(WideInteger, SquareRoot) {
    for (const auto& c : kSquareRoot) {
        const RootRemainder r = SquareRoot(c.n);
        EXPECT_EQ(r.root, c.root) << std::hex << c.n.high << ":" << c.n.low;
        EXPECT_EQ(r.remainder, c.remainder) << std::hex << c.n.high << ":" << c.n.low;
    }
}

struct ShiftCase {
    U128 a;
    int distance;
    U128 result;
};

const ShiftCase kShiftRightJam[] = {
    {{1, 0}, 0, {1, 0}},
    {{1, 0}, 1, {0, 0x8000000000000000}},
    {{1, 1}, 1, {0, 0x8000000000000001}},  // the lost bit jammed into the lowest
    {{1, 2}, 1, {0, 0x8000000000000001}},
    {{0x8000000000000000, 0}, 64, {0, 0x8000000000000000}},
    {{0x8000000000000000, 1}, 64, {0, 0x8000000000000001}},
    {{0x8000000000000001, 0}, 65, {0, 0x4000000000000001}},
    {{0x8000000000000000, 0}, 127, {0, 1}},
    {{0, 1}, 128, {0, 1}},
    {{0, 0}, 200, {0, 0}},
    {{0x8000000000000000, 0}, 40000, {0, 1}},
};

TEST(WideInteger, ShiftRightJam) {
    for (const auto& c : kShiftRightJam) {
        EXPECT_EQ(ShiftRightJam(c.a, c.distance), c.result) << c.distance;
    }
}

TEST(WideInteger, AddSubtractShiftLeft) {
    EXPECT_EQ(Add(U128{0, kOnes}, U128{0, 1}), (U128{1, 0}));
    EXPECT_EQ(Add(U128{kOnes, kOnes}, U128{0, 1}), (U128{0, 0}));  // modulo 2^128
    EXPECT_EQ(Subtract(U128{1, 0}, U128{0, 1}), (U128{0, kOnes}));
    EXPECT_EQ(Subtract(U128{0, 0}, U128{0, 1}), (U128{kOnes, kOnes}));
    EXPECT_EQ(ShiftLeft(U128{0, 0x8000000000000001}, 1), (U128{1, 2}));
    EXPECT_EQ(ShiftLeft(U128{0, 3}, 64), (U128{3, 0}));
    EXPECT_EQ(ShiftLeft(U128{0, 3}, 127), (U128{0x8000000000000000, 0}));
    EXPECT_TRUE(Less(U128{0, kOnes}, U128{1, 0}));
    EXPECT_FALSE(Less(U128{1, 0}, U128{1, 0}));
}

// Random operands of every size, checked by identities that hold whatever the path:
// q d + r = n with r < d, and root^2 + remainder = n with remainder <= 2 root.
TEST(WideInteger, RandomIdentities) {
    std::mt19937_64 rng(12345);
    const auto random_bits = [&rng] {
        const int bits = static_cast<int>(rng() % 65);
        return bits == 0 ? 0 : rng() >> (64 - bits);
    };
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t a = random_bits();
        const std::uint64_t b = random_bits();
        const std::uint64_t d = random_bits() | 1;
        const U128 n{a % d, b};
        const QuotientRemainder q = Divide(n, d);
        ASSERT_LT(q.remainder, d);
        ASSERT_EQ(Add(Multiply(q.quotient, d), U128{0, q.remainder}), n)
            << std::hex << n.high << ":" << n.low << " / " << d;

        const U128 m{a, b};
        const RootRemainder r = SquareRoot(m);
        ASSERT_EQ(Add(Multiply(r.root, r.root), r.remainder), m);
        ASSERT_FALSE(Less(ShiftLeft(U128{0, r.root}, 1), r.remainder));

#ifdef __SIZEOF_INT128__
        // The compiler's own 128-bit integer as the reference.
        __extension__ typedef unsigned __int128 Reference;
        const Reference product = Reference{a} * b;
        ASSERT_EQ(Multiply(a, b), (U128{static_cast<std::uint64_t>(product >> 64),
                                        static_cast<std::uint64_t>(product)}));
        const int distance = static_cast<int>(rng() % 130);
        const Reference wide = (Reference{a} << 64) | b;
        Reference shifted = distance >= 128 ? 0 : wide >> distance;
        if (distance >= 128 ? wide != 0 : (distance > 0 && (wide << (128 - distance)) != 0)) {
            shifted |= 1;
        }
        ASSERT_EQ(ShiftRightJam(m, distance), (U128{static_cast<std::uint64_t>(shifted >> 64),
                                                    static_cast<std::uint64_t>(shifted)}))
            << distance;
#endif
    }
}

}  // namespace
}  // namespace waypoint::wide
