#include "core/number_output.hpp"

#include <cstdint>

#include <gtest/gtest.h>

#include "core/number_input.hpp"
#include "core/places.hpp"

namespace waypoint {
namespace {

// A decimal text read to the nearest extended value.
Extended Decimal(const char* text) { return ParseNumber(text).value; }

struct FormatCase {
    Extended value;
    int width;
    int decimals;
    const char* text;
};

const FormatCase kCases[] = {
    // Rounding at the last decimal shown: ties go away from zero.
    {Decimal("0.5"), 0, 0, "1"},
    {Decimal("1.5"), 0, 0, "2"},
    {Decimal("2.5"), 0, 0, "3"},
    {Decimal("-0.5"), 0, 0, "-1"},
    {Decimal("0.125"), 0, 2, "0.13"},
    {Decimal("0.005"), 0, 2, "0.01"},
    {Decimal("0.004"), 0, 2, "0.00"},
    {Decimal("0.0004"), 0, 0, "0"},
    {Decimal("9.995"), 0, 2, "10.00"},
    {Decimal("99.5"), 0, 0, "100"},
    // A negative value keeps its sign when it rounds to zero.
    {Decimal("-0.4"), 0, 0, "-0"},
    {Decimal("-0.004"), 0, 2, "-0.00"},
    {Decimal("-0.4"), 5, 0, "   -0"},
    {Extended(), 6, 2, "  0.00"},
    // Field width: blanks in front; a longer text is written whole.
    {Decimal("40"), 6, 2, " 40.00"},
    {Decimal("865.33"), 6, 2, "865.33"},
    {Decimal("123456.7"), 5, 0, "123457"},
    {Decimal("-149"), 5, 0, " -149"},
    {Decimal("-2485"), 5, 0, "-2485"},
    {Decimal("1234.56"), 6, 2, "1234.56"},
    // The first rounding is to 18 significant digits, ties to even; the second one looks only
    // at the first digit the first one left.
    {Decimal("1000000000000000005"), 0, 0, "1000000000000000000"},
    {Decimal("1000000000000000015"), 0, 0, "1000000000000000020"},
    // 0.5 - 2^-65 = 0.49999999999999999997 -> 0.500000000000000000
    {Extended::FromFields(false, 0x3FFD, 0xFFFFFFFFFFFFFFFF), 0, 0, "1"},
    {Decimal("0.4999999999999"), 0, 0, "0"},
    // Beyond the 18th digit nothing more is rounded, and integer digits print as 0.
    {Decimal("12345678901234567.89"), 0, 2, "12345678901234567.90"},
    {Extended::FromFields(false, 0x4063, 0x8000000000000000), 0, 0,  // 2^100
     "1267650600228229400000000000000"},
    {Extended::FromFields(false, 0x4063, 0x8000000000000000), 0, 2,
     "1267650600228229400000000000000.00"},
    // 1e36 (rounded to the format, a little below 10^36) - 1e18
    {Extended::FromFields(false, 0x4076, 0xC097CE7BC90715A5), 0, 0,
     "999999999999999999000000000000000000"},
    // From 1e36 on (after the 18-digit rounding) the exponent form, 26 characters.
    {Decimal("1e36"), 0, 2, " 1.00000000000000000E+0036"},
    // the value below that
    {Extended::FromFields(false, 0x4076, 0xC097CE7BC90715B2), 5, 0, " 1.00000000000000000E+0036"},
    {Decimal("-1.5e38"), 30, 0, "    -1.50000000000000000E+0038"},
    // (2 - 2^-39) x 2^126
    {Extended::FromFields(false, 0x407D, 0xFFFFFFFFFF000000), 0, 2, " 1.70141183460314489E+0038"},
};

TEST(NumberOutput, Format) {
    for (const auto& c : kCases) {
        EXPECT_EQ(FormatNumber(c.value, c.width, c.decimals), c.text)
            << c.text << " width " << c.width << " decimals " << c.decimals;
    }
}

// The stored value is what prints: 1234.565 is stored below the decimal value.
TEST(NumberOutput, PrintsTheStoredValue) {
    const Real d = Real::Store(Decimal("1234.565"), Place{places::kRealOverflow, 0, 0});
    EXPECT_EQ(FormatNumber(d, 6, 2), "1234.56");
    EXPECT_EQ(FormatNumber(Decimal("1234.565"), 6, 2), "1234.57");
}

// Stored reals at the edges of what prints: the largest and smallest magnitudes, and the two
// neighbours on either side of 10^36, where the fixed form gives way to the exponent form.
TEST(NumberOutput, StoredExtremes) {
    const struct {
        Real::Bytes bytes;
        int decimals;
        const char* text;
    } kCases[] = {
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, 2, " 1.70141183460314489E+0038"},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0, "-1.70141183460314489E+0038"},
        {{0x01, 0x00, 0x00, 0x00, 0x00, 0x00}, 2, "0.00"},  // 2^-128
        {{0x01, 0x00, 0x00, 0x00, 0x00, 0x80}, 0, "-0"},
        {{0xF8, 0xC9, 0x7B, 0xCE, 0x97, 0x40}, 0, "999999999999966543000000000000000000"},
        {{0xF8, 0xCA, 0x7B, 0xCE, 0x97, 0x40}, 2, " 1.00000000000117547E+0036"},
        {{0xF8, 0xCA, 0x7B, 0xCE, 0x97, 0xC0}, 2, "-1.00000000000117547E+0036"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(FormatNumber(Real::FromBytes(c.bytes), 0, c.decimals), c.text) << c.text;
    }
}

}  // namespace
}  // namespace waypoint
