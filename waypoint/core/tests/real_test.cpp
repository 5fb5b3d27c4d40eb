#include "real.hpp"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "child_process.hpp"
#include "number_output.hpp"

namespace waypoint {
namespace {

constexpr Place kSomePlace{0x0012, 0x0034};

Real StoreValue(Extended v) { return Real::Store(v, kSomePlace); }

std::string Hex(const Real::Bytes& b) {
    char text[32];
    std::snprintf(text, sizeof text, "%02X %02X %02X %02X %02X %02X", b[0], b[1], b[2], b[3], b[4],
                  b[5]);
    return text;
}

// Byte images, least significant byte first: exponent, fraction (low to high), sign in the top
// bit of the last byte.
struct ImageCase {
    Extended value;
    const char* bytes;
};

const ImageCase kImages[] = {
    {0.0L, "00 00 00 00 00 00"},
    {1.0L, "81 00 00 00 00 00"},
    {-1.0L, "81 00 00 00 00 80"},
    {0.5L, "80 00 00 00 00 00"},
    {3.0L, "82 00 00 00 00 40"},
    {10.0L, "84 00 00 00 00 20"},
    {-660.0L, "8A 00 00 00 00 A5"},
    {1.0L + 0x1p-39L, "81 01 00 00 00 00"},      // lowest fraction bit
    {0x1p-128L, "01 00 00 00 00 00"},            // smallest magnitude
    {0x1.fffffffffep126L, "FF FF FF FF FF 7F"},  // largest, (2 - 2^-39) x 2^126
    {-0x1.fffffffffep126L, "FF FF FF FF FF FF"},
};

TEST(Real, ByteImages) {
    for (const auto& c : kImages) {
        const Real r = StoreValue(c.value);
        EXPECT_EQ(Hex(r.ToBytes()), c.bytes) << static_cast<double>(c.value);
        // Loading is exact, and the image loads back to what was stored.
        EXPECT_EQ(r.Value(), c.value);
        EXPECT_EQ(Real::FromBytes(r.ToBytes()), r);
    }
}

TEST(Real, FieldAccessors) {
    const Real r = StoreValue(-10.0L);
    EXPECT_TRUE(r.Sign());
    EXPECT_EQ(r.BiasedExponent(), 132);
    EXPECT_EQ(r.Significand(), 0xA000000000u);  // 1.25 x 2^39
    EXPECT_FALSE(r.IsZero());
    EXPECT_TRUE(Real().IsZero());
    EXPECT_EQ(Real().Value(), 0.0L);
}

TEST(Real, ZeroExponentByteIsZero) {
    const Real r = Real::FromBytes({0x00, 0x12, 0x34, 0x56, 0x78, 0x9A});
    EXPECT_TRUE(r.IsZero());
    EXPECT_EQ(r.Value(), 0.0L);
    EXPECT_FALSE(std::signbit(r.Value()));
}

// Storing rounds on the first dropped bit: to nearest, ties away from zero.
struct RoundCase {
    const char* name;
    Extended in;
    Extended stored;
};

const RoundCase kRounding[] = {
    {"below half", 1.0L + 0x1p-40L - 0x1p-63L, 1.0L},
    {"tie up", 1.0L + 0x1p-40L, 1.0L + 0x1p-39L},
    {"tie up, negative", -(1.0L + 0x1p-40L), -(1.0L + 0x1p-39L)},
    {"tie above an odd last bit", 1.0L + 0x3p-40L, 1.0L + 0x1p-38L},
    {"above half", 1.0L + 0x1p-40L + 0x1p-63L, 1.0L + 0x1p-39L},
    {"tie carries into exponent", 2.0L - 0x1p-40L, 2.0L},
    {"just below the carry", 2.0L - 0x1p-40L - 0x1p-63L, 2.0L - 0x1p-39L},
    {"one third", 1.0L / 3.0L, 0x1.5555555556p-2L},
    {"smallest, rounded down", 0x1p-128L * (1.0L + 0x1p-41L), 0x1p-128L},
    {"below smallest gives 0", 0x1p-128L * (1.0L - 0x1p-64L), 0.0L},
    {"1e-40 gives 0", 1e-40L, 0.0L},
    {"largest, rounded down", 0x1.fffffffffep126L + 0x1p86L - 0x1p63L, 0x1.fffffffffep126L},
};

TEST(Real, Rounding) {
    for (const auto& c : kRounding) {
        EXPECT_EQ(StoreValue(c.in).Value(), c.stored) << c.name;
    }
}

TEST(Real, NeverMinusZero) {
    for (const Extended v :
         {-0.0L, -1e-40L, -0x1p-129L, -std::numeric_limits<Extended>::denorm_min()}) {
        const Real r = StoreValue(v);
        EXPECT_EQ(Hex(r.ToBytes()), "00 00 00 00 00 00") << static_cast<double>(v);
        EXPECT_FALSE(std::signbit(r.Value()));
    }
}

TEST(Real, StoredDistanceRoundsBelowDecimal) {
    const Real r = StoreValue(1234.565L);
    char text[40];
    std::snprintf(text, sizeof text, "%.17Lg", r.Value());
    EXPECT_STREQ(text, "1234.5649999994785");
    EXPECT_EQ(FormatNumber(r, 0, 2), "1234.56");
}

// A magnitude of (2 - 2^-40) x 2^126 or more does not fit: error 205 at the store's place.
TEST(Real, TooLargeIsError205) {
    const Extended kLimit = 0x1.ffffffffffp126L;  // (2 - 2^-40) x 2^126
    const Extended cases[] = {kLimit,
                              -kLimit,
                              1e39L,
                              std::numeric_limits<Extended>::max(),
                              std::numeric_limits<Extended>::infinity(),
                              std::numeric_limits<Extended>::quiet_NaN()};
    for (const Extended v : cases) {
        const auto child = test_support::RunInChild([v] { StoreValue(v); });
        EXPECT_TRUE(child.exited);
        EXPECT_EQ(child.status, 205) << static_cast<double>(v);
        EXPECT_EQ(child.output, "Runtime error 205 at 0012:0034.\r\n");
    }
    // The largest extended value below the limit still fits, as the largest real.
    EXPECT_EQ(StoreValue(std::nextafter(kLimit, 0.0L)).Value(), 0x1.fffffffffep126L);
}

}  // namespace
}  // namespace waypoint
