#include "core/real.hpp"

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "child_process.hpp"
#include "core/number_output.hpp"
#include "core/places.hpp"
#include "extended_print.hpp"
#include "from_double.hpp"

namespace waypoint {
namespace {

constexpr Place kSomePlace{places::kRealOverflow, 0x0012, 0x0034};

Real StoreValue(const Extended& v) { return Real::Store(v, kSomePlace); }

Extended X(double v) { return test_support::FromDouble(v); }
Extended Bits(std::uint16_t sign_exponent, std::uint64_t significand) {
    return Extended::FromBits(sign_exponent, significand);
}

std::string Hex(const Real::Bytes& b) {
    char text[32];
    std::snprintf(text, sizeof text, "%02X %02X %02X %02X %02X %02X", b[0], b[1], b[2], b[3], b[4],
                  b[5]);
    return text;
}

// Byte images, least significant byte first: exponent, fraction (low to high), sign in the top
// bit of the last byte.
struct ImageCase {
    double value;
    const char* bytes;
};

const ImageCase kImages[] = {
    {0.0, "00 00 00 00 00 00"},
    {1.0, "81 00 00 00 00 00"},
    {-1.0, "81 00 00 00 00 80"},
    {0.5, "80 00 00 00 00 00"},
    {3.0, "82 00 00 00 00 40"},
    {10.0, "84 00 00 00 00 20"},
    {-660.0, "8A 00 00 00 00 A5"},
    {1.0 + 0x1p-39, "81 01 00 00 00 00"},       // lowest fraction bit
    {0x1p-128, "01 00 00 00 00 00"},            // smallest magnitude
    {0x1.fffffffffep126, "FF FF FF FF FF 7F"},  // largest, (2 - 2^-39) x 2^126
    {-0x1.fffffffffep126, "FF FF FF FF FF FF"},
};

TEST(Real, ByteImages) {
    for (const auto& c : kImages) {
        const Real r = StoreValue(X(c.value));
        EXPECT_EQ(Hex(r.ToBytes()), c.bytes) << c.value;
        // Loading is exact, and the image loads back to what was stored.
        EXPECT_EQ(r.Value(), X(c.value));
        EXPECT_EQ(Real::FromBytes(r.ToBytes()), r);
    }
}

TEST(Real, FieldAccessors) {
    const Real r = StoreValue(-10);
    EXPECT_TRUE(r.Sign());
    EXPECT_EQ(r.BiasedExponent(), 132);
    EXPECT_EQ(r.Significand(), 0xA000000000u);  // 1.25 x 2^39
    EXPECT_FALSE(r.IsZero());
    EXPECT_TRUE(Real().IsZero());
    EXPECT_TRUE(Real().Value().SameBits(Extended()));
}

TEST(Real, ZeroExponentByteIsZero) {
    const Real r = Real::FromBytes({0x00, 0x12, 0x34, 0x56, 0x78, 0x9A});
    EXPECT_TRUE(r.IsZero());
    EXPECT_TRUE(r.Value().SameBits(Extended()));  // +0
}

// Storing rounds on the first dropped bit: to nearest, ties away from zero.
struct RoundCase {
    const char* name;
    Extended in;
    Extended stored;
};

const RoundCase kRounding[] = {
    {"below half", Bits(0x3FFF, 0x80000000007FFFFF), X(1.0)},  // 1 + 2^-40 - 2^-63
    {"tie up", X(1.0 + 0x1p-40), X(1.0 + 0x1p-39)},
    {"tie up, negative", X(-(1.0 + 0x1p-40)), X(-(1.0 + 0x1p-39))},
    {"tie above an odd last bit", X(1.0 + 0x3p-40), X(1.0 + 0x1p-38)},
    {"above half", Bits(0x3FFF, 0x8000000000800001), X(1.0 + 0x1p-39)},  // 1 + 2^-40 + 2^-63
    {"tie carries into exponent", X(2.0 - 0x1p-40), X(2.0)},
    {"just below the carry", Bits(0x3FFF, 0xFFFFFFFFFF7FFFFF),
     X(2.0 - 0x1p-39)},  // 2 - 2^-40 - 2^-63
    {"one third", Extended(1) / Extended(3), X(0x1.5555555556p-2)},
    {"smallest, rounded down", X(0x1p-128 * (1.0 + 0x1p-41)), X(0x1p-128)},
    {"below smallest gives 0", Bits(0x3F7E, 0xFFFFFFFFFFFFFFFF), X(0.0)},  // 2^-128 (1 - 2^-64)
    {"1e-40 gives 0", X(1e-40), X(0.0)},
    // The largest real plus 2^86 - 2^63.
    {"largest, rounded down", Bits(0x407D, 0xFFFFFFFFFF7FFFFF), X(0x1.fffffffffep126)},
};

TEST(Real, Rounding) {
    for (const auto& c : kRounding) {
        EXPECT_EQ(StoreValue(c.in).Value(), c.stored) << c.name;
    }
}

TEST(Real, NeverMinusZero) {
    const Extended kSmallestDenormal = Bits(0x8000, 1);
    for (const Extended& v : {X(-0.0), X(-1e-40), X(-0x1p-129), kSmallestDenormal}) {
        const Real r = StoreValue(v);
        EXPECT_EQ(Hex(r.ToBytes()), "00 00 00 00 00 00") << v;
        EXPECT_FALSE(r.Value().Sign());
    }
}

// 1234.565 at 64 bits is stored as 1234.5649999994785 (exactly that binary64 value, since a
// stored real has 40 significant bits) and so prints as 1234.56.
TEST(Real, StoredDistanceRoundsBelowDecimal) {
    const Real r = StoreValue(Bits(0x4009, 0x9A52147AE147AE14));  // 1234.565 rounded to 64 bits
    EXPECT_EQ(r.Value(), X(1234.5649999994785));
    EXPECT_EQ(FormatNumber(r, 0, 2), "1234.56");
}

// A magnitude of (2 - 2^-40) x 2^126 or more does not fit: error 205 at the store's place.
TEST(Real, TooLargeIsError205) {
    const Extended kLimit = X(0x1.ffffffffffp126);  // (2 - 2^-40) x 2^126
    const Extended cases[] = {kLimit,
                              -kLimit,
                              X(1e39),
                              Bits(0x7FFE, 0xFFFFFFFFFFFFFFFF),   // the largest extended value
                              Bits(0x7FFF, 0x8000000000000000),   // infinity
                              Bits(0x7FFF, 0xC000000000000000)};  // a quiet NaN
    for (const Extended& v : cases) {
        const auto child = test_support::RunInChild([v] { StoreValue(v); });
        EXPECT_TRUE(child.exited);
        EXPECT_EQ(child.status, 205) << v;
        EXPECT_EQ(child.output, "Runtime error 205 at 0012:0034.\r\n");
    }
    // The largest extended value below the limit still fits, as the largest real.
    const Extended below = Bits(kLimit.SignExponent(), kLimit.Significand() - 1);
    EXPECT_EQ(StoreValue(below).Value(), X(0x1.fffffffffep126));
}

}  // namespace
}  // namespace waypoint
