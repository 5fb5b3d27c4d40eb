#include "decimal/big_unsigned.hpp"

#include <cstdint>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace waypoint {
namespace {

// Bits read across limb boundaries, below bit 0 and above the top.
TEST(BigUnsigned, BitsAt) {
    // 0x00000001_89ABCDEF_01234567
    const BigUnsigned n = BigUnsigned::FromDecimal("28366993104323167591");
    const struct {
        int low;
        int count;
        std::uint64_t bits;
    } kCases[] = {
        {0, 64, 0x89ABCDEF01234567},
        {32, 64, 0x189ABCDEF},
        {4, 64, 0x189ABCDEF0123456},
        {-4, 8, 0x70},
        {-40, 64, 0x2345670000000000},
        {60, 8, 0x18},
        {65, 10, 0},
        {28, 8, 0xF0},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(n.BitsAt(c.low, c.count), c.bits) << c.low << " " << c.count;
    }
    EXPECT_EQ(n.BitLength(), 65);
    EXPECT_TRUE(n.AnyBitBelow(1));
    EXPECT_FALSE(BigUnsigned(std::uint64_t{1} << 40).AnyBitBelow(40));
    EXPECT_TRUE(BigUnsigned(std::uint64_t{1} << 40).AnyBitBelow(41));
}

// Powers of five from the table, between its entries and beyond it, against repeated
// multiplication by 5.
TEST(BigUnsigned, PowersOfFive) {
    BigUnsigned power(1);
    for (int n = 0; n <= 5300; ++n) {
        if (n % 97 == 0 || n % 26 == 0 || n % 26 == 25 || n > 5190) {
            ASSERT_EQ(Compare(BigUnsigned::PowerOfFive(n), power), 0) << n;
        }
        power.MultiplyBy(5);
    }
    EXPECT_EQ(BigUnsigned::PowerOfFive(27).BitsAt(0, 64), 7450580596923828125u);
}

// Quotient and remainder put back together give the dividend, for divisors whose top limb is
// small, large or all ones, and dividends of any length (shorter than the divisor included).
TEST(BigUnsigned, DivisionReassembles) {
    std::mt19937_64 random(7);
    const auto number = [&random](int limbs, std::uint32_t top) {
        BigUnsigned n(top);
        for (int i = 0; i < limbs; ++i) {
            n.ShiftLeft(32);
            const int kind = static_cast<int>(random() % 4);
            n.AddSmall(kind == 0   ? 0
                       : kind == 1 ? 0xFFFFFFFF
                                   : static_cast<std::uint32_t>(random()));
        }
        return n;
    };
    const std::uint32_t kTops[] = {1, 2, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 12345};
    for (int i = 0; i < 20000; ++i) {
        const BigUnsigned divisor =
            number(static_cast<int>(random() % 8), kTops[random() % std::size(kTops)]);
        const BigUnsigned dividend =
            number(static_cast<int>(random() % 16), static_cast<std::uint32_t>(random() | 1));
        BigUnsigned remainder = dividend;
        BigUnsigned product = remainder.DivideBy(divisor);
        ASSERT_LT(Compare(remainder, divisor), 0);
        product.MultiplyBy(divisor);
        ASSERT_LE(Compare(product, dividend), 0);
        BigUnsigned rest = dividend;
        rest.Subtract(product);
        ASSERT_EQ(Compare(rest, remainder), 0) << i;
    }
}

TEST(BigUnsigned, ShiftsAndSubtraction) {
    BigUnsigned n(1);
    n.ShiftLeft(200);
    BigUnsigned one(1);
    n.Subtract(one);  // a borrow through every limb
    EXPECT_EQ(n.BitLength(), 200);
    EXPECT_EQ(n.BitsAt(136, 64), ~std::uint64_t{0});
    n.ShiftRight(190);
    EXPECT_EQ(n.BitsAt(0, 64), 1023u);
    n.ShiftRight(10);
    EXPECT_TRUE(n.IsZero());
    EXPECT_EQ(Compare(BigUnsigned::FromDecimal("000"), BigUnsigned()), 0);
}

// a x 5^five against b x 2^two, for b on the product, one below it and one above it (and far
// off), against the product formed whole: below and at the table's first step, across its
// entries, past the small powers, with shifts on either side, and multipliers of one limb to
// several, whose products agree with b down to the last limb.
TEST(BigUnsigned, CompareTimesPowers) {
    std::mt19937_64 random(11);
    const auto number = [&random](int limbs) {
        BigUnsigned n(random() | 1);
        for (int i = 1; i < limbs; ++i) {
            n.ShiftLeft(64);
            n.AddSmall(random());
        }
        return n;
    };
    for (const int five : {0, 1, 27, 255, 256, 257, 300, 511, 512, 4864, 4875, 5007, 5119, 5120}) {
        for (const int limbs : {1, 2, 4}) {
            for (const int two : {0, 1, 64, 130}) {
                SCOPED_TRACE(std::to_string(five) + " " + std::to_string(limbs) + " " +
                             std::to_string(two));
                // a x 5^five = b x 2^two with b = a' x 5^five, a = a' x 2^two.
                const BigUnsigned odd = number(limbs);
                BigUnsigned a = odd;
                a.ShiftLeft(two);
                BigUnsigned b = odd;
                b.MultiplyBy(BigUnsigned::PowerOfFive(five));
                EXPECT_EQ(BigUnsigned::CompareTimesPowers(a, five, b, two), 0);
                // The same with the shift on the left: odd x 5^five x 2^two against b x 2^two.
                BigUnsigned shifted_b = b;
                shifted_b.ShiftLeft(two);
                EXPECT_EQ(BigUnsigned::CompareTimesPowers(odd, five, shifted_b, -two), 0);
                EXPECT_EQ(BigUnsigned::CompareTimesPowers(odd, five, b, -two), two == 0 ? 0 : 1);
                BigUnsigned above = b;
                above.AddSmall(1);
                EXPECT_EQ(BigUnsigned::CompareTimesPowers(a, five, above, two), -1);
                BigUnsigned below = b;
                below.Subtract(BigUnsigned(1));
                EXPECT_EQ(BigUnsigned::CompareTimesPowers(a, five, below, two), 1);
                // Far off: twice and half the product.
                EXPECT_EQ(BigUnsigned::CompareTimesPowers(a, five, b, two + 1), -1);
                EXPECT_EQ(BigUnsigned::CompareTimesPowers(a, five, b, two - 1), 1);
                EXPECT_EQ(BigUnsigned::CompareTimesPowers(a, five, BigUnsigned(), two), 1);
            }
        }
    }
}

}  // namespace
}  // namespace waypoint
