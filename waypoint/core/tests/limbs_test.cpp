// The loops on rows of limbs, as case tables: carries and borrows that ripple through all-ones
// and zero limbs, products at the limits of a limb, shifts by whole limbs, by bits and across
// the ends of a row. Built twice, like the 128-bit helper: once on the portable path.

#include "wide/limbs.hpp"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace waypoint::wide {
namespace {

constexpr Limb kOnes = ~Limb{0};
constexpr Limb kTop = Limb{1} << 63;

using Row = std::vector<Limb>;  // least significant limb first

struct AddCase {
    Row a;
    Row b;
    Limb carry_in;
    Row sum;
    Limb carry_out;
};

const AddCase kAdd[] = {
    {{1, 2}, {3, 4}, 0, {4, 6}, 0},
    {{kOnes, kOnes, 5}, {1}, 0, {0, 0, 6}, 0},   // through all-ones limbs, b shorter
    {{kOnes, kOnes}, {0}, 1, {0, 0}, 1},         // the carry in alone, out of the top
    {{kOnes, 0}, {kOnes, 0}, 1, {kOnes, 1}, 0},  // both carries in one limb
    {{kOnes, kOnes}, {kOnes, kOnes}, 0, {kOnes - 1, kOnes}, 1},
    {{kTop, 7}, {kTop, kOnes}, 0, {0, 7}, 1},
};

TEST(Limbs, AddWithCarry) {
    for (const AddCase& c : kAdd) {
        Row r(c.a.size());
        EXPECT_EQ(AddWithCarry(r, c.a, c.b, c.carry_in), c.carry_out);
        EXPECT_EQ(r, c.sum);
        Row in_place = c.a;  // the sum written over an operand
        EXPECT_EQ(AddWithCarry(in_place, in_place, c.b, c.carry_in), c.carry_out);
        EXPECT_EQ(in_place, c.sum);
    }
}

struct SubtractCase {
    Row a;
    Row b;
    Limb borrow_in;
    Row difference;
    Limb borrow_out;
};

const SubtractCase kSubtract[] = {
    {{5, 6}, {3, 4}, 0, {2, 2}, 0},
    {{0, 0, 1}, {1}, 0, {kOnes, kOnes, 0}, 0},  // through zero limbs, b shorter
    {{0, 0}, {0}, 1, {kOnes, kOnes}, 1},        // the borrow in alone, out of the top
    {{0, 1}, {kOnes, 0}, 1, {0, 0}, 0},         // both borrows in one limb
    {{3, 0}, {4, 0}, 0, {kOnes, kOnes}, 1},
    {{7, kTop}, {7, kTop}, 0, {0, 0}, 0},
};

TEST(Limbs, SubtractWithBorrow) {
    for (const SubtractCase& c : kSubtract) {
        Row r(c.a.size());
        EXPECT_EQ(SubtractWithBorrow(r, c.a, c.b, c.borrow_in), c.borrow_out);
        EXPECT_EQ(r, c.difference);
        Row in_place = c.a;
        EXPECT_EQ(SubtractWithBorrow(in_place, in_place, c.b, c.borrow_in), c.borrow_out);
        EXPECT_EQ(in_place, c.difference);
    }
}

struct MultiplyCase {
    Row r;  // what the row holds before
    Row a;
    Limb m;
    Row product;  // r = a x m, r + a x m, r - a x m: the limbs written
    Limb above;
};

const MultiplyCase kMultiplyRow[] = {
    {{0, 0}, {2, 3}, 5, {10, 15}, 0},
    {{0, 0}, {kOnes, kOnes}, kOnes, {1, kOnes}, kOnes - 1},
    {{0, 0, 0}, {kTop, 0, kTop}, 2, {0, 1, 0}, 1},
};

TEST(Limbs, MultiplyRow) {
    for (const MultiplyCase& c : kMultiplyRow) {
        Row r = c.r;
        EXPECT_EQ(MultiplyRow(r, c.a, c.m), c.above);
        EXPECT_EQ(r, c.product);
        Row in_place = c.a;
        EXPECT_EQ(MultiplyRow(in_place, in_place, c.m), c.above);
        EXPECT_EQ(in_place, c.product);
    }
    Row r{0};
    EXPECT_EQ(MultiplyRow(r, Row{kOnes}, kOnes, kOnes), kOnes);  // with a carry in: 2^128 - 2^64
    EXPECT_EQ(r, Row{0});
}

const MultiplyCase kMultiplyAddRow[] = {
    {{1, 1}, {2, 3}, 5, {11, 16}, 0},
    // The largest: (2^128 - 1) + (2^128 - 1)(2^64 - 1) = 2^192 - 2^64, no limb lost.
    {{kOnes, kOnes}, {kOnes, kOnes}, kOnes, {0, kOnes}, kOnes},
    {{kOnes, kOnes, 3}, {1}, 1, {0, kOnes, 3}, 1},  // only a's length written
};

TEST(Limbs, MultiplyAddRow) {
    for (const MultiplyCase& c : kMultiplyAddRow) {
        Row r = c.r;
        EXPECT_EQ(MultiplyAddRow(r, c.a, c.m), c.above);
        EXPECT_EQ(r, c.product);
    }
}

const MultiplyCase kMultiplySubtractRow[] = {
    {{20, 20}, {2, 3}, 5, {10, 5}, 0},
    {{0, 0}, {1}, 1, {kOnes, 0}, 1},                     // a borrow to take from above
    {{0, 0}, {kOnes, kOnes}, kOnes, {kOnes, 0}, kOnes},  // 0 - (2^192 - 2^128 - 2^64 + 1)
    {{5, 0}, {kOnes}, kOnes, {4, 0}, kOnes - 1},
};

TEST(Limbs, MultiplySubtractRow) {
    for (const MultiplyCase& c : kMultiplySubtractRow) {
        Row r = c.r;
        EXPECT_EQ(MultiplySubtractRow(r, c.a, c.m), c.above);
        EXPECT_EQ(r, c.product);
    }
}

struct ProductCase {
    Row a;
    Row b;
    Row product;  // as long as a and b together, and one limb more to see it left 0
};

const ProductCase kProduct[] = {
    {{2, 3}, {5}, {10, 15, 0, 0}},
    {{7}, {}, {0, 0}},  // by no limbs: 0
    {{kOnes}, {kOnes}, {1, kOnes - 1, 0}},
    // (2^128 - 1)^2 = 2^256 - 2^129 + 1: every column carries.
    {{kOnes, kOnes}, {kOnes, kOnes}, {1, 0, kOnes - 1, kOnes, 0}},
    // (2^192 - 1)(2^64 + 1) = 2^256 + 2^192 - 2^64 - 1, the shorter operand first and last.
    {{kOnes, kOnes, kOnes}, {1, 1}, {kOnes, kOnes - 1, kOnes, 0, 1, 0}},
    {{1, 1}, {kOnes, kOnes, kOnes}, {kOnes, kOnes - 1, kOnes, 0, 1, 0}},
    {{0, kTop}, {0, 0, kTop}, {0, 0, 0, 0, Limb{1} << 62, 0}},
};

TEST(Limbs, Multiply) {
    for (const ProductCase& c : kProduct) {
        Row r(c.product.size(), 0x5555);  // every limb written, those above the product 0
        Multiply(r, c.a, c.b);
        EXPECT_EQ(r, c.product);
    }
}

struct ShiftCase {
    Row a;
    std::int64_t distance;
    std::size_t length;  // of the result
    Row result;
};

const ShiftCase kShiftRight[] = {
    {{1, 2}, 0, 2, {1, 2}},
    {{0, 1}, 1, 2, {kTop, 0}},
    {{3, 5}, 64, 2, {5, 0}},              // a whole limb
    {{0, 0, 6}, 129, 1, {3}},             // limbs and bits, into a shorter row
    {{kOnes}, 4, 3, {kOnes >> 4, 0, 0}},  // into a longer row, zeros above
    {{kOnes, kOnes}, 128, 2, {0, 0}},
    {{kOnes, kOnes}, 5000, 2, {0, 0}},
    {{0x123456789ABCDEF0, 0x0FEDCBA987654321}, 36, 2, {0x9876543211234567, 0x0FEDCBA}},
};

TEST(Limbs, ShiftRight) {
    for (const ShiftCase& c : kShiftRight) {
        Row r(c.length);
        ShiftRight(r, c.a, c.distance);
        EXPECT_EQ(r, c.result) << c.distance;
        if (c.length <= c.a.size()) {
            Row in_place = c.a;
            ShiftRight(std::span(in_place).first(c.length), in_place, c.distance);
            EXPECT_EQ(
                Row(in_place.begin(), in_place.begin() + static_cast<std::ptrdiff_t>(c.length)),
                c.result)
                << c.distance;
        }
    }
}

const ShiftCase kShiftRightJam[] = {
    {{1, 2}, 0, 2, {1, 2}},       {{1, 2}, 1, 2, {1, 1}},  // the lost bit jammed into the lowest
    {{2, 2}, 1, 2, {1, 1}},                                // nothing lost: exact
    {{0, kTop}, 64, 1, {kTop}},   {{1, kTop}, 64, 1, {kTop | 1}},
    {{0, 0, 4}, 129, 1, {2}},      // a set bit just above the cut
    {{0, 1, 4}, 129, 1, {3}},      // and one below it
    {{kOnes, 0}, 300, 2, {1, 0}},  // everything shifted out
    {{0, 0}, 300, 2, {0, 0}},
};

TEST(Limbs, ShiftRightJam) {
    for (const ShiftCase& c : kShiftRightJam) {
        Row r(c.length);
        ShiftRightJam(r, c.a, c.distance);
        EXPECT_EQ(r, c.result) << c.distance;
    }
}

const ShiftCase kShiftLeft[] = {
    {{1, 2}, 0, 2, {1, 2}},
    {{kTop, 0}, 1, 2, {0, 1}},
    {{kTop, kTop}, 1, 2, {0, 1}},  // the top bit shifted out of the row
    {{3}, 64, 3, {0, 3, 0}},       // a whole limb, into a longer row
    {{3, 5}, 130, 4, {0, 0, 12, 20}},
    {{kOnes}, 60, 2, {kOnes << 60, kOnes >> 4}},
    {{1, 1}, 128, 2, {0, 0}},
    {{0x123456789ABCDEF0, 0x0FEDCBA987654321},
     36,
     3,
     {0xABCDEF0000000000, 0x7654321123456789, 0x0FEDCBA98}},
};

TEST(Limbs, ShiftLeft) {
    for (const ShiftCase& c : kShiftLeft) {
        Row r(c.length);
        ShiftLeft(r, c.a, c.distance);
        EXPECT_EQ(r, c.result) << c.distance;
        Row in_place = c.a;
        in_place.resize(c.length);
        ShiftLeft(in_place, std::span(in_place).first(c.a.size()), c.distance);
        EXPECT_EQ(in_place, c.result) << c.distance;
    }
}

TEST(Limbs, BitsAndOrder) {
    const struct {
        Row a;
        std::int64_t position;
        bool any_below;
    } kBelow[] = {
        {{0, 1}, 64, false}, {{0, 1}, 65, true}, {{kTop, 0}, 63, false}, {{kTop, 0}, 64, true},
        {{1}, 0, false},     {{1}, 500, true},   {{}, 10, false},
    };
    for (const auto& c : kBelow) {
        EXPECT_EQ(AnyBitBelow(c.a, c.position), c.any_below) << c.position;
    }
    EXPECT_EQ(LeadingZeros(Row{1, 0}), 127);
    EXPECT_EQ(LeadingZeros(Row{0, kTop}), 0);
    EXPECT_EQ(LeadingZeros(Row{0, 0, 0}), 192);
    EXPECT_EQ(BitLength(Row{1, 0}), 1);
    EXPECT_EQ(BitLength(Row{0, kTop}), 128);
    EXPECT_EQ(BitLength(Row{0, 0, 0}), 0);
    EXPECT_EQ(Compare(Row{kOnes, 1}, Row{0, 2}), -1);  // the top limb decides
    EXPECT_EQ(Compare(Row{2, 1}, Row{1, 1}), 1);
    EXPECT_EQ(Compare(Row{2, 1}, Row{2, 1}), 0);
}

}  // namespace
}  // namespace waypoint::wide
