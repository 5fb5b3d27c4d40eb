#include "decimal/decimal_digits.hpp"

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "x87_reference.hpp"

namespace waypoint {
namespace {

std::string Digits(const DecimalDigits& d) { return std::string(d.digits.begin(), d.digits.end()); }

struct Vector {
    std::uint64_t significand;
    int binary_exponent;
    const char* digits;
    int exponent;
};

// significand x 2^binary_exponent = d0.d1...d17 x 10^exponent; each worked out with exact
// rational arithmetic.
const Vector kVectors[] = {
    {0x0000000000000001, 0, "100000000000000000", 0},
    {0x0000000000000001, -1, "500000000000000000", -1},
    {0x0DE0B6B3A7640005, 0, "100000000000000000", 18},  // a tie at the 18th digit: to even, below
    {0x0DE0B6B3A764000F, 0, "100000000000000002", 18},  // a tie: to even, above
    {0x0DE0B6B3A7640019, 0, "100000000000000002", 18},
    {0xFFFFFFFFFFFFFFFF, -65, "500000000000000000", -1},        // 0.5 - 2^-65 rounds up to 0.5
    {0xFFFFFFFFFFFFFFFF, 0, "184467440737095516", 19},          // the largest significand
    {0x000000FFFFFFFFFF, 87, "170141183460314489", 38},         // the largest stored real
    {0x0000000000000001, -128, "293873587705571877", -39},      // the smallest stored real
    {0x0000000000000001, -16445, "364519953188247460", -4951},  // the smallest denormal
    {0xFFFFFFFFFFFFFFFF, 16320, "118973149535723177", 4932},    // the largest finite value
    {0x0000000000000001, 100, "126765060022822940", 30},
    {0x0000000000000003, -1, "150000000000000000", 0},  // 1.5
    {0x00000000075BCD15, -20, "117737568855285645", 2},
    {0xC097CE7BC90715B3, 56, "100000000000000000", 36},  // just below 10^36: rounds up to 10^36
    {0xC097CE7BC90715B4, 56, "100000000000000000", 36},  // just above 10^36
    {0xC097CE7BC90715AC, 56, "999999999999999999", 35},  // just below the tie 9.999...95e35
    {0xC097CE7BC90715AD, 56, "100000000000000000", 36},  // just above it
};

TEST(DecimalDigits, Vectors) {
    for (const auto& v : kVectors) {
        const DecimalDigits d = SignificantDigits(v.significand, v.binary_exponent);
        EXPECT_EQ(Digits(d), v.digits)
            << std::hex << v.significand << std::dec << " x 2^" << v.binary_exponent;
        EXPECT_EQ(d.exponent, v.exponent)
            << std::hex << v.significand << std::dec << " x 2^" << v.binary_exponent;
    }
}

// An extended value is read by its fields: a denormal has the scale of the smallest normal.
TEST(DecimalDigits, FromTheFields) {
    const struct {
        Extended value;
        const char* digits;
        int exponent;
    } kCases[] = {
        {Extended::FromFields(false, 0x3FFF, Extended::kLeadingBit), "100000000000000000", 0},
        {Extended::FromFields(true, 0x3FFB, 0xCCCCCCCCCCCCCCCD), "100000000000000000", -1},
        {Extended::FromFields(false, 0, 1), "364519953188247460", -4951},
        {Extended::FromFields(false, 0, Extended::kLeadingBit - 1), "336210314311209351", -4932},
        {Extended::FromFields(false, 1, Extended::kLeadingBit), "336210314311209351", -4932},
        {Extended::FromFields(false, 0x7FFE, ~std::uint64_t{0}), "118973149535723177", 4932},
        {Extended(), "000000000000000000", 0},
    };
    for (const auto& c : kCases) {
        const DecimalDigits d = SignificantDigits(c.value);
        EXPECT_EQ(Digits(d), c.digits) << c.digits;
        EXPECT_EQ(d.exponent, c.exponent) << c.digits;
    }
}

#if WAYPOINT_X87_REFERENCE && defined(__GLIBC__)

// The C library's printf writes a long double exactly, rounded to nearest with ties to even:
// "%.17Le" gives the same 18 digits and exponent.
void ExpectSameAsLibrary(const Extended& value, int& failures) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17Le", test_support::ToX87(value));
    // d.ddddddddddddddddde[+-]x...
    const std::string printed(text);
    const std::string digits = printed.substr(0, 1) + printed.substr(2, 17);
    const int exponent = std::stoi(printed.substr(20));
    const DecimalDigits got = SignificantDigits(value);
    if (Digits(got) == digits && got.exponent == exponent) return;
    if (++failures <= 10) {
        ADD_FAILURE() << printed << ": got " << Digits(got) << " e" << got.exponent;
    }
}

TEST(DecimalDigits, MatchesTheLibrary) {
    std::mt19937_64 random(20261222);
    int failures = 0;
    // Stored reals: 40 significant bits, binary exponents -128 to 126.
    for (int i = 0; i < 300000 / test_support::kReferenceShare; ++i) {
        const std::uint64_t significand =
            (random() | Extended::kLeadingBit) & ~((std::uint64_t{1} << 24) - 1);
        const int biased = Extended::kExponentBias - 128 + static_cast<int>(random() % 255);
        ExpectSameAsLibrary(Extended::FromFields(false, biased, significand), failures);
    }
    // Extended values: everyday magnitudes, the whole range, and denormals.
    for (int i = 0; i < 150000 / test_support::kReferenceShare; ++i) {
        std::uint64_t significand = random();
        int biased = 0;
        switch (random() % 4) {
        case 0:
            significand >>= 1 + random() % 63;  // a denormal: the leading bit clear
            if (significand == 0) significand = 1;
            break;
        case 1:
            biased = 1 + static_cast<int>(random() % 0x7FFE);
            break;
        default:
            biased = Extended::kExponentBias - 200 + static_cast<int>(random() % 400);
            break;
        }
        if (biased > 0) significand |= Extended::kLeadingBit;
        ExpectSameAsLibrary(Extended::FromFields(false, biased, significand), failures);
    }
    EXPECT_EQ(failures, 0);
}

#else

TEST(DecimalDigits, MatchesTheLibrary) {
    GTEST_SKIP() << "no x87 long double with a C library known to convert it exactly";
}

#endif

}  // namespace
}  // namespace waypoint
