#include "number_output.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "long_double_standin.hpp"

namespace waypoint {
namespace {

// Stand-in until the exact conversion lands: the cases are long double literals.
using standin::FromLongDouble;

struct FormatCase {
    long double value;
    int width;
    int decimals;
    const char* text;
};

const FormatCase kCases[] = {
    // Rounding at the last decimal shown: ties go away from zero.
    {0.5L, 0, 0, "1"},
    {1.5L, 0, 0, "2"},
    {2.5L, 0, 0, "3"},
    {-0.5L, 0, 0, "-1"},
    {0.125L, 0, 2, "0.13"},
    {0.005L, 0, 2, "0.01"},
    {0.004L, 0, 2, "0.00"},
    {0.0004L, 0, 0, "0"},
    {9.995L, 0, 2, "10.00"},
    {99.5L, 0, 0, "100"},
    // A negative value keeps its sign when it rounds to zero.
    {-0.4L, 0, 0, "-0"},
    {-0.004L, 0, 2, "-0.00"},
    {-0.4L, 5, 0, "   -0"},
    {0.0L, 6, 2, "  0.00"},
    // Field width: blanks in front; a longer text is written whole.
    {40.0L, 6, 2, " 40.00"},
    {865.33L, 6, 2, "865.33"},
    {123456.7L, 5, 0, "123457"},
    {-149.0L, 5, 0, " -149"},
    {-2485.0L, 5, 0, "-2485"},
    {1234.56L, 6, 2, "1234.56"},
    // The first rounding is to 18 significant digits, ties to even; the second one looks only
    // at the first digit the first one left.
    {1000000000000000005.0L, 0, 0, "1000000000000000000"},
    {1000000000000000015.0L, 0, 0, "1000000000000000020"},
    {0.5L - 0x1p-65L, 0, 0, "1"},  // 0.49999999999999999997 -> 0.500000000000000000
    {0.4999999999999L, 0, 0, "0"},
    // Beyond the 18th digit nothing more is rounded, and integer digits print as 0.
    {12345678901234567.89L, 0, 2, "12345678901234567.90"},
    {0x1p100L, 0, 0, "1267650600228229400000000000000"},
    {0x1p100L, 0, 2, "1267650600228229400000000000000.00"},
    {1e36L - 1e18L, 0, 0, "999999999999999999000000000000000000"},
    // From 1e36 on (after the 18-digit rounding) the exponent form, 26 characters.
    {1e36L, 0, 2, " 1.00000000000000000E+0036"},
    {std::nextafter(1e36L, 0.0L), 5, 0, " 1.00000000000000000E+0036"},
    {-1.5e38L, 30, 0, "    -1.50000000000000000E+0038"},
    {0x1.fffffffffep126L, 0, 2, " 1.70141183460314489E+0038"},
};

TEST(NumberOutput, Format) {
    for (const auto& c : kCases) {
        EXPECT_EQ(FormatNumber(FromLongDouble(c.value), c.width, c.decimals), c.text)
            << static_cast<double>(c.value) << " width " << c.width << " decimals " << c.decimals;
    }
}

// The stored value is what prints: 1234.565 is stored below the decimal value.
TEST(NumberOutput, PrintsTheStoredValue) {
    const Real d = Real::Store(FromLongDouble(1234.565L), Place{0, 0});
    EXPECT_EQ(FormatNumber(d, 6, 2), "1234.56");
    EXPECT_EQ(FormatNumber(FromLongDouble(1234.565L), 6, 2), "1234.57");
}

// No stored real is infinite or NaN, but the formatter must not read digits that are not there.
TEST(NumberOutput, NotFinite) {
    const Extended infinity = Extended::FromBits(0x7FFF, 0x8000000000000000);
    EXPECT_EQ(FormatNumber(infinity, 6, 2), "   INF");
    EXPECT_EQ(FormatNumber(-infinity, 6, 2), "  -INF");
    EXPECT_EQ(FormatNumber(Extended::FromBits(0x7FFF, 0xC000000000000000), 6, 2), "   NAN");
}

}  // namespace
}  // namespace waypoint
