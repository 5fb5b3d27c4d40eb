// The 128-bit bounds of the powers of five against the exact powers.
#include "decimal/five_bounds.hpp"

#include <gtest/gtest.h>

#include "decimal/big_unsigned.hpp"

namespace waypoint {
namespace {

BigUnsigned Integer(wide::U128 m) {
    BigUnsigned n(m.high);
    n.ShiftLeft(64);
    n.AddSmall(m.low);
    return n;
}

// -1, 0 or 1 as m x 2^exponent is below, equal to or above 5^n.
int CompareWithPower(const BigUnsigned& m, int exponent, int n) {
    // Both sides times 5^-n where n is negative, times 2^-exponent where exponent is.
    BigUnsigned left = m;
    BigUnsigned right(1);
    if (n >= 0) {
        right = BigUnsigned::PowerOfFive(n);
    } else {
        left.MultiplyBy(BigUnsigned::PowerOfFive(-n));
    }
    if (exponent >= 0) {
        left.ShiftLeft(exponent);
    } else {
        right.ShiftLeft(-exponent);
    }
    return Compare(left, right);
}

// Each entry is its power cut to 128 bits: the power lies in [m, m + 1) x 2^exponent.
TEST(FiveBounds, TableEntriesAreThePowersCut) {
    const auto check = [](const Scaled128& entry, int n) {
        EXPECT_NE(entry.m.high >> 63, 0u) << n;
        BigUnsigned m = Integer(entry.m);
        EXPECT_LE(CompareWithPower(m, entry.exponent, n), 0) << n;
        m.AddSmall(1);
        EXPECT_GT(CompareWithPower(m, entry.exponent, n), 0) << n;
    };
    for (int a = -20; a < 20; ++a)
        check(FiveToStepMultiple(a), 256 * a);
    for (int r = 0; r < 256; ++r)
        check(FiveToSmallPower(r), r);
}

// low <= 5^n <= high, with high - low under 2^-123 of the power, over the whole range, the
// steps' ends and the exact small powers included.
TEST(FiveBounds, BoundsHoldThePowerClosely) {
    for (int n = kLowestBoundedFive; n <= kHighestBoundedFive; n += (n % 256 == 0 ? 1 : 37)) {
        for (const int at : {n, n + 255 - ((n % 256) + 256) % 256}) {
            if (at > kHighestBoundedFive) continue;
            const FiveBounds b = PowerOfFiveBounds(at);
            EXPECT_LE(CompareWithPower(Integer(b.low.m), b.low.exponent, at), 0) << at;
            EXPECT_GE(CompareWithPower(Integer(b.high.m), b.high.exponent, at), 0) << at;
            // (high - low) x 2^123 <= low, both at low's exponent (high's is the same or one up).
            ASSERT_GE(b.high.exponent, b.low.exponent);
            BigUnsigned high = Integer(b.high.m);
            high.ShiftLeft(b.high.exponent - b.low.exponent);
            BigUnsigned gap = high;
            gap.Subtract(Integer(b.low.m));
            gap.ShiftLeft(123);
            EXPECT_LE(Compare(gap, Integer(b.low.m)), 0) << at;
        }
    }
}

TEST(FiveBounds, Arithmetic) {
    const Scaled128 all_ones{wide::U128{~0ull, ~0ull}, -10};
    // One unit up from all ones carries into the next power of two.
    const Scaled128 up = NextUp(all_ones);
    EXPECT_EQ(up.m, (wide::U128{1ull << 63, 0}));
    EXPECT_EQ(up.exponent, -9);
    const Scaled128 three = Normalized(wide::U128{0, 3}, 0);
    EXPECT_EQ(three.m, (wide::U128{3ull << 62, 0}));
    EXPECT_EQ(three.exponent, -126);
    // 3 x 3 = 9 exactly: both ways alike. (2^128 - 1)^2 cut to 128 bits: down drops the rest,
    // up adds one unit.
    const Scaled128 nine = MultiplyDown(three, three);
    EXPECT_EQ(nine.m, (wide::U128{9ull << 60, 0}));
    EXPECT_EQ(nine.exponent, -124);
    EXPECT_EQ(MultiplyUp(three, three).m, nine.m);
    const Scaled128 square_down = MultiplyDown(all_ones, all_ones);
    const Scaled128 square_up = MultiplyUp(all_ones, all_ones);
    EXPECT_EQ(square_down.m, (wide::U128{~0ull, ~0ull - 1}));
    EXPECT_EQ(square_down.exponent, 108);
    EXPECT_EQ(square_up.m, (wide::U128{~0ull, ~0ull}));
    EXPECT_EQ(square_up.exponent, 108);
}

}  // namespace
}  // namespace waypoint
